#include "app/TZLayerWithPreloader.h"

#include "app/TZLoadingScreen.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"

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
    const float here = TZLoadingScreen::dataProgress(dataNeeded());
    if (here >= 1.0f) {
        realInit();
        return;
    }
    if (loadingScreen) loadingScreen->showProgress(here);
    scheduleOnce([this](float) { realInitOnceDataHere(); }, TZLoadingScreen::kDataPollInterval, "data");
}

void TZLayerWithPreloader::realInit() {
    engine::Director::getInstance()->getTextureCache()->removeUnusedTextures();
}

void TZLayerWithPreloader::removeLoadingScreen() {
    if (!loadingScreen) return;
    loadingScreen->removeFromParentAndCleanup(true);
    loadingScreen = nullptr;
}
