/*
 * Translates keys to settings-file names and back. Both directions share the kNames table, so a
 * name produced from it reads back as the same key. Letters and digits bypass the table and are
 * handled by their character.
 */
#include "engine/platform/KeyEvent.h"

#include <cctype>

namespace engine {

namespace {

struct Named {
    Key key;
    const char* name;
};

// Every key but letters and digits, which are named by their character.
const Named kNames[] = {
    {Key::Left, "Left"},
    {Key::Right, "Right"},
    {Key::Up, "Up"},
    {Key::Down, "Down"},
    {Key::Space, "Space"},
    {Key::Enter, "Enter"},
    {Key::Escape, "Escape"},
    {Key::Backspace, "Backspace"},
    {Key::Tab, "Tab"},
    {Key::F1, "F1"},
    {Key::F2, "F2"},
    {Key::F3, "F3"},
    {Key::F4, "F4"},
    {Key::F5, "F5"},
    {Key::F6, "F6"},
    {Key::F7, "F7"},
    {Key::F8, "F8"},
    {Key::F9, "F9"},
    {Key::F10, "F10"},
    {Key::F11, "F11"},
    {Key::F12, "F12"},
    {Key::PadA, "Pad A"},
    {Key::PadB, "Pad B"},
    {Key::PadX, "Pad X"},
    {Key::PadY, "Pad Y"},
    {Key::PadBack, "Pad Back"},
    {Key::PadStart, "Pad Start"},
    {Key::PadLeftShoulder, "Pad Left Shoulder"},
    {Key::PadRightShoulder, "Pad Right Shoulder"},
    {Key::PadLeftTrigger, "Pad Left Trigger"},
    {Key::PadRightTrigger, "Pad Right Trigger"},
    {Key::PadUp, "Pad Up"},
    {Key::PadDown, "Pad Down"},
    {Key::PadLeft, "Pad Left"},
    {Key::PadRight, "Pad Right"},
    {Key::PadStickUp, "Pad Stick Up"},
    {Key::PadStickDown, "Pad Stick Down"},
    {Key::PadStickLeft, "Pad Stick Left"},
    {Key::PadStickRight, "Pad Stick Right"},
};

// Both strings must end together: "pad" against "Pad A" stops at index 3 with a space still left
// in b, so it is no match.
bool sameIgnoringCase(const std::string& a, const char* b) {
    size_t i = 0;
    for (; i < a.size() && b[i]; ++i) {
        // The unsigned char casts matter because tolower is undefined for negative char values.
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return i == a.size() && !b[i];
}

}  // namespace

std::string keyName(Key key, char character) {
    if (key == Key::Character) {
        return std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(character))));
    }
    for (const Named& n : kNames) {
        if (n.key == key) return n.name;
    }
    // Key::Unknown has no table entry, so it ends here, and keyFromName does not accept "Unknown"
    // back.
    return "Unknown";
}

bool keyFromName(const std::string& name, Key& key, char& character) {
    // No table name is one character long, so this test cannot hide one. "J" and "j" both give
    // 'j', which keyName turns back into "J".
    if (name.size() == 1 && std::isalnum(static_cast<unsigned char>(name[0]))) {
        key = Key::Character;
        character = static_cast<char>(std::tolower(static_cast<unsigned char>(name[0])));
        return true;
    }
    for (const Named& n : kNames) {
        if (sameIgnoringCase(name, n.name)) {
            key = n.key;
            character = 0;
            return true;
        }
    }
    // On failure key and character keep the values the caller passed in.
    return false;
}

}  // namespace engine
