/*
 * Opens the game controllers SDL reports and turns their buttons, sticks and triggers into key
 * events for the caller's sink. handleEvent() finds the pad by its joystick instance id and passes
 * button and axis changes to set(), which remembers what each pad holds and sends only real
 * changes. Unplugging a pad and releaseAll() both go through releaseHeld(), which sends a
 * cancelled release for every key still down.
 */
#include "engine/backends/sdl/SdlGamepads.h"

#include <SDL.h>

#include <cstdlib>

#include "engine/base/Log.h"

namespace engine {

namespace {

// The gap between the two limits keeps a stick trembling near one of them from sending a burst of
// presses: 17000 presses, 12000 afterwards changes nothing, 8000 lets go.
constexpr int kPushed = 16384;   // half way
constexpr int kLetGo = 8192;     // a quarter

// Buttons without a key here give Key::Unknown, which handleEvent() drops.
Key buttonKey(int button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return Key::PadA;
        case SDL_CONTROLLER_BUTTON_B:
            return Key::PadB;
        case SDL_CONTROLLER_BUTTON_X:
            return Key::PadX;
        case SDL_CONTROLLER_BUTTON_Y:
            return Key::PadY;
        case SDL_CONTROLLER_BUTTON_BACK:
            return Key::PadBack;
        case SDL_CONTROLLER_BUTTON_START:
            return Key::PadStart;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return Key::PadLeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return Key::PadRightShoulder;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return Key::PadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return Key::PadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return Key::PadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return Key::PadRight;
        default:
            return Key::Unknown;
    }
}

}  // namespace

SdlGamepads::SdlGamepads() {
    // Remembered so that the destructor undoes only a start that succeeded.
    _started = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!_started) log("gamepads: no game controller support (%s); keys and touch only", SDL_GetError());
}

// Controllers are closed while their subsystem still runs. No releases are sent from here; an
// owner that wants them calls releaseAll() first.
SdlGamepads::~SdlGamepads() {
    for (auto& kv : _pads) SDL_GameControllerClose(kv.second.controller);
    if (_started) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// True means the event was of a controller kind, even if its pad is unknown or could not be
// opened.
bool SdlGamepads::handleEvent(const SDL_Event& event, const KeySink& sink) {
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED: {
            // For this event `which` is a device index; in the others it is the instance id. The
            // id is therefore read from the opened controller and used as the map's key.
            SDL_GameController* c = SDL_GameControllerOpen(event.cdevice.which);
            if (!c) {
                log("gamepads: cannot open controller %d (%s)", event.cdevice.which, SDL_GetError());
                return true;
            }
            const int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
            if (_pads.count(id)) {
                // SDL counts the opens of a device, so this drops only the extra one and the
                // stored handle stays valid.
                SDL_GameControllerClose(c);  // already open: SDL reports pads present at start
                return true;
            }
            _pads[id].controller = c;
            const char* name = SDL_GameControllerName(c);
            log("gamepads: %s connected", name ? name : "a controller");
            return true;
        }
        case SDL_CONTROLLERDEVICEREMOVED: {
            auto it = _pads.find(event.cdevice.which);
            if (it == _pads.end()) return true;
            // Has to come before the erase, which discards the list of held keys.
            releaseHeld(it->second, sink);
            SDL_GameControllerClose(it->second.controller);
            _pads.erase(it);
            log("gamepads: a controller was disconnected");
            return true;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            auto it = _pads.find(event.cbutton.which);
            const Key key = buttonKey(event.cbutton.button);
            if (it != _pads.end() && key != Key::Unknown) {
                set(it->second, key, event.type == SDL_CONTROLLERBUTTONDOWN, sink,
                    pulledOut(it->second));
            }
            return true;
        }
        case SDL_CONTROLLERAXISMOTION: {
            auto it = _pads.find(event.caxis.which);
            if (it != _pads.end()) {
                axis(it->second, event.caxis.axis, event.caxis.value, sink, pulledOut(it->second));
            }
            return true;
        }
        default:
            return false;
    }
}

bool SdlGamepads::pulledOut(const Pad& pad) {
    // SDL lets go of a pulled pad's buttons and recentres its sticks with events of their own,
    // queued before the removal; by the time they are read the pad is no longer attached.
    return !SDL_GameControllerGetAttached(pad.controller);
}

void SdlGamepads::releaseAll(const KeySink& sink) {
    for (auto& kv : _pads) releaseHeld(kv.second, sink);
}

// set() writes only to entries that already exist here, so the map does not change shape while it
// is walked. The entries stay, marked as up.
void SdlGamepads::releaseHeld(Pad& pad, const KeySink& sink) {
    // The player never let go of these: what they held down is taken back, not pressed.
    for (auto& held : pad.held) {
        if (held.second) set(pad, held.first, false, sink, true);
    }
}

void SdlGamepads::set(Pad& pad, Key key, bool down, const KeySink& sink, bool cancelled) {
    bool& held = pad.held[key];
    // A key not seen before starts as up, so a release without a press is dropped here, as are the
    // repeated values of a moving stick.
    if (held == down) return;
    // Recorded before the sink is called, and also when there is no sink, so the state keeps
    // following the pad.
    held = down;
    KeyEvent k;
    k.key = key;
    k.pressed = down;
    k.cancelled = cancelled;
    if (sink) sink(k);
}

// Each stick axis feeds two opposite keys, and both are checked on every event: 20000 on the X
// axis is -20000 for left, which lets go, and 20000 for right, which presses. As an int, the
// lowest value, -32768, can be negated without overflow.
void SdlGamepads::axis(Pad& pad, int axis, int value, const KeySink& sink, bool cancelled) {
    // One direction of an axis is pushed past half way, and let go below a quarter.
    auto direction = [&](Key key, int amount) {
        if (amount > kPushed) {
            set(pad, key, true, sink);
        } else if (amount < kLetGo) {
            set(pad, key, false, sink, cancelled);
        }
    };
    switch (axis) {
        case SDL_CONTROLLER_AXIS_LEFTX:
            direction(Key::PadStickLeft, -value);
            direction(Key::PadStickRight, value);
            break;
        case SDL_CONTROLLER_AXIS_LEFTY:  // positive is down
            direction(Key::PadStickUp, -value);
            direction(Key::PadStickDown, value);
            break;
        // Triggers rest at 0 and only go up, so one key is enough.
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
            direction(Key::PadLeftTrigger, value);
            break;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
            direction(Key::PadRightTrigger, value);
            break;
        // Axes without a case, such as the right stick's, send nothing.
        default:
            break;
    }
}

}  // namespace engine
