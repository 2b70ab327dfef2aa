#include "GameInput.h"

namespace host {

GameInput::GameInput(const std::string& dataFolder)
    : _bindings(InputBindings::load(dataFolder)), _keys(_bindings), _focus(_bindings) {}

bool GameInput::onKey(const engine::KeyEvent& key) {
    if (key.pressed) return _focus.onKey(key) || _keys.onKey(key);
    // A key is let go wherever it went down: a walking key held into the pause screen and let
    // go there (where it moves the focus) must still lift the walking button's finger.
    const bool focus = _focus.onKey(key);
    const bool keys = _keys.onKey(key);
    return focus || keys;
}

void GameInput::afterFrame() {
    _keys.afterFrame();
    _focus.afterFrame();
}

}  // namespace host
