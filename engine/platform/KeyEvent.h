#pragma once

namespace engine {

// A key as the desktop host sees it, independent of the window system.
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
};

struct KeyEvent {
    Key key = Key::Unknown;
    char character = 0;  // 'a'..'z', '0'..'9' for Key::Character
    bool pressed = false;
    bool repeat = false;  // held down and auto-repeating
};

}  // namespace engine
