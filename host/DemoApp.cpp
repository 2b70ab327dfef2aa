/*
 * Launch sets up the view, the asset path and a 60-per-second frame interval before it starts the
 * demo scene; going to the background stops the animation and returning starts it again.
 */
#include "DemoApp.h"

#include "DemoScene.h"
#include "engine/io/FileUtils.h"
#include "engine/platform/GLContextAttrs.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"

using namespace engine;

namespace host {

void DemoApp::initGLContextAttrs() {
    GLView::setGLContextAttrs(GLContextAttrs{8, 8, 8, 8, 24, 8});
}

bool DemoApp::applicationDidFinishLaunching() {
    Director* director = Director::getInstance();
    if (!director->getOpenGLView()) director->setOpenGLView(Application::createGLView("demo"));
    // This has to precede DemoScene::create(), whose setup already loads fonts and textures by
    // paths relative to this folder.
    FileUtils::getInstance()->addSearchPath("assets");
    director->setAnimationInterval(1.0 / 60);
    director->runWithScene(DemoScene::create());
    return true;
}

void DemoApp::applicationDidEnterBackground() {
    Director::getInstance()->stopAnimation();
}

void DemoApp::applicationWillEnterForeground() {
    Director::getInstance()->startAnimation();
}

}  // namespace host
