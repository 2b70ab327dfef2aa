#pragma once

#include <cstdint>
#include <vector>

#include "InputBindings.h"
#include "engine/math/Vec2.h"
#include "engine/platform/KeyEvent.h"

namespace host {

// The keyboard and the pad as fingers on the running level's on-screen buttons: a held key is
// a finger held at the centre of its button, so the HUD's touch rules stay the only way from
// input to the level. Which key presses which button is the bindings' level actions
// (InputBindings: by default arrows or A/D walk, J punches, K kicks, Space fires the rage
// gauge, Escape pauses; the pad's d-pad or stick, X, A, a shoulder and Start).
//
// Each key is a finger of its own (touch ids from kFirstTouchId on), so keys combine as thumbs
// do and never disturb the mouse (touch 0) or the touch screen's fingers (1 and up).
class KeyboardControls {
public:
    static constexpr int kFirstTouchId = 100;

    explicit KeyboardControls(const InputBindings& bindings = InputBindings::defaults());

    // True when the key went to the level; false leaves it to the host (Escape quits outside a
    // level). While a level exists Escape is always taken, so it never quits a game in play.
    bool onKey(const engine::KeyEvent& key);
    // Call once after every frame. A key pressed and released before a frame has run with it
    // down would never be seen by the buttons that read their finger once per frame, so its
    // release waits until one has, wherever between frames the key came.
    void afterFrame();
    // Lifts every held finger (the level went away, the window lost focus).
    void releaseAll();

    // Where the action's button is now, in world points; false when no level shows it.
    static bool buttonCentre(InputBindings::Action action, engine::Vec2& out);

private:
    // One finger per key bound to a level action.
    struct Finger {
        InputBindings::Action action;
        InputBindings::Binding key;
        bool down = false;
        bool liftAfterFrame = false;
        uint64_t downFrame = 0;  // the engine's frame count when it went down
        engine::Vec2 at;
    };

    int slotFor(const engine::KeyEvent& key) const;
    void lift(int slot, bool cancelled = false);

    static uint64_t framesRun();

    std::vector<Finger> fingers;
};

}  // namespace host
