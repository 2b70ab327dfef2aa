/*
 * Launches the game application inside the test harness and checks what it leaves in the engine:
 * context attributes, search paths, view, frame interval and first scene. The order of start-up is
 * read from the log, by comparing where two known lines appear. Later tests step the director by
 * hand to see that the background stops time and that the title's textures are released. View
 * factories installed by a test are removed in TearDown, before the engine fixture is taken down.
 */
#include "app/GameApplication.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/TZAppInitLayer.h"
#include "engine/backends/headless/NullGLView.h"
#include "engine/io/FileUtils.h"
#include "engine/io/UserDefault.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Scene.h"
#include "sound/TZSoundManager.h"
#include "tests/support/TestHarness.h"
#include "tests/support/platform/RecordedPlatform.h"

namespace {

class GameApplicationTest : public ghtest::EngineTest {
protected:
    void SetUp() override {
        ghtest::EngineTest::SetUp();
        ghtest::recordedAudio();
    }
    void TearDown() override {
        // The factories capture locals of the test body by reference. Those are gone by now, so no
        // later launch may call them.
        engine::Application::setViewFactory(nullptr);
        ghtest::EngineTest::TearDown();
    }
    // Gives the index of the first line containing the text, or the number of lines when there is
    // none. Callers must rule out that second result before comparing positions.
    size_t logIndex(const std::string& part) {
        const auto& lines = harness().logLines();
        for (size_t i = 0; i < lines.size(); ++i) {
            if (lines[i].find(part) != std::string::npos) return i;
        }
        return lines.size();
    }
    // The tests run from left to right: the child count is checked before at(0) is used, and a
    // missing scene gives false.
    static bool runsTheFirstScene() {
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        return scene && scene->getChildrenCount() == 1 &&
               dynamic_cast<TZAppInitLayer*>(scene->getChildren().at(0)) != nullptr;
    }
    GameApplication app;
};

TEST_F(GameApplicationTest, AsksForRgba8888Depth24Stencil8) {
    // All six starting values differ from the expected ones, so an attribute the application
    // forgot to set would show.
    engine::GLView::setGLContextAttrs(engine::GLContextAttrs{5, 6, 5, 0, 16, 0});
    app.initGLContextAttrs();
    const engine::GLContextAttrs attrs = engine::GLView::getGLContextAttrs();
    EXPECT_EQ(attrs.redBits, 8);
    EXPECT_EQ(attrs.greenBits, 8);
    EXPECT_EQ(attrs.blueBits, 8);
    EXPECT_EQ(attrs.alphaBits, 8);
    EXPECT_EQ(attrs.depthBits, 24);
    EXPECT_EQ(attrs.stencilBits, 8);
}

TEST_F(GameApplicationTest, LaunchStartsTheServicesBeforeTheFirstScene) {
    // A damaged tier makes the first scene's progress load write a line of its own.
    engine::UserDefault::getInstance()->setIntegerForKey("upgrade0", 9);
    engine::UserDefault::getInstance()->flush();
    auto* files = engine::FileUtils::getInstance();
    // Copied before the launch, because the launch adds to the list and the test needs the earlier
    // state.
    const std::vector<std::string> configured = files->getSearchPaths();
    ASSERT_FALSE(configured.empty());
    engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    int viewsMade = 0;
    engine::Application::setViewFactory([&viewsMade](const std::string&) {
        ++viewsMade;
        return engine::NullGLView::create();
    });

    EXPECT_TRUE(app.applicationDidFinishLaunching());

    const size_t servicesUp = logIndex("SWLevelUp: All levels are force opened.");
    const size_t firstScene = logIndex("stored upgrade0 9 is out of range");
    ASSERT_LT(servicesUp, harness().logLines().size());
    // Without this check a missing scene line would pass the order test, since its index would be
    // the line count, which is larger than any real index.
    ASSERT_LT(firstScene, harness().logLines().size());
    EXPECT_LT(servicesUp, firstScene);
    EXPECT_TRUE(runsTheFirstScene());

    std::vector<std::string> expected = configured;
    expected.push_back("assets/");
    EXPECT_EQ(files->getSearchPaths(), expected) << "assets comes after what was there";

    auto* director = engine::Director::getInstance();
    EXPECT_EQ(director->getOpenGLView(), view) << "the view that exists is kept";
    EXPECT_EQ(viewsMade, 0);
    EXPECT_FALSE(director->isDisplayStats());
    EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 1.0 / 60.0);
}

TEST_F(GameApplicationTest, LaunchWithoutAViewCreatesOne) {
    std::vector<std::string> titles;
    // Recording each title checks two things at once: the factory is called exactly once, and with
    // the application's view name.
    engine::Application::setViewFactory([&titles](const std::string& title) {
        titles.push_back(title);
        return engine::NullGLView::create();
    });
    // Takes away the existing view, so the launch has to ask the factory for one.
    engine::Director::getInstance()->setOpenGLView(nullptr);

    EXPECT_TRUE(app.applicationDidFinishLaunching());
    EXPECT_EQ(titles, std::vector<std::string>{GameApplication::kViewName});
    EXPECT_NE(engine::Director::getInstance()->getOpenGLView(), nullptr);
    EXPECT_TRUE(runsTheFirstScene());
}

TEST_F(GameApplicationTest, BackgroundStopsTheFrameLoopAndForegroundRestartsIt) {
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    auto* director = engine::Director::getInstance();
    engine::Scene* scene = director->getRunningScene();
    step(1);

    app.applicationDidEnterBackground();
    EXPECT_TRUE(director->isAnimationPaused());
    // 120 steps in the background must not preload the sounds, while 18 steps after the return are
    // enough. The difference shows that the pause held them back, and not a lack of steps.
    step(120);
    EXPECT_FALSE(TZSoundManager::instance()->preloaded) << "no time passes in the background";
    EXPECT_EQ(director->getRunningScene(), scene);

    app.applicationWillEnterForeground();
    EXPECT_FALSE(director->isAnimationPaused());
    step(18);
    EXPECT_TRUE(TZSoundManager::instance()->preloaded);
}

TEST_F(GameApplicationTest, TheTitlesFiguresLetTheirPicturesGoWhenTheTitleHasGone) {
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    auto* director = engine::Director::getInstance();
    engine::TextureCache* cache = director->getTextureCache();
    const char* page = "animations/vavez_title.png";
    // The title is not the first scene, so the test steps until its page is in the cache and gives
    // up after 600 steps.
    for (int i = 0; i < 600 && !cache->getTextureForKey(page); ++i) step(1);
    ASSERT_NE(cache->getTextureForKey(page), nullptr) << "the title shows its hero";

    director->replaceScene(engine::Scene::create());
    // A few steps let the director switch to the empty scene and let go of the old one before the
    // cache is checked.
    step(3);
    // The parsed skeleton kept its page alive for the rest of the run, for no scene.
    EXPECT_EQ(cache->getTextureForKey(page), nullptr);
    EXPECT_EQ(cache->getTextureForKey("animations/zombie_title.png"), nullptr);
}

}  // namespace
