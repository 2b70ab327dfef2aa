/*
 * Passes each request on to the scene class that answers it, so callers depend on these functions
 * alone.
 */
#include "app/SceneLinks.h"

#include "level/TZLevel.h"
#include "level/TZLevelGui.h"
#include "menus/TZShop.h"
#include "menus/TZTitleScreen.h"

namespace scenelinks {

engine::Scene* titleScene() {
    return TZTitleScreen::scene();
}

engine::Scene* levelScene(int level) {
    return TZLevel::scene(level);
}

engine::Scene* shopScene(const std::string& openedFrom) {
    return TZShop::scene(openedFrom);
}

void refreshCoins() {
    if (TZLevel::_instance) TZLevel::_instance->showCoins();
    // The shop's hud is tested apart, as an open shop may have none.
    if (TZShop::_instance && TZShop::_instance->hud) TZShop::_instance->hud->updateCoins();
}

}  // namespace scenelinks
