#pragma once

#include "engine/scene/Layer.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

class TZTouchableSprite;

// The rage gauge at the bottom centre of the HUD: two fill segments split at 65 of 190 points
// (the price of the jump attack), a divider there, and a pulsing "press to shoot" caption once
// the gauge holds enough. Each completed tap on it (lifted or slid off, however short) asks the
// level for the jump attack; a cancelled touch asks nothing.
class TZSuperModeIndicator : public engine::Layer {
public:
    static TZSuperModeIndicator* create();
    bool init() override;
    // v is a fraction of a full gauge (points / 190); above 1 shows as 1.
    void setValue(float v);
    void update(float dt) override;

    engine::Sprite* frame = nullptr;
    engine::Sprite* firstSegment = nullptr;
    engine::Sprite* secondSegment = nullptr;
    float fullWidth = 0;
    float threshold = 65.0f / 190.0f;
    float value = 0;
    bool pressed = false;  // a finger is on it now
    TZTouchableSprite* touchArea = nullptr;
    engine::Label* shootLabel = nullptr;  // a child while shown, else null
};
