#pragma once

// A soft shadow on the ground under a character's figure: it follows the figure along the
// road as it moves inside its own node (a lunge, a fall, a corpse thrown back), stretches to the
// body's width and grows smaller and fainter while the figure is above the shadow's own
// height, the ground (moved with the figure when the character draws itself elsewhere). Only
// a picture.

#include "engine/scene/Sprite.h"

namespace skeletal {
class SkeletonNode;
}

class TZShadow : public engine::Sprite {
public:
    // `figure` must be a sibling that lives as long as this node (both children of one
    // character). Add the shadow below it.
    static TZShadow* create(skeletal::SkeletonNode* figure);
    bool initWithFigure(skeletal::SkeletonNode* figure);

    // Follows the figure's current pose.
    void follow();
    void update(float dt) override;

protected:
    TZShadow() = default;

private:
    skeletal::SkeletonNode* _figure = nullptr;
};
