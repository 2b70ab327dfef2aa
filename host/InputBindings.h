#pragma once

#include <string>
#include <vector>

#include "engine/platform/KeyEvent.h"

namespace host {

// Which keys and pad buttons do what. Defaults:
//
//   action       keys            pad
//   walk_left    Left, A         Pad Left, Pad Stick Left
//   walk_right   Right, D        Pad Right, Pad Stick Right
//   punch        J               Pad X
//   kick         K               Pad A
//   rage         Space           Pad Right Shoulder, Pad Left Shoulder
//   pause        Escape          Pad Start
//   menu_up      Up, W           Pad Up, Pad Stick Up
//   menu_down    Down, S         Pad Down, Pad Stick Down
//   menu_left    Left, A         Pad Left, Pad Stick Left
//   menu_right   Right, D        Pad Right, Pad Stick Right
//   menu_select  Enter, Space    Pad A
//
// The level's actions play the level; the menu actions move a focus between the buttons of
// the title, the shop and the level's overlays. A file (controls.json beside the saves) may
// give any action a list of its own: {"punch": ["J", "Pad Y"], "kick": ["K", "Pad B"]}; the
// actions it leaves out keep their defaults.
class InputBindings {
public:
    enum Action {
        WalkLeft,
        WalkRight,
        Punch,
        Kick,
        Rage,
        Pause,
        MenuUp,
        MenuDown,
        MenuLeft,
        MenuRight,
        MenuSelect,
        ActionCount
    };
    struct Binding {
        engine::Key key;
        char character;  // for letters and digits
        bool matches(const engine::KeyEvent& e) const {
            return key == e.key && (key != engine::Key::Character || character == e.character);
        }
    };

    static constexpr const char* kFileName = "controls.json";

    static InputBindings defaults();
    // The bindings of a settings file's text. A file that is not a JSON object, an unknown
    // action or an action's list that is not a list of known key names gets one log line
    // naming it (source says which file) and leaves the defaults in its place. A key given to
    // two of the level's actions, or two of the menus', also gets a line naming the key and
    // both actions; the first of them keeps it.
    static InputBindings fromText(const std::string& text, const std::string& source);
    // controls.json in folder, or the defaults (silently) when there is none; one log line and
    // the defaults when it is not a regular file or is over engine::kSmallFileCap.
    static InputBindings load(const std::string& folder);

    static const char* actionName(Action action);
    const std::vector<Binding>& keysFor(Action action) const { return _keys[action]; }
    bool triggers(Action action, const engine::KeyEvent& key) const;

private:
    // One log line for each key that two of the level's actions (or two of the menus') share.
    void reportSharedKeys(const std::string& source) const;

    std::vector<Binding> _keys[ActionCount];
};

}  // namespace host
