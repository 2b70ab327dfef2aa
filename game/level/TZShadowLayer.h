#pragma once

#include <vector>

#include "engine/scene/Node.h"

class TZShadow;

// Draws the shadows of every character on the road before any character, all from the one
// shadow picture, so they cost one draw call together. Drawn one by one under their own
// characters, each shadow broke the run of its neighbours' figures into two more calls. Each
// shadow stays the child of its character (it moves, turns and fades with it); only its drawing
// happens here. Put the layer below the characters, in their parent.
class TZShadowLayer : public engine::Node {
public:
    static TZShadowLayer* create();
    ~TZShadowLayer() override;

    // The shadow draws here until it is dropped (its destructor drops it).
    void add(TZShadow* shadow);
    void drop(TZShadow* shadow);

    void draw(engine::DrawContext& ctx, const engine::AffineTransform& toWorld, uint8_t opacity,
              const engine::Color3B& color) override;

private:
    std::vector<TZShadow*> _shadows;  // not retained: each is dropped before it goes
};
