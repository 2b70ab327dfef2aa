#pragma once

#include "engine/scene/Scene.h"

namespace engine {
class Label;
class Texture;
}  // namespace engine

namespace host {

// The engine's hello-world: a painted backdrop, pictures gliding and pulsing under actions, a
// label, a menu and a picture button. A tap anywhere plays a sound and drops a fading coin; the
// menu and the button count their presses. Runs on the assets folder's font, coin and button
// pictures and button sound; draws what it can when some are missing.
class DemoScene : public engine::Scene {
public:
    static DemoScene* create();
    bool init() override;
    void update(float dt) override;

    int taps() const { return _taps; }

private:
    DemoScene() = default;
    void addBackdrop();
    void addMovers();
    void addControls();
    void onTap(const engine::Vec2& where);

    engine::Label* _status = nullptr;  // a child
    int _taps = 0;
    int _menuPresses = 0;
    int _buttonPresses = 0;
    int _shownCounts = -1;
    float _time = 0;
};

}  // namespace host
