#include "app/SceneLinks.h"

#include "engine/base/Log.h"
#include "level/TZLevel.h"
#include "level/TZLevelGui.h"

// The title screen, the level and the shop are wired here as they become part of the game.

namespace scenelinks {

engine::Scene* titleScene() {
    engine::log("scene flow: the title screen is not part of this build yet");
    return nullptr;
}

engine::Scene* levelScene(int level) { return TZLevel::scene(level); }

engine::Scene* shopScene(const std::string& openedFrom) {
    engine::log("scene flow: the shop is not part of this build yet (opened from %s)",
                openedFrom.c_str());
    return nullptr;
}

void refreshLevelCoins() {
    if (TZLevel::_instance && TZLevel::_instance->gui) TZLevel::_instance->gui->updateCoins();
}

}  // namespace scenelinks
