#include "level/TZShadow.h"

#include <algorithm>

#include "level/TZShadowLayer.h"
#include "skeletal/SkeletonNode.h"

namespace {

const char* const kShadowPicture = "textures/effects/shadow.png";
// The shadow's width as a share of the body's, and its height as a share of its width.
const float kWidthShare = 0.9f;
const float kFlatness = 0.24f;
// Height (points) off the ground at which the shadow has shrunk to half.
const float kHalfAt = 120.0f;

}  // namespace

TZShadow* TZShadow::create(skeletal::SkeletonNode* figure) {
    auto* shadow = new TZShadow();
    if (shadow->initWithFigure(figure)) {
        shadow->autorelease();
        return shadow;
    }
    delete shadow;
    return nullptr;
}

bool TZShadow::initWithFigure(skeletal::SkeletonNode* figure) {
    // A missing picture gives one log line and a shadow that draws nothing.
    initWithFile(kShadowPicture);
    _figure = figure;
    follow();
    scheduleUpdate();
    return true;
}

void TZShadow::follow() {
    const engine::Size picture = getContentSize();
    if (!_figure || picture.width <= 0 || picture.height <= 0) return;
    const engine::Rect body = _figure->getSkeletonBoundingBox();
    if (body.size.width <= 0) {
        setVisible(false);
        return;
    }
    setVisible(true);
    // The shadow's own height is the ground under the figure: the character's origin, or
    // wherever the character moves what it draws (a body drawn further up the road). The
    // figure may rise above it (a leap, a corpse raised to lie on the road).
    const float lift = std::max(0.0f, body.getMinY() - getPositionY());
    const float shrink = kHalfAt / (kHalfAt + lift);
    const float width = body.size.width * kWidthShare * shrink;
    setScale(width / picture.width, width * kFlatness / picture.height);
    setPositionX(body.getMidX());
    setOpacity(static_cast<uint8_t>(255.0f * shrink));
}

void TZShadow::update(float) {
    follow();
}

TZShadow::~TZShadow() {
    if (_layer) _layer->drop(this);
}

void TZShadow::drawOnLayer(TZShadowLayer* layer) {
    if (_layer == layer) return;
    if (_layer) _layer->drop(this);
    _layer = layer;
    if (_layer) _layer->add(this);
}

void TZShadow::draw(engine::DrawContext& ctx, const engine::AffineTransform& toWorld,
                    uint8_t opacity, const engine::Color3B& color) {
    if (!_layer) engine::Sprite::draw(ctx, toWorld, opacity, color);
}

void TZShadow::drawOnTheGround(engine::DrawContext& ctx) {
    // Hidden or not yet on the road with its character: nothing, as the scene would draw.
    for (const engine::Node* n = this; n; n = n->getParent()) {
        if (!n->isVisible()) return;
    }
    if (!_layer || !isRunning()) return;
    engine::Sprite::draw(ctx, getNodeToWorldTransform(), getDisplayedOpacity(),
                         getDisplayedColor());
}
