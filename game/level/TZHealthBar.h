#pragma once

#include "engine/scene/Node.h"

namespace engine {
class Sprite;
}

// What every health bar is made of: a frame, and a fill inset in it, as long as 92 % of it, from
// its left edge. The frame hangs from the bar's position by its top edge, at frameAnchorX of its
// width; both are added to bar.
struct TZBarParts {
    engine::Sprite* frame = nullptr;
    engine::Sprite* fill = nullptr;
    float fullWidth = 0;  // the fill's length at a full bar
};
TZBarParts addBarParts(engine::Node* bar, float frameAnchorX);

// The hero's health: a frame, a fill and a cap marking the maximum, on a scale whose full
// length stands for 190 hit points. The bar extends left and down from its position.
class TZHealthBar : public engine::Node {
public:
    static TZHealthBar* create();
    bool init() override;
    // current above 190 shows as 190; below 0 as an empty bar.
    void updateValue(float current, float max);

    float fullWidth = 0;
    engine::Sprite* fill = nullptr;
    engine::Sprite* cap = nullptr;
};
