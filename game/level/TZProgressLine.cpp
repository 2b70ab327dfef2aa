#include "level/TZProgressLine.h"

#include "engine/scene/Sprite.h"

namespace {

// The HUD's own colours: the health bar's grey frame and dark slot, the coin counter's yellow.
const engine::Color3B kFrameColor(67, 70, 76);
const engine::Color3B kSlotColor(28, 16, 18);
const engine::Color3B kFillColor(255, 214, 0);
const engine::Color3B kFinishColor(255, 255, 255);

// A block of the white pixel picture, tinted, with its lower-left corner at (x, y).
engine::Sprite* block(float x, float y, float width, float height, const engine::Color3B& color) {
    engine::Sprite* sprite = engine::Sprite::create("textures/pixel.png");
    const engine::Size pixel = sprite->getContentSize();
    if (pixel.width > 0 && pixel.height > 0) {
        sprite->setScale(width / pixel.width, height / pixel.height);
    }
    sprite->setAnchorPoint(engine::Vec2(0, 0));
    sprite->setPosition(x, y);
    sprite->setColor(color);
    return sprite;
}

}  // namespace

TZProgressLine* TZProgressLine::create(float width, float thickness) {
    auto* line = new TZProgressLine();
    if (line->init(width, thickness)) {
        line->autorelease();
        return line;
    }
    delete line;
    return nullptr;
}

bool TZProgressLine::init(float width, float thickness) {
    if (!engine::Node::init()) return false;
    setContentSize(engine::Size(width, thickness));
    // A dark outline around the slot, as every picture of the game has.
    const float border = thickness * 0.25f;
    const float finish = thickness * 0.5f;
    addChild(block(0, 0, width, thickness, kFrameColor));
    addChild(block(border, border, width - border * 2, thickness - border * 2, kSlotColor));
    fullWidth = width - border * 2 - finish;
    fill = block(border, border, fullWidth, thickness - border * 2, kFillColor);
    addChild(fill);
    addChild(block(width - border - finish, border, finish, thickness - border * 2, kFinishColor));
    setProgress(0);
    return true;
}

void TZProgressLine::setProgress(float fraction) {
    if (!(fraction > 0)) fraction = 0;  // also a NaN from a level of no length
    if (fraction > 1) fraction = 1;
    progress = fraction;
    const float pixel = fill->getContentSize().width;
    if (pixel > 0) fill->setScaleX(fraction * fullWidth / pixel);
}
