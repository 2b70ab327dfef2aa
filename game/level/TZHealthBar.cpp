/*
 * Draws the hero's health with three sprites: addBarParts places the frame and the fill, init adds
 * the cap, and updateValue afterwards changes only the fill's horizontal scale and the cap's x.
 */
#include "level/TZHealthBar.h"

#include "engine/scene/Sprite.h"

namespace {
// The full length of the bar in hit points: the hero's best armour.
constexpr float kScale = 190.0f;
}  // namespace

TZHealthBar* TZHealthBar::create() {
    auto* bar = new TZHealthBar();
    if (bar->init()) {
        bar->autorelease();
        return bar;
    }
    delete bar;
    return nullptr;
}

// With frameAnchorX 1 and a frame 200 wide, the fill starts at -200 + 9 = -191 and is 184 long, so
// it ends 7 short of the frame's right edge.
TZBarParts addBarParts(engine::Node* bar, float frameAnchorX) {
    TZBarParts parts;
    parts.frame = engine::Sprite::create("textures/gui/hp_bar1.png");
    parts.frame->setAnchorPoint(engine::Vec2(frameAnchorX, 1));
    const float frameWidth = parts.frame->getContentSize().width;
    parts.fill = engine::Sprite::create("textures/gui/hp_bar2.png");
    parts.fill->setAnchorPoint(engine::Vec2(0, 1));
    parts.fill->setPositionX(-frameWidth * frameAnchorX + frameWidth * 0.045f);
    parts.fullWidth = frameWidth * 0.92f;
    const float fillWidth = parts.fill->getContentSize().width;
    if (fillWidth > 0) parts.fill->setScaleX(parts.fullWidth / fillWidth);
    bar->addChild(parts.frame);
    bar->addChild(parts.fill);
    return parts;
}

bool TZHealthBar::init() {
    if (!engine::Node::init()) return false;
    const TZBarParts parts = addBarParts(this, 1);
    fill = parts.fill;
    fullWidth = parts.fullWidth;
    cap = engine::Sprite::create("textures/gui/hp_bar3.png");
    cap->setAnchorPoint(engine::Vec2(0.5f, 1));
    // Until the first updateValue the cap sits here and the fill keeps its full length.
    cap->setPosition(0, 0);
    addChild(cap);
    setContentSize(parts.frame->getContentSize());
    return true;
}

// Both lengths are measured on the fixed scale, not against max: at 65 of 130 the fill covers 34 %
// of fullWidth and the cap stands at 68 %.
void TZHealthBar::updateValue(float current, float max) {
    if (current > kScale) current = kScale;
    // A hero below zero shows an empty bar, never one drawn leftwards.
    if (current < 0) current = 0;
    const float fillWidth = fill->getContentSize().width;
    if (fillWidth > 0) fill->setScaleX((current / kScale * fullWidth) / fillWidth);
    cap->setPositionX(fill->getPositionX() + max / kScale * fullWidth);
}
