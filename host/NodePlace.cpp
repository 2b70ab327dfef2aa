/*
 * Converts two opposite corners of a node's content rectangle to world space and takes the upright
 * box they span, whose middle is the node's centre.
 */
#include "NodePlace.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"

namespace host {

engine::Rect worldBox(const engine::Node* node) {
    const engine::Size s = node->getContentSize();
    const engine::Vec2 a = node->convertToWorldSpace(engine::Vec2(0, 0));
    const engine::Vec2 b = node->convertToWorldSpace(engine::Vec2(s.width, s.height));
    // Mirroring can swap the corners, hence min and fabs: corners at x 50 and 10 give an origin of
    // 10 and a width of 40.
    return engine::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x),
                        std::fabs(b.y - a.y));
}

engine::Vec2 worldCentre(const engine::Node* node) {
    const engine::Rect box = worldBox(node);
    return engine::Vec2(box.getMidX(), box.getMidY());
}

}  // namespace host
