#pragma once

#include "engine/scene/Node.h"

namespace engine {
class Sprite;
}

// A thin line at the top of the level's HUD: how much of the level's road lies behind the hero,
// filling from the left up to the finish mark at its right end. It takes no touches. Its
// origin is its lower-left corner and its content size the whole line.
class TZProgressLine : public engine::Node {
public:
    static TZProgressLine* create(float width, float thickness);
    virtual bool init(float width, float thickness);
    // A fraction of the road; below 0 shows as 0, above 1 as 1.
    void setProgress(float fraction);
    float getProgress() const { return progress; }

    engine::Sprite* fill = nullptr;

private:
    float fullWidth = 0;
    float progress = 0;
};
