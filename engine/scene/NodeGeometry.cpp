/*
 * Turns position, anchor, scale and rotation into one transform to the parent's space, rebuilt on
 * each call, and derives the bounding box from it.
 */
#include "engine/scene/NodeGeometry.h"

#include <cmath>

namespace engine {

void NodeGeometry::getPosition(float* x, float* y) const {
    if (x) *x = _position.x;
    if (y) *y = _position.y;
}

Vec2 NodeGeometry::getAnchorPointInPoints() const {
    return Vec2(_anchorPoint.x * _contentSize.width, _anchorPoint.y * _contentSize.height);
}

void NodeGeometry::setScale(float scaleX, float scaleY) {
    _scaleX = scaleX;
    _scaleY = scaleY;
}

AffineTransform NodeGeometry::getNodeToParentTransform() const {
    Vec2 anchor = getAnchorPointInPoints();
    float a = _scaleX, b = 0, c = 0, d = _scaleY;
    if (_rotation != 0.0f) {
        double rad = _rotation * 3.14159265358979323846 / 180.0;
        float cs = static_cast<float>(std::cos(rad));
        float sn = static_cast<float>(std::sin(rad));
        // Clockwise with y up.
        a = cs * _scaleX;
        b = -sn * _scaleX;
        c = sn * _scaleY;
        d = cs * _scaleY;
    }
    // Shifts the result so that the anchor lands on the position. Position (200, 100), size 100 x
    // 40, anchor (0.5, 0.5) and scale 2 give 200 - 2 * 50 = 100 and 100 - 2 * 20 = 60 for the
    // bottom-left corner.
    float tx = _position.x - (a * anchor.x + c * anchor.y);
    float ty = _position.y - (b * anchor.x + d * anchor.y);
    return AffineTransform(a, b, c, d, tx, ty);
}

Rect NodeGeometry::getBoundingBox() const {
    return getNodeToParentTransform().apply(Rect(0, 0, _contentSize.width, _contentSize.height));
}

}  // namespace engine
