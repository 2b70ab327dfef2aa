#pragma once

#include <limits>

namespace engine {
class MenuItemLabel;
class MenuItemSprite;
}  // namespace engine

// The size a fingertip needs, in window points: in the browser a point is a CSS pixel, and a
// phone held sideways is about 400 of them tall.
constexpr float kFingerPoints = 48.0f;
constexpr float kNoNeighbour = std::numeric_limits<float>::infinity();

// Grows an item's touch area (an item anchored at its middle, as menu items are) to a fingertip's
// size around what it draws, which stays as and where it was (only the area that takes touches
// changes). Sizes are in the item's parent's space, window points for a menu on the screen. The
// area reaches at most `above` and `below` from the middle of the drawing (half the way to a
// neighbour's middle, so that two areas never overlap); a side that meets its limit leaves the rest
// to the other. An item drawn large enough keeps its area.
void growTouchArea(engine::MenuItemSprite* item, float above = kNoNeighbour,
                   float below = kNoNeighbour);
void growTouchArea(engine::MenuItemLabel* item, float above = kNoNeighbour,
                   float below = kNoNeighbour);
