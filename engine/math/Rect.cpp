/*
 * Joins two rectangles by their outermost edges; an empty one still counts, so a union with ZERO
 * takes in (0, 0).
 */
#include "engine/math/Rect.h"

#include <algorithm>

namespace engine {

Rect Rect::unionWithRect(const Rect& r) const {
    float minX = std::min(getMinX(), r.getMinX());
    float minY = std::min(getMinY(), r.getMinY());
    float maxX = std::max(getMaxX(), r.getMaxX());
    float maxY = std::max(getMaxY(), r.getMaxY());
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

}  // namespace engine
