/*
 * Computes the 2D affine operations that take more than a line: bounding a mapped rectangle,
 * composing, inverting and building a rotation.
 */
#include "engine/math/AffineTransform.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Maps all four corners, since a rotation or a negative scale can turn a different corner into the
// extreme one on each axis.
Rect AffineTransform::apply(const Rect& r) const {
    Vec2 p0 = apply(Vec2(r.getMinX(), r.getMinY()));
    Vec2 p1 = apply(Vec2(r.getMaxX(), r.getMinY()));
    Vec2 p2 = apply(Vec2(r.getMinX(), r.getMaxY()));
    Vec2 p3 = apply(Vec2(r.getMaxX(), r.getMaxY()));
    float minX = std::min({p0.x, p1.x, p2.x, p3.x});
    float maxX = std::max({p0.x, p1.x, p2.x, p3.x});
    float minY = std::min({p0.y, p1.y, p2.y, p3.y});
    float maxY = std::max({p0.y, p1.y, p2.y, p3.y});
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

// The inner translation passes through this map's linear part before tx and ty are added:
// scaling(2, 2).concat(translation(3, 0)) gets tx = 2 * 3 = 6.
AffineTransform AffineTransform::concat(const AffineTransform& m) const {
    return {a * m.a + c * m.b, b * m.a + d * m.b,        a * m.c + c * m.d,
            b * m.c + d * m.d, a * m.tx + c * m.ty + tx, b * m.tx + d * m.ty + ty};
}

AffineTransform AffineTransform::inverse() const {
    float det = a * d - b * c;
    // A NaN or infinite determinant also yields the identity, so the caller gets no separate sign
    // of failure.
    if (det == 0.0f || !std::isfinite(det)) return IDENTITY;
    float inv = 1.0f / det;
    return {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
}

AffineTransform AffineTransform::rotation(float degrees) {
    if (degrees == 0.0f) return IDENTITY;
    double rad = degrees * 3.14159265358979323846 / 180.0;
    float cs = static_cast<float>(std::cos(rad));
    float sn = static_cast<float>(std::sin(rad));
    // Clockwise with y up: (1,0) turns towards (0,-1).
    return {cs, -sn, sn, cs, 0, 0};
}

}  // namespace engine
