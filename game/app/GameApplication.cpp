#include "app/GameApplication.h"

#include "app/GameMetadata.h"
#include "app/TZAppInitLayer.h"
#include "app/TZDamagedFilesScreen.h"
#include "app/TZGameFiles.h"
#include "engine/io/FileUtils.h"
#include "engine/platform/GLContextAttrs.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "skeletal/SkeletonCache.h"

void GameApplication::initGLContextAttrs() {
    engine::GLContextAttrs attrs;
    attrs.redBits = 8;
    attrs.greenBits = 8;
    attrs.blueBits = 8;
    attrs.alphaBits = 8;
    attrs.depthBits = 24;
    attrs.stencilBits = 8;
    engine::GLView::setGLContextAttrs(attrs);
}

bool GameApplication::applicationDidFinishLaunching() {
    gamemetadata::initSkServices();
    gamemetadata::initSkAds();

    engine::Director* director = engine::Director::getInstance();
    // A view that survived a restart of the native side is reused as it is.
    if (!director->getOpenGLView()) {
        director->setOpenGLView(engine::Application::createGLView(kViewName));
    }
    // Appended, so folders a host configured earlier win over the bundled assets.
    engine::FileUtils::getInstance()->addSearchPath("assets");
    director->setDisplayStats(false);
    director->setAnimationInterval(1.0 / 60.0);
    // A skeleton no scene shows any more (the title's figures once a level runs) lets its
    // page go when the scene's other pictures go.
    director->getTextureCache()->setHolderSweep(
        [] { skeletal::SkeletonCache::getInstance()->removeUnused(); });
    // Before any scene: a level built on a damaged file could not be won.
    TZGameFiles::watch();
    if (const TZGameFiles::Fault fault = TZGameFiles::check()) {
        director->runWithScene(TZDamagedFilesScreen::scene(fault));
        return true;
    }
    director->runWithScene(TZAppInitLayer::scene());
    return true;
}

void GameApplication::applicationDidEnterBackground() {
    engine::Director::getInstance()->stopAnimation();
}

void GameApplication::applicationWillEnterForeground() {
    engine::Director::getInstance()->startAnimation();
}
