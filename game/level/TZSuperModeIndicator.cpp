/*
 * Shows the rage points as a two-part bar and turns taps on it into requests for the jump attack.
 * init builds the pictures once, and the fill then changes only when setValue is called. update
 * runs each frame and handles touches alone: it reads the touch area, never the stored value, so a
 * tap on a gauge below the threshold is passed on too. Both segments are measured in shares of one
 * full width, which keeps the fill and the divider in step.
 */
#include "level/TZSuperModeIndicator.h"

#include "app/TZAppSettings.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "level/TZLevel.h"
#include "level/TZTouchableSprite.h"

TZSuperModeIndicator* TZSuperModeIndicator::create() {
    auto* gauge = new TZSuperModeIndicator();
    if (gauge->init()) {
        gauge->autorelease();
        return gauge;
    }
    delete gauge;
    return nullptr;
}

namespace {

// getContentSize leaves out the node's own scale, so the size as drawn needs this product.
float scaledWidth(const engine::Node* n) {
    return n->getContentSize().width * n->getScaleX();
}
float scaledHeight(const engine::Node* n) {
    return n->getContentSize().height * n->getScaleY();
}

}  // namespace

bool TZSuperModeIndicator::init() {
    if (!engine::Layer::init()) return false;
    setTouchEnabled(true);

    frame = engine::Sprite::create("textures/gui/rage_bar.png");
    frame->setScale(0.5f);
    frame->setAnchorPoint(engine::Vec2(0, 0));
    // Puts this node's origin at the middle of the frame's width, a tenth of its height above the
    // lower edge.
    frame->setPosition(-scaledWidth(frame) * 0.5f, -scaledHeight(frame) * 0.1f);
    const engine::Rect box = frame->getBoundingBox();

    fullWidth = scaledWidth(frame) * 0.65f;
    threshold = 65.0f / 190.0f;

    firstSegment = engine::Sprite::create("textures/gui/rage_bar2_1.png");
    firstSegment->setScale(frame->getScale());
    firstSegment->setAnchorPoint(engine::Vec2(0, 0.5f));
    firstSegment->setPosition(box.getMinX() + scaledWidth(frame) * 0.17f, box.getMidY());

    secondSegment = engine::Sprite::create("textures/gui/rage_bar2_2.png");
    secondSegment->setScale(frame->getScale());
    secondSegment->setAnchorPoint(engine::Vec2(0, 0.5f));
    // Only a starting place: setValue moves this segment to the end of the first one whenever it
    // has a width to show.
    secondSegment->setPosition(box.getMinX() + scaledWidth(frame) * 0.2f, box.getMidY());

    engine::Sprite* divider = engine::Sprite::create("textures/gui/rage_bar3.png");
    divider->setScale(frame->getScale());
    divider->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    // Must use the same share as threshold, or the divider would stand off the joint of the two
    // segments.
    divider->setPosition(firstSegment->getPositionX() + fullWidth * 65.0f / 190.0f, box.getMidY());

    touchArea = TZTouchableSprite::create("textures/pixel.png");
    const engine::Size pixel = touchArea->getContentSize();
    if (pixel.width > 0 && pixel.height > 0) {
        touchArea->setScale(scaledWidth(frame) / pixel.width, scaledHeight(frame) / pixel.height);
    }
    touchArea->setPosition(box.getMidX(), box.getMidY());
    // Unseen, but it still takes touches, since opacity plays no part in them.
    touchArea->setOpacity(0);
    touchArea->setTouchable(true);

    addChild(frame);
    addChild(firstSegment);
    addChild(secondSegment);
    addChild(divider);
    addChild(touchArea);
    scheduleUpdate();
    return true;
}

void TZSuperModeIndicator::setValue(float v) {
    if (v > 1) v = 1;
    const float firstWidth = firstSegment->getContentSize().width;
    const float secondWidth = secondSegment->getContentSize().width;
    // At 95 points v is 0.5: the first segment stops at 65/190 of fullWidth and the second adds
    // 30/190. At exactly 65 points the second has no width yet, but the caption already shows.
    if (v < threshold) {
        secondSegment->setScaleX(0);
        if (firstWidth > 0) firstSegment->setScaleX(v * fullWidth / firstWidth);
        if (shootLabel) {
            shootLabel->removeFromParent();
            shootLabel = nullptr;
        }
    } else {
        if (firstWidth > 0) firstSegment->setScaleX(threshold * fullWidth / firstWidth);
        // Read after the first segment is scaled, because its right edge depends on that scale.
        secondSegment->setPositionX(firstSegment->getBoundingBox().getMaxX());
        if (secondWidth > 0) secondSegment->setScaleX((v - threshold) * fullWidth / secondWidth);
        // Made once per crossing of the threshold, so later calls don't restart the pulse.
        if (!shootLabel) {
            TZAppSettings* settings = TZAppSettings::instance();
            const float fontSize =
                static_cast<float>(static_cast<int>(settings->visibleSize.height / 12));
            shootLabel = engine::Label::createWithTTF(
                "press to shoot", settings->fontName, fontSize, engine::Size::ZERO,
                engine::TextHAlignment::CENTER, engine::TextVAlignment::TOP);
            shootLabel->setColor(engine::Color3B(0, 0, 0));
            const float labelWidth = shootLabel->getContentSize().width;
            // Fits the caption to half the frame's width at rest; the pulse takes it to 0.6.
            const float scale = labelWidth > 0 ? scaledWidth(frame) * 0.5f / labelWidth : 1.0f;
            shootLabel->setScale(scale);
            const engine::Rect box = frame->getBoundingBox();
            shootLabel->setPosition(box.getMidX(), box.getMidY());
            addChild(shootLabel);
            shootLabel->runAction(engine::RepeatForever::create(
                engine::Sequence::create(engine::ScaleTo::create(0.75f, scale * 1.2f),
                                         engine::ScaleTo::create(0.75f, scale), nullptr)));
        }
    }
    value = v;
}

void TZSuperModeIndicator::update(float) {
    pressed = touchArea->isTouched();
    // Each completed tap asks, also one pressed and lifted between two frames; the level
    // decides whether the jump attack happens. A tap that reaches the gauge through the pause
    // cover must not start one: pause holds every control.
    for (int taps = touchArea->takeTaps(); taps > 0; --taps) {
        TZLevel* level = TZLevel::_instance;
        if (level && !level->fight().paused) level->heroStartJump();
    }
}
