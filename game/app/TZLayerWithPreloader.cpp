/*
 * Delays a scene's building until it can run without a wait in the middle. A delayed action enters
 * realInitOnceDataHere(), which reschedules itself while a fade, and then missing data, holds it
 * back, and at last calls the virtual realInit(). _builtAfterFade carries the fact that a fade was
 * waited for over to removeLoadingScreen(), which then uncovers the content from black. The two
 * residency queries judge a zone by the first picture of its scenery, looked up in the texture
 * cache.
 */
#include "app/TZLayerWithPreloader.h"

#include "app/TZLoadingScreen.h"
#include "data/TLLevelLoader.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/Sequence.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"

bool TZLayerWithPreloader::init() {
    if (!TZScene::init()) return false;
    loadingScreen = TZLoadingScreen::create();
    if (loadingScreen) addChild(loadingScreen, kLoadingScreenZOrder);
    runAction(engine::Sequence::create(engine::DelayTime::create(kRealInitDelay),
                                       engine::CallFunc::create([this] { realInitOnceDataHere(); }),
                                       nullptr));
    return true;
}

void TZLayerWithPreloader::realInitOnceDataHere() {
    // Once the flag is set, buildsAfterFade() is not asked again, so an answer that changes during
    // the fade cannot end the wait early.
    if (engine::Director::getInstance()->isInTransition() && (_builtAfterFade || buildsAfterFade())) {
        _builtAfterFade = true;
        scheduleOnce([this](float) { realInitOnceDataHere(); }, 0.0f, "fade");
        return;
    }
    // Asking also starts the fetch of what is missing, so this must run even if nobody looks at
    // the number. An answer of 0.42 shows 42% and is asked for again 0.05 s later.
    const float here = TZLoadingScreen::dataProgress(dataNeeded());
    if (here >= 1.0f) {
        realInit();
        return;
    }
    if (loadingScreen) loadingScreen->showProgress(here);
    scheduleOnce([this](float) { realInitOnceDataHere(); }, TZLoadingScreen::kDataPollInterval, "data");
}

void TZLayerWithPreloader::realInit() {
    // Subclasses call this before they build, so the old scene's textures can go before new ones
    // are decoded. While a fade still runs, the leaving scene keeps its own in use and they stay.
    engine::Director::getInstance()->getTextureCache()->removeUnusedTextures();
}

bool TZLayerWithPreloader::sceneryResident(int levelIndex) {
    const std::vector<std::string> files = TZLoadingScreen::sceneryOf(levelIndex);
    // The first is the zone's backdrop: every zone has its own.
    return !files.empty() &&
           engine::Director::getInstance()->getTextureCache()->getTextureForKey(files[0]) != nullptr;
}

bool TZLayerWithPreloader::otherSceneryResident(int levelIndex) {
    // Reading the scenery loads the catalogue when it is not yet.
    const std::vector<std::string> own = TZLoadingScreen::sceneryOf(levelIndex);
    engine::TextureCache* cache = engine::Director::getInstance()->getTextureCache();
    const int count = static_cast<int>(TLLevelLoader::sharedLevels().size());
    for (int level = 0; level < count; ++level) {
        const std::vector<std::string> files = TZLoadingScreen::sceneryOf(level);
        // Levels of the same zone share their first picture and are passed over. For an index
        // outside the catalogue own is empty, so nothing is passed over and any cached backdrop
        // counts.
        if (files.empty() || (!own.empty() && files[0] == own[0])) continue;
        if (cache->getTextureForKey(files[0]) != nullptr) return true;
    }
    return false;
}

void TZLayerWithPreloader::removeLoadingScreen() {
    // A second call ends here, so it cannot add a second cover.
    if (!loadingScreen) return;
    loadingScreen->removeFromParentAndCleanup(true);
    loadingScreen = nullptr;
    if (!_builtAfterFade) return;
    // The fade into this scene ended on the loading screen: the content comes in from black.
    engine::Node* cover = makeModalCover();
    // Takes the loading screen's place in the order, above the content, and holds back touches
    // until it removes itself after 0.25 s.
    addChild(cover, kLoadingScreenZOrder);
    cover->runAction(engine::Sequence::create(engine::FadeOut::create(kFadeInAfterWait),
                                              engine::RemoveSelf::create(), nullptr));
}

engine::Node* TZLayerWithPreloader::makeCover() {
    engine::Sprite* cover = engine::Sprite::create("textures/pixel.png");
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    cover->setColor(engine::Color3B(0, 0, 0));
    const engine::Size size = cover->getContentSize();
    if (size.width > 0 && size.height > 0) {
        // Stretches the picture to the window: a 1x1 picture in a 1280x720 window gets the scales
        // 1280 and 720.
        cover->setScale(win.width / size.width, win.height / size.height);
    }
    cover->setAnchorPoint(engine::Vec2(0, 0));
    cover->setPosition(0, 0);
    return cover;
}

engine::Node* TZLayerWithPreloader::makeModalCover() {
    engine::Node* cover = makeCover();
    // Opaque and modal: every touch that begins anywhere on it stops here, so what is under it
    // hears nothing; buttons drawn above it are asked first.
    auto* blocker = engine::EventListenerTouchOneByOne::create();
    blocker->setSwallowTouches(true);
    blocker->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        blocker, cover);
    return cover;
}
