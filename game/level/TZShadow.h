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

class TZShadowLayer;

class TZShadow : public engine::Sprite {
public:
    ~TZShadow() override;

    // `figure` must be a sibling that lives as long as this node (both children of one
    // character). Add the shadow below it.
    static TZShadow* create(skeletal::SkeletonNode* figure);
    bool initWithFigure(skeletal::SkeletonNode* figure);

    // Follows the figure's current pose.
    void follow();
    void update(float dt) override;

    // From now on the layer draws this shadow, with all the others, before the characters.
    void drawOnLayer(TZShadowLayer* layer);
    // The layer went first: the shadow draws itself again.
    void leaveLayer() { _layer = nullptr; }
    // What the layer calls: the shadow as its own place in the scene would draw it, if it
    // shows at all.
    void drawOnTheGround(engine::DrawContext& ctx);
    void draw(engine::DrawContext& ctx, const engine::AffineTransform& toWorld, uint8_t opacity,
              const engine::Color3B& color) override;

protected:
    TZShadow() = default;

private:
    skeletal::SkeletonNode* _figure = nullptr;
    TZShadowLayer* _layer = nullptr;  // not retained; it tells us when it goes
};
