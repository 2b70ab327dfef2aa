#include "LevelJump.h"

#include <vector>

#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#if defined(GH_HAVE_GAME)
#include "app/TZAppSettings.h"
#include "data/TLLevelLoader.h"
#include "data/TZPlayerInfo.h"
#include "menus/TZTitleScreen.h"
#endif

namespace host {

void LevelJump::afterFrame() {
    if (done || level < 0) return;
#if defined(GH_HAVE_GAME)
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return;
    bool titleShown = false;
    for (engine::Node* child : scene->getChildren()) {
        if (dynamic_cast<TZTitleScreen*>(child)) titleShown = true;
    }
    if (!titleShown) return;
    done = true;
    std::vector<TZLevelInfo>& levels = TLLevelLoader::sharedLevels();
    if (levels.empty()) TLLevelLoader::loadInto(levels);
    if (levels.empty()) return;  // gotoLevel would only say why; the title stays
    TZPlayerInfo* player = TZPlayerInfo::instance();
    if (source == LevelSource::Address) {
        // "Continue" plays the reached level and a win opens the one after it, so any other
        // level would either skip the player ahead or take their progress back.
        const int reached = player->playableLevel(levels.size());
        if (level != reached) {
            engine::log("host: level %lld asked for, but level %d is the one reached; the title stays",
                        level, reached);
            return;
        }
        engine::log("host: starting level %d", reached);
        TZAppSettings::instance()->gotoLevel();
        return;
    }
    const long long last = static_cast<long long>(levels.size()) - 1;
    const int index = static_cast<int>(level > last ? last : level);
    if (index != level) engine::log("host: no level %lld; the last is %d", level, index);
    player->lastOpenedLevel(index);
    engine::log("host: starting level %d", index);
    TZAppSettings::instance()->gotoLevel();
#else
    done = true;
    engine::log("host: --level needs the game; ignored");
#endif
}

}  // namespace host
