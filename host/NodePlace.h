#pragma once

#include "engine/math/Rect.h"
#include "engine/math/Vec2.h"

namespace engine {
class Node;
}

namespace host {

// Where a node is on the screen, in world points: the box around its content rectangle, and
// the middle of that box, where a finger (the bot's, a key's, the menu focus's) presses it.
engine::Rect worldBox(const engine::Node* node);
engine::Vec2 worldCentre(const engine::Node* node);

}  // namespace host
