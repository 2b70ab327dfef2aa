/*
 * Draws health with three sprites laid out once in init, which also works out fullWidth, the drawn
 * length of the whole scale. updateValue then turns hit points into shares of that length,
 * stretching the fill and sliding the cap, so init has to come first.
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

bool TZHealthBar::init() {
    if (!engine::Node::init()) return false;
    engine::Sprite* frame = engine::Sprite::create("textures/gui/hp_bar1.png");
    frame->setAnchorPoint(engine::Vec2(1, 1));
    frame->setPosition(0, 0);
    const float frameWidth = frame->getContentSize().width * frame->getScaleX();
    const float frameHeight = frame->getContentSize().height * frame->getScaleY();

    fill = engine::Sprite::create("textures/gui/hp_bar2.png");
    fill->setAnchorPoint(engine::Vec2(0, 1));
    // The frame hangs leftwards from the origin: if it is 200 wide, the fill starts at -191 and is
    // 184 long at most.
    fill->setPositionX(-frameWidth * 0.955f);
    const float fillWidth = fill->getContentSize().width;
    if (fillWidth > 0) fill->setScaleX(frameWidth * 0.92f / fillWidth);
    fullWidth = fill->getContentSize().width * fill->getScaleX();

    cap = engine::Sprite::create("textures/gui/hp_bar3.png");
    cap->setAnchorPoint(engine::Vec2(0.5f, 1));
    cap->setPosition(0, 0);

    setContentSize(engine::Size(frameWidth * getScaleX(), frameHeight * getScaleY()));
    addChild(frame);
    addChild(fill);
    addChild(cap);
    return true;
}

void TZHealthBar::updateValue(float current, float max) {
    if (current > kScale) current = kScale;
    // A hero below zero shows an empty bar, never one drawn leftwards.
    if (current < 0) current = 0;
    const float fillWidth = fill->getContentSize().width;
    if (fillWidth > 0) fill->setScaleX((current / kScale * fullWidth) / fillWidth);
    // Measured from the fill's left edge: with fullWidth 184, a maximum of 95 puts the cap 92
    // along.
    cap->setPositionX(fill->getPositionX() + max / kScale * fullWidth);
}
