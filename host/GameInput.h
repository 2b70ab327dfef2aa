#pragma once

#include <string>

#include "InputBindings.h"
#include "KeyboardControls.h"
#include "MenuFocus.h"
#include "engine/platform/KeyEvent.h"

namespace host {

// Every key and pad button a host receives, with the bindings of the player's controls file:
// in a menu they move the focus, in a level they press its buttons. A host gives it each key
// and calls afterFrame once per frame.
class GameInput {
public:
    // Reads controls.json from dataFolder (the folder of the saves).
    explicit GameInput(const std::string& dataFolder);

    // True when the key acted on the game; false leaves it to the host (Escape on a screen
    // without a level quits the desktop program).
    bool onKey(const engine::KeyEvent& key);
    void afterFrame();
    // Lets go of every held key (the window lost focus, the page was hidden).
    void releaseAll() { _keys.releaseAll(); }

    KeyboardControls& keys() { return _keys; }
    MenuFocus& focus() { return _focus; }

private:
    InputBindings _bindings;
    KeyboardControls _keys;
    MenuFocus _focus;
};

}  // namespace host
