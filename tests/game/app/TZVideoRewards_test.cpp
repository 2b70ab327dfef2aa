#include "app/TZVideoRewards.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "data/TLLevelLoader.h"
#include "data/TZPlayerInfo.h"
#include "engine/io/UserDefault.h"
#include "engine/scene/Label.h"
#include "engine/scene/TransitionFade.h"
#include "level/TZLevel.h"
#include "level/TZLevelGui.h"
#include "menus/TZShop.h"
#include "menus/TZTitleScreen.h"
#include "sk/Ads.h"
#include "tests/game/menus/MenuTestFixture.h"

namespace {

using menustest::MenuTest;

using SceneMaker = std::function<engine::Scene*()>;

engine::Scene* title() {
    return TZTitleScreen::scene();
}
engine::Scene* shopFromLevel() {
    return TZShop::scene("level");
}
engine::Scene* level() {
    return TZLevel::scene(0);
}
engine::Scene* blank() {
    return engine::Scene::create();
}

class VideoRewardsTest : public MenuTest {
protected:
    void reward(unsigned int amount) {
        sk::Ads::shared()->onVideoRewardReceived(static_cast<sk::RewardedVideoNetworks>(3), amount);
    }
    static int storedBought() {
        return engine::UserDefault::getInstance()->getIntegerForKey("boughtCoins", 0);
    }
};

// A video that completes while one scene fades into the next used to pay both of them: the
// leaving and the arriving scene were each registered for rewards. "free coins" then "exit"
// is the shop fading into the level.
TEST_F(VideoRewardsTest, ARewardDuringAFadeIsPaidOnceWhateverTheScenes) {
    struct Case {
        const char* name;
        SceneMaker from;
        SceneMaker to;
    };
    const Case cases[] = {
        {"shop to level", shopFromLevel, level}, {"level to shop", level, shopFromLevel},
        {"title to shop", title, shopFromLevel}, {"level to level", level, level},
        {"shop to title", shopFromLevel, title}, {"nothing to title", blank, title},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Progress progress;
        progress.coins = 4;
        progress.boughtCoins = 1;
        startWith(progress);
        TLLevelLoader::sharedLevels().clear();
        TLLevelLoader::loadInto(TLLevelLoader::sharedLevels());
        director()->runWithScene(c.from());
        step(30);

        director()->replaceScene(engine::TransitionFade::create(0.5f, c.to()));
        step(12);
        ASSERT_NE(dynamic_cast<engine::TransitionFade*>(director()->getRunningScene()), nullptr);
        ghtest::recordedAudio().clear();
        reward(10);
        EXPECT_EQ(TZPlayerInfo::instance()->boughtCoins, 11);
        EXPECT_EQ(storedBought(), 11);
        EXPECT_EQ(count(effectNames(), "bonus_coin.mp3"), 1);

        // And once the fade is over, the scene that remains pays once as well.
        step(40);
        ASSERT_EQ(dynamic_cast<engine::TransitionFade*>(director()->getRunningScene()), nullptr);
        reward(25);
        EXPECT_EQ(TZPlayerInfo::instance()->boughtCoins, 36);
        EXPECT_EQ(storedBought(), 36);
        director()->reset();
    }
}

// The shop shows a reward in its coin total at once, whoever paid it.
TEST_F(VideoRewardsTest, TheOpenShopShowsTheNewTotal) {
    Progress progress;
    progress.coins = 2;
    startWith(progress);
    director()->runWithScene(TZShop::scene("menu"));
    TZShop* shop = shown<TZShop>();
    ASSERT_NE(shop, nullptr);
    ASSERT_TRUE(harness().stepUntil([shop] { return shop->hud != nullptr; }, 30));
    reward(10);
    EXPECT_EQ(shop->hud->coinsLabel->getString(), "12");
}

}  // namespace
