#pragma once

// A zone boss's health, at the top of the screen under the road's progress line while it
// fights: a frame like the hero's with a darker fill, and "Boss" beside it.

#include "engine/scene/Node.h"

namespace engine {
class Sprite;
}

class TZBossBar : public engine::Node {
public:
    static TZBossBar* create();
    bool init() override;
    // The share of the boss's health left (0 to 1) the fill shows.
    void showShare(float share);
    float share() const { return _share; }

    // Its place on a screen W x H, laid out for the design window like the rest of the HUD.
    void placeOn(float W, float H);

    engine::Sprite* frame = nullptr;
    engine::Sprite* fill = nullptr;
    engine::Node* caption = nullptr;

private:
    TZBossBar() = default;
    float _fullWidth = 0;
    float _share = 1;
};
