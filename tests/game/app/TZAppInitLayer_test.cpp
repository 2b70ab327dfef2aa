/*
 * Checks the game's first scene: creating it seeds the random numbers and loads the stored
 * settings and progress, and running it preloads the sounds and then moves on to the title. The
 * tests fill the store or set the seed before calling scene(), because the work happens inside
 * that call, and then step frames to follow the timing.
 */
#include "app/TZAppInitLayer.h"

#include <gtest/gtest.h>

#include "engine/platform/Platform.h"
#include <stdlib.h>

#include <ctime>
#include <string>

#include "app/TZAppSettings.h"
#include "data/TZPlayerInfo.h"
#include "engine/io/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionFade.h"
#include "sound/TZSoundManager.h"
#include "tests/support/TestHarness.h"
#include "tests/support/platform/RecordedPlatform.h"

namespace {

class TZAppInitLayerTest : public ghtest::EngineTest {
protected:
    void SetUp() override {
        ghtest::EngineTest::SetUp();
        ghtest::recordedAudio();
    }
};

TEST_F(TZAppInitLayerTest, AHostsFixedSeedReplacesTheTime) {
    engine::setFixedRandomSeed(4242);
    srand48(4242);
    const long expected = lrand48();
    // Moves the generator away from the expected sequence, so the match below can only come from
    // scene() seeding it again.
    srand48(1);
    engine::Scene* scene = TZAppInitLayer::scene();
    // The fixed seed outlives this test, so it is reset before the ASSERT, which could return
    // early.
    engine::setFixedRandomSeed(-1);
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(lrand48(), expected);
}

TEST_F(TZAppInitLayerTest, SeedsTheRandomNumbersAndLoadsSettingsAndProgress) {
    auto* store = engine::UserDefault::getInstance();
    store->setBoolForKey("soundEnabled", false);
    store->setIntegerForKey("coins", 12);
    store->setIntegerForKey("upgrade1", 3);
    store->flush();
    srand48(1);

    const long before = static_cast<long>(std::time(nullptr));
    engine::Scene* scene = TZAppInitLayer::scene();
    const long after = static_cast<long>(std::time(nullptr));
    // Drawn before the loop below, which reseeds the generator on each pass.
    const long drawn = lrand48();

    bool seededWithTime = false;
    // The clock may tick during scene(), so each second from before to after is tried as the seed.
    for (long t = before; t <= after; ++t) {
        srand48(t);
        seededWithTime = seededWithTime || lrand48() == drawn;
    }
    EXPECT_TRUE(seededWithTime);

    ASSERT_NE(scene, nullptr);
    ASSERT_EQ(scene->getChildrenCount(), 1u);
    auto* layer = dynamic_cast<TZAppInitLayer*>(scene->getChildren().at(0));
    ASSERT_NE(layer, nullptr);
    ASSERT_EQ(layer->getChildrenCount(), 2u);
    auto* label = dynamic_cast<engine::Label*>(layer->getChildren().at(1));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "Loading...");

    EXPECT_FALSE(TZAppSettings::instance()->isSoundEnabled());
    EXPECT_TRUE(TZAppSettings::instance()->isMusicEnabled());
    EXPECT_EQ(TZAppSettings::instance()->visibleSize, engine::Size(1280, 720));
    EXPECT_EQ(TZPlayerInfo::instance()->coins, 12);
    EXPECT_EQ(TZPlayerInfo::instance()->upgradeTiers.at(TZUpgrade::Kick), TZUpgrade::Tier3);
}

// The first frame starts a 0.3 s wait; then the sounds are preloaded (muted) and the title
// screen replaces this scene at once, without a fade.
TEST_F(TZAppInitLayerTest, PreloadsAndCutsToTheTitle0Point3SecondsAfterTheFirstFrame) {
    auto* director = engine::Director::getInstance();
    engine::Scene* scene = TZAppInitLayer::scene();
    director->runWithScene(scene);
    auto& audio = ghtest::recordedAudio();
    audio.clear();

    // At 60 frames a second 0.3 s is 18 frames. The first frame only starts the wait and 17 more
    // make about 0.283 s, so nothing may be loaded yet; the next step completes it.
    step(1 + 17);
    EXPECT_FALSE(TZSoundManager::instance()->preloaded);
    EXPECT_TRUE(audio.preloaded().empty());
    step(1);
    EXPECT_TRUE(TZSoundManager::instance()->preloaded);
    EXPECT_FALSE(audio.preloaded().empty());
    EXPECT_EQ(audio.effectsVolume(), 0.0f);

    step(1);
    // The log tells whether there is a title screen to go to; without one the first scene has to
    // stay.
    if (logContains("the title screen is not part of this build yet")) {
        EXPECT_EQ(director->getRunningScene(), scene);
    } else {
        EXPECT_NE(director->getRunningScene(), scene);
        EXPECT_EQ(dynamic_cast<engine::TransitionFade*>(director->getRunningScene()), nullptr);
    }
    auto preloadCalls = [&audio] {
        int n = 0;
        for (const auto& call : audio.calls()) {
            n += call.op == engine::RecordingAudio::Op::PreloadEffect ? 1 : 0;
        }
        return n;
    };
    const int preloads = preloadCalls();
    // Another second, long enough for the 0.3 s wait to fire three more times if it repeated.
    step(60);
    EXPECT_EQ(preloadCalls(), preloads) << "the first scene acts only once";
}

}  // namespace
