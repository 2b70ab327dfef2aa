/*
 * Holds the shared settings and turns a wish to play into a running level. Each switch setter
 * updates the field, stores and flushes the value, and only then acts on the sound manager, so the
 * choice is already kept when the sound changes. Both gotoLevel forms end in the one taking an
 * index, which reports the level, fills the catalogues, limits the index and hands the Director a
 * fade.
 */
#include "app/TZAppSettings.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "app/SceneLinks.h"
#include "data/TLLevelLoader.h"
#include "data/TZEnemyDataLoader.h"
#include "data/TZPlayerInfo.h"
#include "engine/io/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/scene/TransitionFade.h"
#include "sk/SWLevelUp.h"
#include "sound/TZSoundManager.h"

namespace {
constexpr const char* kSoundEnabled = "soundEnabled";
constexpr const char* kMusicEnabled = "musicEnabled";
}  // namespace

TZAppSettings* TZAppSettings::instance() {
    static TZAppSettings* settings = new TZAppSettings();
    return settings;
}

void TZAppSettings::init() {
    recalcVisibleSize();
    scale = 1.0f;
    auto* store = engine::UserDefault::getInstance();
    // Going through the setters writes the defaults back on a first run and also applies them:
    // with music on, playMusic is called from here.
    setSoundEnabled(store->getBoolForKey(kSoundEnabled, true));
    setMusicEnabled(store->getBoolForKey(kMusicEnabled, true));
}

void TZAppSettings::recalcVisibleSize() {
    visibleSize = engine::Director::getInstance()->getVisibleSize();
}

float TZAppSettings::layoutScale() const {
    if (visibleSize.width <= 0 || visibleSize.height <= 0) return 1.0f;
    // The smaller ratio makes the whole design fit: a 1024 x 768 window gives min(0.8, 1.067) =
    // 0.8.
    return std::min(visibleSize.width / kDesignWidth, visibleSize.height / kDesignHeight);
}

void TZAppSettings::setSoundEnabled(bool on) {
    soundEnabled = on;
    auto* store = engine::UserDefault::getInstance();
    store->setBoolForKey(kSoundEnabled, on);
    store->flush();
    if (!soundEnabled) TZSoundManager::instance()->stopAllSounds();
}

void TZAppSettings::setMusicEnabled(bool on) {
    musicEnabled = on;
    auto* store = engine::UserDefault::getInstance();
    store->setBoolForKey(kMusicEnabled, on);
    store->flush();
    auto* sound = TZSoundManager::instance();
    if (!musicEnabled) {
        sound->stopMusic(false);
    } else {
        sound->playMusic(sound->currentMusic);
    }
}

void TZAppSettings::gotoLevel() {
    gotoLevel(TZPlayerInfo::instance()->lastOpenedLevel());
}

void TZAppSettings::gotoLevel(int wanted) {
    TZPlayerInfo* player = TZPlayerInfo::instance();
    const int reached = player->lastOpenedLevel();
    // The service hears of the level played. A negative value from a damaged store becomes an
    // index it refuses.
    const int reported = wanted >= 0 && wanted < reached ? wanted : reached;
    sk::SWLevelUp::shared()->onLevelStarted(static_cast<unsigned int>(reported));
    std::vector<TZLevelInfo>& levels = TLLevelLoader::sharedLevels();
    // The list is shared and filled in place, so later calls find it loaded; one that stayed empty
    // is tried again.
    if (levels.empty()) TLLevelLoader::loadInto(levels);
    TZEnemyDataLoader::shared()->load();
    if (levels.empty()) {
        std::printf("couldn't load levels info\n");
        std::fflush(stdout);
        return;
    }
    // A level not reached yet cannot be played; the reached one is played instead.
    const int playable = player->playableLevel(levels.size());
    // With playable 3, a wanted 1 stays 1, while 7 or -1 becomes 3.
    const int level = wanted >= 0 && wanted < playable ? wanted : playable;
    engine::Scene* scene = scenelinks::levelScene(level);
    if (!scene) return;
    engine::Director::getInstance()->replaceScene(engine::TransitionFade::create(0.5f, scene));
}
