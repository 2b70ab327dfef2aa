/*
 * Carries the game from launch to the title screen. scene() wraps the layer, init() prepares the
 * shared state and puts up the loading picture, and the first update() queues the step that leaves
 * this scene. Waiting for that update starts the delay only once frames are running.
 */
#include "app/TZAppInitLayer.h"

#include <stdlib.h>

#include "engine/platform/Platform.h"

#include "app/SceneLinks.h"
#include "app/TZAppSettings.h"
#include "app/TZLoadingScreen.h"
#include "data/TZPlayerInfo.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "sound/TZSoundManager.h"

engine::Scene* TZAppInitLayer::scene() {
    auto* scene = engine::Scene::create();
    auto* layer = new TZAppInitLayer();
    if (layer->init()) {
        layer->autorelease();
        scene->addChild(layer);
    } else {
        // The scene is returned without a layer, so the caller still gets something to run.
        delete layer;
    }
    return scene;
}

bool TZAppInitLayer::init() {
    if (!engine::Layer::init()) return false;
    // The game draws every random number from this generator; the seed is the time unless the
    // host fixed one.
    srand48(engine::startupRandomSeed());
    TZAppSettings::instance()->init();
    TZPlayerInfo::instance()->init();
    TZLoadingScreen::addLoadingPicture(this);
    scheduleUpdate();
    return true;
}

void TZAppInitLayer::update(float) {
    // One call is enough; otherwise each further frame would queue another switch to the title.
    unscheduleUpdate();
    runAction(engine::Sequence::create(engine::DelayTime::create(kTitleDelay),
                                       engine::CallFunc::create([] {
                                           TZSoundManager::instance()->preloadSoundsStart();
                                           // Without a title scene the loading picture stays up.
                                           if (engine::Scene* title = scenelinks::titleScene()) {
                                               engine::Director::getInstance()->replaceScene(title);
                                           }
                                       }),
                                       nullptr));
}
