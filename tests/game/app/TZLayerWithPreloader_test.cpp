#include "app/TZLayerWithPreloader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/TZAppSettings.h"
#include "app/TZLoadingScreen.h"
#include "data/TLLevelLoader.h"
#include "engine/base/Types.h"
#include "engine/io/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/support/TestHarness.h"

namespace {

// Counts realInit calls and notes how much frame time had passed at the first one.
class ProbeLayer : public TZLayerWithPreloader {
public:
    static ProbeLayer* create() {
        auto* layer = new ProbeLayer();
        if (!layer->init()) {
            delete layer;
            return nullptr;
        }
        layer->autorelease();
        return layer;
    }
    bool init() override {
        if (!TZLayerWithPreloader::init()) return false;
        scheduleUpdate();
        return true;
    }
    void update(float dt) override { elapsed += dt; }
    void realInit() override {
        TZLayerWithPreloader::realInit();
        if (++realInits == 1) elapsedAtRealInit = elapsed;
    }
    std::vector<std::string> dataNeeded() const override { return needs; }

    std::vector<std::string> needs;
    int realInits = 0;
    double elapsed = 0;
    // Stays at -1 until realInit runs, so a missing call cannot pass the lower bound of 0.1.
    double elapsedAtRealInit = -1;
};

class TZLayerWithPreloaderTest : public ghtest::EngineTest {
protected:
    void TearDown() override {
        TZLoadingScreen::setDataProgress(nullptr);
        TZLoadingScreen::setDataTrouble(nullptr);
        ghtest::EngineTest::TearDown();
    }

    // The scene keeps the layer alive, so the returned pointer is good only until the director
    // drops that scene.
    ProbeLayer* run() {
        auto* scene = engine::Scene::create();
        auto* layer = ProbeLayer::create();
        scene->addChild(layer);
        engine::Director::getInstance()->runWithScene(scene);
        return layer;
    }
};

// realInit comes on the first frame by which a full 0.1 s of frame time has passed since the
// layer started, whatever the frame step, and never again.
TEST_F(TZLayerWithPreloaderTest, RealInitRunsOnceAFullTenthOfASecondAfterInit) {
    // At 1/60 s, five frames give 0.083 s and the sixth completes 0.1. At 0.03 s, three give 0.09
    // and the fourth 0.12. At 0.05 s the second frame lands on 0.1, and a 0.25 s frame is enough
    // alone.
    const struct {
        float dt;
        int framesBefore;  // frames that end before 0.1 s is complete
    } cases[] = {{1.0f / 60.0f, 5}, {0.03f, 3}, {0.05f, 1}, {0.25f, 0}};
    for (const auto& c : cases) {
        ProbeLayer* layer = run();
        EXPECT_EQ(layer->realInits, 0) << "init itself builds nothing";
        step(c.framesBefore, c.dt);
        EXPECT_EQ(layer->realInits, 0) << "dt " << c.dt;
        step(1, c.dt);
        EXPECT_EQ(layer->realInits, 1) << "dt " << c.dt;
        // Together the two bounds say that this frame, and not the one before, completed the wait:
        // for 0.03 s, 0.12 is enough and 0.12 - 0.03 = 0.09 is not. The 1e-6 absorbs float
        // rounding. The sum includes the current frame only if update runs before realInit.
        EXPECT_GE(layer->elapsedAtRealInit, 0.1 - 1e-6) << "dt " << c.dt;
        EXPECT_LT(layer->elapsedAtRealInit - c.dt, 0.1 - 1e-6) << "dt " << c.dt;
        step(120, c.dt);
        EXPECT_EQ(layer->realInits, 1) << "dt " << c.dt;
        engine::Director::getInstance()->reset();
    }
}

TEST_F(TZLayerWithPreloaderTest, TheLoadingScreenCoversTheLayerUntilRemoved) {
    ProbeLayer* layer = run();
    ASSERT_NE(layer->loadingScreen, nullptr);
    EXPECT_EQ(layer->loadingScreen->getParent(), layer);
    EXPECT_EQ(layer->loadingScreen->getLocalZOrder(), TZLayerWithPreloader::kLoadingScreenZOrder);
    layer->removeLoadingScreen();
    // Removal has to clear the pointer as well as detach the child, since the pointer is how a
    // second call can tell that nothing is left.
    EXPECT_EQ(layer->loadingScreen, nullptr);
    EXPECT_EQ(layer->getChildrenCount(), 0u);
    layer->removeLoadingScreen();  // harmless when already gone
}

TEST_F(TZLayerWithPreloaderTest, RealInitDropsTexturesNothingUses) {
    auto* cache = engine::Director::getInstance()->getTextureCache();
    ASSERT_NE(cache->addImage("textures/pixel.png"), nullptr);
    // Counted after the pixel picture is cached, so the loading screen adds nothing new and the
    // background loaded below is the one extra entry that realInit has to drop.
    const size_t before = cache->size();
    ProbeLayer* layer = run();  // its loading screen holds the pixel picture
    ASSERT_NE(cache->addImage("textures/levels/1/bg.png"), nullptr);
    step(6);
    ASSERT_EQ(layer->realInits, 1);
    EXPECT_EQ(cache->size(), before);
    EXPECT_NE(cache->getTextureForKey("textures/pixel.png"), nullptr);
    EXPECT_EQ(cache->getTextureForKey("textures/levels/1/bg.png"), nullptr);
}

TEST_F(TZLayerWithPreloaderTest, LoadingPictureIsABlackScreenWithACentredWhiteLabel) {
    for (const engine::Size& frame : {engine::Size(1280, 720), engine::Size(800, 1200)}) {
        harness().view()->setFrameSize(frame);
        TZLoadingScreen* screen = TZLoadingScreen::create();
        ASSERT_NE(screen, nullptr);
        ASSERT_EQ(screen->getChildrenCount(), 2u);
        auto* cover = dynamic_cast<engine::Sprite*>(screen->getChildren().at(0));
        auto* label = dynamic_cast<engine::Label*>(screen->getChildren().at(1));
        ASSERT_NE(cover, nullptr);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(cover->getColor(), engine::Color3B::BLACK);
        const engine::Rect box = cover->getBoundingBox();
        // The bounding box includes scale and anchor, so it shows the area really covered; the
        // tolerance allows for rounding when a picture is scaled to the frame.
        EXPECT_NEAR(box.getMinX(), 0, 0.01);
        EXPECT_NEAR(box.getMinY(), 0, 0.01);
        EXPECT_NEAR(box.getMaxX(), frame.width, 0.01);
        EXPECT_NEAR(box.getMaxY(), frame.height, 0.01);
        EXPECT_EQ(label->getString(), "Loading...");
        EXPECT_EQ(label->getFontFile(), TZAppSettings::instance()->fontName);
        EXPECT_EQ(label->getTTFSize(), 32.0f);
        EXPECT_EQ(label->getColor(), engine::Color3B::WHITE);
        EXPECT_EQ(label->getPosition(), engine::Vec2(frame.width / 2, frame.height / 2));
    }
}

TEST_F(TZLayerWithPreloaderTest, AMissingCoverPictureStillLeavesTheLabelCentred) {
    // The writable folder becomes the only search path, so the cover picture cannot be found. The
    // label is still the second child, and its place comes from the view: half of 1280 by 720.
    engine::FileUtils::getInstance()->setSearchPaths({harness().writablePath()});
    TZLoadingScreen* screen = TZLoadingScreen::create();
    ASSERT_NE(screen, nullptr);
    auto* label = dynamic_cast<engine::Label*>(screen->getChildren().at(1));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getPosition(), engine::Vec2(640, 360));
}

// Files still on their way hold realInit back, with their progress on the loading screen,
// until the host says all are here; an odd answer from the host waits rather than skips.
TEST_F(TZLayerWithPreloaderTest, RealInitWaitsForTheFilesItNeedsWithTheirProgress) {
    float here = 0.4f;
    std::vector<std::string> asked;
    TZLoadingScreen::setDataProgress([&](const std::vector<std::string>& files, bool fetch) {
        EXPECT_TRUE(fetch) << "a screen that waits has its files fetched first";
        asked = files;
        return here;
    });
    auto* scene = engine::Scene::create();
    auto* layer = ProbeLayer::create();
    layer->needs = {"textures/levels/2/bg.png", "textures/levels/2/road.png"};
    scene->addChild(layer);
    engine::Director::getInstance()->runWithScene(scene);
    auto label = [&] {
        return dynamic_cast<engine::Label*>(layer->loadingScreen->getChildren().at(1))->getString();
    };
    step(30);
    EXPECT_EQ(layer->realInits, 0);
    EXPECT_EQ(asked, layer->needs);
    EXPECT_EQ(label(), "Loading... 40%");
    for (const float odd : {std::nanf(""), -3.0f}) {
        here = odd;
        step(10);
        EXPECT_EQ(layer->realInits, 0) << odd;
        EXPECT_EQ(label(), "Loading... 0%") << odd;
    }
    // The network gone: said under the progress until bytes come again.
    bool trouble = true;
    TZLoadingScreen::setDataTrouble([&] { return trouble; });
    here = 0.4f;
    step(10);
    EXPECT_EQ(label(), "Loading... 40%\nWaiting for the network...");
    trouble = false;
    here = 0.999f;
    step(10);
    EXPECT_EQ(label(), "Loading... 99%") << "never 100 % before it is all here";
    here = 1.0f;
    step(4);
    EXPECT_EQ(layer->realInits, 1);
    step(30);
    EXPECT_EQ(layer->realInits, 1);
}

// A layer that needs nothing, or a host that sets no source, is built on the frame it always was.
TEST_F(TZLayerWithPreloaderTest, WithNothingToWaitForRealInitComesAtOnce) {
    int calls = 0;
    TZLoadingScreen::setDataProgress([&](const std::vector<std::string>&, bool) { return ++calls, 0.0f; });
    ProbeLayer* layer = run();
    step(6);
    EXPECT_EQ(layer->realInits, 1);
    EXPECT_EQ(calls, 0) << "an empty list is never asked about";
}

// The files the screens wait for are the game's own: a renamed one would be waited for in vain
// (or not at all) in the browser.
TEST_F(TZLayerWithPreloaderTest, TheFilesScreensWaitForExistForEveryLevel) {
    TZLoadingScreen::sceneryOf(0);  // fills the shared catalogue
    const size_t levels = TLLevelLoader::sharedLevels().size();
    ASSERT_GT(levels, 0u);
    for (int level = 0; level < static_cast<int>(levels); ++level) {
        const std::vector<std::string> files = TZLoadingScreen::playDataOf(level);
        EXPECT_GT(files.size(), TZLoadingScreen::sceneryOf(level).size());
        for (const std::string& file : files) {
            EXPECT_TRUE(engine::FileUtils::getInstance()->isFileExist(file)) << level << " " << file;
        }
    }
    EXPECT_TRUE(TZLoadingScreen::sceneryOf(-1).empty());
    EXPECT_TRUE(TZLoadingScreen::sceneryOf(static_cast<int>(levels)).empty());
}

// A screen that builds itself at once (the level map) comes after a loading screen that waits
// for its files, or at once when they are here.
TEST_F(TZLayerWithPreloaderTest, ASceneOnceItsFilesAreHereWaitsBehindALoadingScreen) {
    engine::Scene* made = nullptr;
    auto make = [&made] { return made = engine::Scene::create(); };
    const std::vector<std::string> files = {"textures/gui/shop/lock.png"};
    EXPECT_EQ(TZLoadingScreen::sceneOnceHere(files, make), made) << "no host: at once";

    float here = 0.25f;
    TZLoadingScreen::setDataProgress([&](const std::vector<std::string>&, bool) { return here; });
    made = nullptr;
    engine::Scene* waiting = TZLoadingScreen::sceneOnceHere(files, make);
    ASSERT_EQ(made, nullptr);
    engine::Director::getInstance()->runWithScene(waiting);
    auto* screen = dynamic_cast<TZLoadingScreen*>(waiting->getChildren().at(0));
    ASSERT_NE(screen, nullptr);
    step(10);
    EXPECT_EQ(dynamic_cast<engine::Label*>(screen->getChildren().at(1))->getString(), "Loading... 25%");
    EXPECT_EQ(made, nullptr);
    here = 1.0f;
    step(6);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), made);
}

}  // namespace
