/*
 * Builds a boss health bar from the shared bar parts, adds a caption and stretches the fill to
 * match the health share. init must succeed before showShare or placeOn is called, since both use
 * the parts it creates.
 */
#include "level/TZBossBar.h"

#include "app/TZAppSettings.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "level/TZHealthBar.h"

namespace {

// Width of the frame on the design window, and how far below the top its top edge stands (the
// progress line runs along the top edge above it).
const float kWidth = 380.0f;
const float kBelowTop = 34.0f;

}  // namespace

TZBossBar* TZBossBar::create() {
    auto* bar = new TZBossBar();
    if (bar->init()) {
        bar->autorelease();
        return bar;
    }
    delete bar;
    return nullptr;
}

bool TZBossBar::init() {
    if (!engine::Node::init()) return false;
    const TZBarParts parts = addBarParts(this, 0.5f);
    frame = parts.frame;
    fill = parts.fill;
    fill->setColor(engine::Color3B(170, 90, 255));
    _fullWidth = parts.fullWidth;
    const float frameWidth = frame->getContentSize().width;
    const float frameHeight = frame->getContentSize().height;

    TZAppSettings* settings = TZAppSettings::instance();
    engine::Label* label = engine::Label::createWithTTF(
        "Boss", settings->fontName, 48, engine::Size::ZERO, engine::TextHAlignment::CENTER);
    label->setColor(engine::Color3B(220, 170, 255));
    const float labelHeight = label->getContentSize().height;
    // Fits the caption to the frame whatever size the font renders at: a frame 100 high and a
    // label 60 high give a scale of 0.5.
    if (labelHeight > 0) label->setScale(frameHeight * 0.3f / labelHeight);
    // Anchored at its right edge, so the text grows leftwards, away from the frame.
    label->setAnchorPoint(engine::Vec2(1, 0.5f));
    label->setPosition(-frameWidth * 0.5f - frameHeight * 0.08f, -frameHeight * 0.18f);
    addChild(label);
    caption = label;
    setContentSize(engine::Size(frameWidth, frameHeight));
    return true;
}

void TZBossBar::showShare(float share) {
    _share = share < 0 ? 0 : share > 1 ? 1 : share;
    const float fillWidth = fill->getContentSize().width;
    // With a full width of 300 and a fill image 100 wide, a share of 0.5 gives a scale of 1.5.
    if (fillWidth > 0) fill->setScaleX(_share * _fullWidth / fillWidth);
}

void TZBossBar::placeOn(float W, float H) {
    TZAppSettings* settings = TZAppSettings::instance();
    const float frameWidth = frame->getContentSize().width;
    // Scaling the whole node keeps frame, fill and caption in proportion, so the layout made in
    // init needs no rework.
    if (frameWidth > 0) setScale(settings->designLength(kWidth) / frameWidth);
    setPosition(W * 0.5f, H - settings->designLength(kBelowTop));
}
