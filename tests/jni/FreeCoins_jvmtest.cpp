// The shop's "free coins" on the desktop, end to end: the button asks the Java side for a
// rewarded video, the desktop stand-in reports the reward from a Java thread of its own, and
// the shop credits it on the main thread.
#include <gtest/gtest.h>

#include "JvmFixture.h"
#include "data/TZPlayerInfo.h"
#include "engine/scene/Label.h"
#include "level/TZLevelGui.h"
#include "menus/TZShop.h"
#include "tests/game/menus/MenuTestFixture.h"

namespace {

const char* const kRecorder = "com/vantorllc/testing/CallRecorder";

class FreeCoinsTest : public menustest::MenuTest {};

TEST_F(FreeCoinsTest, TheShopCreditsTheRewardTheJavaSideReports) {
    Progress progress;
    progress.coins = 3;
    startWith(progress);
    director()->runWithScene(TZShop::scene("menu"));
    TZShop* shop = shown<TZShop>();
    ASSERT_NE(shop, nullptr);
    ASSERT_TRUE(harness().stepUntil([shop] { return shop->hud != nullptr; }, 30));
    step(70);
    ASSERT_NE(shop->freeCoinsItem, nullptr);

    // The stand-in the desktop game runs, without its three seconds of "video".
    ASSERT_TRUE(sktest::callVoid(kRecorder, "installDesktopAds", "(I)V", jint(25)));
    ghtest::recordedAudio().clear();
    tapOn(shop->freeCoinsItem);
    ASSERT_TRUE(sktest::callVoid(kRecorder, "awaitDesktopVideo", "()V"));
    EXPECT_EQ(TZPlayerInfo::instance()->boughtCoins, 0) << "credited only on the main thread";

    step(1);
    EXPECT_EQ(TZPlayerInfo::instance()->boughtCoins, 25);
    EXPECT_EQ(shop->hud->coinsLabel->getString(), "28");
    EXPECT_EQ(count(effectNames(), "bonus_coin.mp3"), 1);
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(
        new sktest::JvmEnvironment({GH_JAVA_CLASSES_DIR, GH_TEST_JAVA_CLASSES_DIR}));
    return RUN_ALL_TESTS();
}
