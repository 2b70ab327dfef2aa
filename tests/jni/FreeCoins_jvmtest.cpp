// The shop's "free coins" end to end: the button asks the Java side for a rewarded video, an
// ad network reports the reward from a Java thread of its own, and it is credited on the main
// thread. Without an ads backend (the desktop has none) no video is shown, nothing is paid, and
// a notice tells the player.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "JvmFixture.h"
#include "app/TZNotice.h"
#include "data/TZPlayerInfo.h"
#include "engine/scene/Label.h"
#include "level/TZLevelGui.h"
#include "menus/TZShop.h"
#include "tests/game/menus/MenuTestFixture.h"

namespace {

const char* const kRecorder = "com/vantorllc/testing/CallRecorder";

class FreeCoinsTest : public menustest::MenuTest {
protected:
    // The shop from the title, once its HUD and buttons have arrived.
    TZShop* openShop(const Progress& progress) {
        startWith(progress);
        director()->runWithScene(TZShop::scene("menu"));
        TZShop* shop = shown<TZShop>();
        if (!shop || !harness().stepUntil([shop] { return shop->hud != nullptr; }, 30)) {
            return nullptr;
        }
        step(70);
        return shop;
    }
};

TEST_F(FreeCoinsTest, TheShopCreditsTheRewardTheJavaSideReports) {
    Progress progress;
    progress.coins = 3;
    TZShop* shop = openShop(progress);
    ASSERT_NE(shop, nullptr);
    ASSERT_NE(shop->freeCoinsItem, nullptr);

    // A network whose videos end at once.
    ASSERT_TRUE(sktest::callVoid(kRecorder, "installSimulatedAds", "(I)V", jint(25)));
    ghtest::recordedAudio().clear();
    tapOn(shop->freeCoinsItem);
    ASSERT_TRUE(sktest::callVoid(kRecorder, "awaitSimulatedVideo", "()V"));
    EXPECT_EQ(TZPlayerInfo::instance()->boughtCoins, 0) << "credited only on the main thread";

    step(1);
    EXPECT_EQ(shop->getChildByTag(TZNotice::kTag), nullptr) << "a video is on its way";
    EXPECT_EQ(TZPlayerInfo::instance()->boughtCoins, 25);
    EXPECT_EQ(shop->hud->coinsLabel->getString(), "28");
    EXPECT_EQ(count(effectNames(), "bonus_coin.mp3"), 1);
}

// The Java side used to fall back to a stand-in that reported every video as watched and
// paid it: a failure reported as success.
TEST_F(FreeCoinsTest, WithoutAnAdsBackendNoVideoIsShownAndNothingIsPaid) {
    Progress progress;
    progress.coins = 3;
    progress.boughtCoins = 1;
    TZShop* shop = openShop(progress);
    ASSERT_NE(shop, nullptr);

    ASSERT_TRUE(sktest::callVoid("com/vantorllc/skads/Ads", "setBackend",
                                 "(Lcom/vantorllc/skads/AdsBackend;)V", jobject(nullptr)));
    // The desktop host installs its helper stand-in, found by name, and no ads backend.
    EXPECT_EQ(sktest::callString(kRecorder, "backendNames"),
              "ads=none helper=DesktopHelperBackend");
    ASSERT_TRUE(sktest::callVoid(kRecorder, "captureErrors", "()V"));
    ghtest::recordedAudio().clear();
    tapOn(shop->freeCoinsItem);
    step(1);
    EXPECT_NE(shop->getChildByTag(TZNotice::kTag), nullptr) << "the player is told no video comes";
    step(239);
    const std::string said = sktest::callString(kRecorder, "takeErrors");
    EXPECT_NE(said.find("Ads: no ads backend installed; rewarded video on network 3 not shown"),
              std::string::npos)
        << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_EQ(sktest::callString(kRecorder, "liveVideoThreads"), "0") << "no video plays";
    EXPECT_EQ(TZPlayerInfo::instance()->boughtCoins, 1);
    EXPECT_EQ(shop->hud->coinsLabel->getString(), "4");
    EXPECT_EQ(count(effectNames(), "bonus_coin.mp3"), 0);
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(
        new sktest::JvmEnvironment({GH_JAVA_CLASSES_DIR, GH_TEST_JAVA_CLASSES_DIR}));
    return RUN_ALL_TESTS();
}
