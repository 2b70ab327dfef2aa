#pragma once

#include <functional>
#include <map>

#include "engine/platform/KeyEvent.h"

union SDL_Event;
struct _SDL_GameController;

namespace engine {

// Game controllers through SDL's game-controller layer, as keys: each button pressed or let
// go is a KeyEvent, and the left stick and the triggers act as buttons once pushed past half
// way (let go below a quarter, so a stick resting near the threshold does not flutter). Pads
// may come and go at any time; a pad pulled out lets go of everything it held, as
// cancelled releases.
class SdlGamepads {
public:
    using KeySink = std::function<void(const KeyEvent&)>;

    // Starts SDL's controller layer; without it (one log line) there are simply no pads.
    SdlGamepads();
    ~SdlGamepads();
    SdlGamepads(const SdlGamepads&) = delete;
    SdlGamepads& operator=(const SdlGamepads&) = delete;

    // True when the event was a pad's; its keys go to sink.
    bool handleEvent(const SDL_Event& event, const KeySink& sink);
    // Lets go of every held pad key (the window lost focus).
    void releaseAll(const KeySink& sink);

private:
    struct Pad {
        _SDL_GameController* controller = nullptr;
        std::map<Key, bool> held;  // keys down, buttons and pushed axes alike
    };
    void set(Pad& pad, Key key, bool down, const KeySink& sink, bool cancelled = false);
    void releaseHeld(Pad& pad, const KeySink& sink);
    void axis(Pad& pad, int axis, int value, const KeySink& sink, bool cancelled);
    static bool pulledOut(const Pad& pad);

    bool _started = false;
    std::map<int, Pad> _pads;  // by SDL joystick instance id
};

}  // namespace engine
