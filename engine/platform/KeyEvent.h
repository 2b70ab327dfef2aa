#pragma once

#include <string>

namespace engine {

// A key as the desktop host sees it, independent of the window system. A game controller's
// buttons are keys too, so whatever maps keys to the game maps the pad the same way.
enum class Key {
    Unknown,
    Left,
    Right,
    Up,
    Down,
    Space,
    Enter,
    Escape,
    Backspace,
    Tab,
    // Letters and digits carry their character in KeyEvent::character.
    Character,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    // A game controller, buttons named as on an Xbox-style pad (SDL's game-controller layout):
    // A below, B right, X left, Y above. The triggers and the left stick, pushed past half way,
    // act as buttons too.
    PadA,
    PadB,
    PadX,
    PadY,
    PadBack,
    PadStart,
    PadLeftShoulder,
    PadRightShoulder,
    PadLeftTrigger,
    PadRightTrigger,
    PadUp,
    PadDown,
    PadLeft,
    PadRight,
    PadStickUp,
    PadStickDown,
    PadStickLeft,
    PadStickRight,
};

struct KeyEvent {
    Key key = Key::Unknown;
    char character = 0;  // 'a'..'z', '0'..'9' for Key::Character
    bool pressed = false;
    bool repeat = false;  // held down and auto-repeating
    // Let go without the player letting go: its pad was pulled out or the window lost focus.
    // Such a release takes its press back instead of completing it.
    bool cancelled = false;
};

// The name a person writes for a key in a settings file: "Left", "Space", "Enter", "J", "7",
// "F1", "Pad A", "Pad Start", "Pad Stick Left", ... (letters in capitals, any case accepted).
std::string keyName(Key key, char character);
// The key of a name; false for a name no key has.
bool keyFromName(const std::string& name, Key& key, char& character);

}  // namespace engine
