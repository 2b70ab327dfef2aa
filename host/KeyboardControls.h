#pragma once

#include "engine/math/Vec2.h"
#include "engine/platform/KeyEvent.h"

namespace host {

// The desktop keyboard as fingers on the running level's on-screen buttons: a held key is a
// finger held at the centre of its button, so the HUD's touch rules stay the only way from
// input to the level.
//
//   Left / A   left walking button        J      punch button
//   Right / D  right walking button       K      kick button
//   Space      rage gauge                 Escape pause button
//
// Each key is a finger of its own (touch ids from kFirstTouchId on), so keys combine as thumbs
// do and never disturb the mouse (touch 0) or the touch screen's fingers (1 and up).
class KeyboardControls {
public:
    static constexpr int kFirstTouchId = 100;

    // True when the key went to the level; false leaves it to the host (Escape quits outside a
    // level). While a level exists Escape is always taken, so it never quits a game in play.
    bool onKey(const engine::KeyEvent& key);
    // Call once after every frame. A key pressed and released between two frames would never be
    // seen by the buttons that read their finger once per frame, so its release waits a frame.
    void afterFrame();
    // Lifts every held finger (the level went away, the window lost focus).
    void releaseAll();

private:
    enum Slot { ArrowLeft, KeyA, ArrowRight, KeyD, KeyJ, KeyK, KeySpace, KeyEscape, SlotCount };
    struct Finger {
        bool down = false;
        bool liftAfterFrame = false;
        unsigned long long downFrame = 0;
        engine::Vec2 at;
    };

    static int slotFor(const engine::KeyEvent& key);
    // Where the slot's button is now, in world points; false when no level shows it.
    static bool buttonCentre(int slot, engine::Vec2& out);
    void lift(int slot);

    Finger fingers[SlotCount];
    unsigned long long frame = 0;
};

}  // namespace host
