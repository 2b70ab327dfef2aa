#pragma once

#include "engine/scene/Layer.h"

namespace engine {
class Scene;
}

// The first scene: seeds the random numbers, loads the settings and the player's progress,
// shows the loading picture, and 0.3 s after its first frame preloads the sounds and cuts to
// the title screen.
class TZAppInitLayer : public engine::Layer {
public:
    static constexpr float kTitleDelay = 0.3f;

    static engine::Scene* scene();
    bool init() override;
    void update(float dt) override;
};
