#include "level/TZShadow.h"

#include <algorithm>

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
