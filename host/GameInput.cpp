#include "GameInput.h"

namespace host {

GameInput::GameInput(const std::string& dataFolder)
    : _bindings(InputBindings::load(dataFolder)), _keys(_bindings), _focus(_bindings) {}

bool GameInput::onKey(const engine::KeyEvent& key) {
    return _focus.onKey(key) || _keys.onKey(key);
}

void GameInput::afterFrame() {
    _keys.afterFrame();
    _focus.afterFrame();
}

}  // namespace host
