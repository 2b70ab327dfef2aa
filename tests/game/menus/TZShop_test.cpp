/*
 * Opens the shop on a stored purse and set of tiers, touches its items where they are drawn, and
 * checks the result in the player's data, the store, the recorded sounds and the nodes on screen.
 * A button's state is read from the pictures inside it, so the tests see what a player would see.
 * Most tests go through openShop, which waits until everything has stopped moving; those about the
 * entrance or an early reward start the scene themselves. Player, settings and store are shared
 * singletons, so progress is written before a shop is built, and tests that open several shops
 * reset the director in between.
 */
#include "menus/TZShop.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/TZNotice.h"
#include "engine/io/FileUtils.h"
#include "engine/io/UserDefault.h"
#include "engine/render/Texture.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemLabel.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"
#include "level/TZHealthBar.h"
#include "level/TZHero.h"
#include "level/TZLevelBg.h"
#include "level/TZLevelGui.h"
#include "menus/TZTitleScreen.h"
#include "menus/TZUpgradeStack.h"
#include "sk/Ads.h"
#include "tests/game/menus/MenuTestFixture.h"

namespace {

using menustest::MenuTest;

// What a tier button shows, read from the pictures in it.
enum class Look { Locked, Buyable, Owned };

// A snapshot: it does not follow the button, so view has to be called again after a press. The
// price stays empty for locked and owned buttons.
struct ButtonView {
    Look look;
    bool enabled;
    std::string price;  // only when buyable
};

// Whether a label under node shows exactly text.
bool labelShows(const engine::Node* node, const std::string& text) {
    if (auto* label = dynamic_cast<const engine::Label*>(node)) {
        if (label->getString() == text) return true;
    }
    // Searches the whole subtree depth first, since the words may sit several nodes below the one
    // asked about.
    for (const engine::Node* child : node->getChildren()) {
        if (labelShows(child, text)) return true;
    }
    return false;
}

class TZShopTest : public MenuTest {
protected:
    // Opens the shop and waits until the columns, the hero and the HUD have arrived.
    TZShop* openShop(const Progress& progress, const std::string& from = "menu") {
        // The order matters: the shop builds its columns, hero and coin total from the player's
        // data, so that data has to be loaded before the scene is made.
        startWith(progress);
        director()->runWithScene(TZShop::scene(from));
        TZShop* shop = shown<TZShop>();
        EXPECT_NE(shop, nullptr);
        if (!shop) return nullptr;
        // The layer is shown while its loading screen is still up, and hud is null until the
        // content has been built.
        harness().stepUntil([shop] { return shop->hud != nullptr; }, 30);
        EXPECT_NE(shop->hud, nullptr);
        // The content comes to rest within 46 frames of the HUD's creation and the HUD within 61,
        // so 70 covers both. Taps aim at where a node is at that moment, so nothing may still be
        // sliding.
        step(70);
        return shop;
    }

    // A column keeps its buttons in a menu, each tagged type * 10 + tier: type 1, tier 3 is 13.
    // The result is null when the column has no menu or no such tag; an unknown type throws from
    // at().
    static engine::MenuItemSprite* button(TZShop* shop, int type, int tier) {
        auto* stack = shop->stacks.at(static_cast<size_t>(type));
        for (engine::Node* child : stack->getChildren()) {
            if (auto* menu = dynamic_cast<engine::Menu*>(child)) {
                return static_cast<engine::MenuItemSprite*>(menu->getChildByTag(type * 10 + tier));
            }
        }
        return nullptr;
    }

    // Looks at direct children only and compares the end of the texture's path, so the folder the
    // assets were loaded from does not matter. The length check comes first because subtracting a
    // longer name from a shorter path would wrap around and make compare throw.
    static bool shows(engine::Node* image, const std::string& file) {
        for (engine::Node* child : image->getChildren()) {
            auto* sprite = dynamic_cast<engine::Sprite*>(child);
            if (sprite && sprite->getTexture()) {
                const std::string& path = sprite->getTexture()->getPath();
                if (path.size() >= file.size() &&
                    path.compare(path.size() - file.size(), file.size(), file) == 0) {
                    return true;
                }
            }
        }
        return false;
    }

    // The lock is tested first and ends the reading, then the check mark; whatever shows neither
    // counts as buyable. The coin expectation keeps that last case honest, as a button with no
    // known picture would otherwise pass for one on sale.
    static ButtonView view(engine::MenuItemSprite* item) {
        engine::Node* image = item->getNormalImage();
        ButtonView v{Look::Locked, item->isEnabled(), ""};
        if (shows(image, "shop/lock.png")) return v;
        v.look = shows(image, "shop/check.png") ? Look::Owned : Look::Buyable;
        if (v.look == Look::Buyable) {
            EXPECT_TRUE(shows(image, "shop/coin.png"));
            for (engine::Node* child : image->getChildren()) {
                if (auto* label = dynamic_cast<engine::Label*>(child)) v.price = label->getString();
            }
        }
        return v;
    }

    // The health bar's current and maximum, in hit points.
    static std::pair<float, float> healthShown(TZShop* shop) {
        // Turns lengths on the bar back into hit points, with the full width standing for 190. The
        // fill's drawn width gives the current value, and the distance from the fill's origin to
        // the cap gives the maximum. At 130 hit points both should span 130/190 of the full width,
        // about 68%.
        TZHealthBar* bar = shop->hud->healthBar;
        const float scale = 190.0f / bar->fullWidth;
        const float current = bar->fill->getScaleX() * bar->fill->getContentSize().width * scale;
        const float max = (bar->cap->getPositionX() - bar->fill->getPositionX()) * scale;
        return {current, max};
    }

    static std::string coinsShown(TZShop* shop) { return shop->hud->coinsLabel->getString(); }

    void press(engine::Node* node) { tapOn(node); }
};

TEST_F(TZShopTest, PressingATierButtonBuysItWhenTheCoinsCoverThePrice) {
    // Tiers 2, 3 and 4 cost 5, 7 and 9. In the third case tier 3 costs 7: the 3 saved coins go
    // first and the other 4 come out of the 10 bought ones, leaving 0 and 6. In the last case 4
    // saved coins and 1 level coin would add up to 5, yet the purchase must be refused.
    const struct {
        const char* name;
        int coins, boughtCoins, punchTier, tier;
        bool bought;
        int coinsAfter, boughtAfter;
        // Picked up in a level after the shop opened (a level fading out still ran).
        int strayLevelCoins = 0;
    } cases[] = {
        {"5 coins buy tier 2 at 5", 5, 0, 1, 2, true, 0, 0},
        {"4 coins do not", 4, 0, 1, 2, false, 4, 0},
        {"saved coins go first, then bought ones", 3, 10, 2, 3, true, 0, 6},
        {"level coins are not spent", 0, 0, 1, 2, false, 0, 0},
        {"a stray level coin does not make up the price", 4, 0, 1, 2, false, 4, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Progress progress;
        progress.coins = c.coins;
        progress.boughtCoins = c.boughtCoins;
        progress.tiers[TZUpgrade::Attack] = c.punchTier;
        // Coins picked up in a level are dropped when the shop opens.
        TZPlayerInfo::instance()->levelCoins = 9;
        TZShop* shop = openShop(progress);
        ASSERT_NE(shop, nullptr);
        EXPECT_EQ(TZPlayerInfo::instance()->levelCoins, 0);
        // Set after opening, because startWith zeroes the level coins and an earlier value would
        // not last until the press.
        TZPlayerInfo::instance()->levelCoins = c.strayLevelCoins;
        ghtest::recordedAudio().clear();
        int saves = 0;
        // Counts durable flushes only, and is installed after openShop so that the flush in
        // startWith is not counted.
        engine::UserDefault::setFlushObserver(
            [&saves](const std::string&, bool durable) { saves += durable ? 1 : 0; });

        press(button(shop, TZUpgrade::Attack, c.tier));
        // The observer holds a reference to saves, a local of this loop pass, so it must be
        // removed before the pass ends.
        engine::UserDefault::setFlushObserver(nullptr);
        // The tier and its price in one save: two would let a kill keep one without the other.
        EXPECT_EQ(saves, c.bought ? 1 : 0);

        TZPlayerInfo* player = TZPlayerInfo::instance();
        const int tierAfter = c.bought ? c.tier : c.punchTier;
        EXPECT_EQ(player->getUpgradeTier(TZUpgrade::Attack), tierAfter);
        // Read from the store as well as from the player: a tier changed only in memory would be
        // lost at the next start.
        EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("upgrade0", 0), tierAfter);
        EXPECT_EQ(shop->hero->attackState, tierAfter) << "the model shows it at once";
        EXPECT_EQ(player->coins, c.coinsAfter);
        EXPECT_EQ(player->boughtCoins, c.boughtAfter);
        // The total is saved plus bought coins. Level coins stay out of it, so the stray coin case
        // still shows 4.
        EXPECT_EQ(coinsShown(shop), std::to_string(c.coinsAfter + c.boughtAfter));
        EXPECT_EQ(count(effectNames(), "injecting.mp3"), c.bought ? 1 : 0);

        // A tier the player cannot afford keeps its price and stays enabled; being locked depends
        // on the tier owned, not on the purse.
        const ButtonView pressed = view(button(shop, TZUpgrade::Attack, c.tier));
        EXPECT_EQ(pressed.look, c.bought ? Look::Owned : Look::Buyable);
        EXPECT_EQ(pressed.enabled, !c.bought);
        // Buying a tier unlocks the one after it: tier 2 puts tier 3 on sale at 7, tier 3 puts
        // tier 4 on sale at 9. Tier 4 has no successor to look at.
        if (c.bought && c.tier < 4) {
            const ButtonView next = view(button(shop, TZUpgrade::Attack, c.tier + 1));
            EXPECT_EQ(next.look, Look::Buyable);
            EXPECT_TRUE(next.enabled);
            EXPECT_EQ(next.price, std::to_string(c.tier == 2 ? 7 : 9));
        }
        TZPlayerInfo::instance()->levelCoins = 0;
        // Takes this shop down before the next case stores its progress and builds another.
        director()->reset();
    }
}

TEST_F(TZShopTest, ButtonsShowLockPriceOrCheckByTheLinesTier) {
    Progress progress;
    progress.tiers[TZUpgrade::Attack] = 1;
    progress.tiers[TZUpgrade::Kick] = 2;
    progress.tiers[TZUpgrade::Armor] = 4;
    TZShop* shop = openShop(progress);
    ASSERT_NE(shop, nullptr);
    ASSERT_EQ(shop->stacks.size(), 3u);

    // Up to the tier owned a button shows a check, the next one its price, and those beyond it a
    // lock. With Kick at tier 2, tier 2 is owned, tier 3 costs 7 and tier 4 is locked.
    const struct {
        int type;
        Look looks[3];  // tiers 2, 3, 4
        const char* price[3];
    } lines[] = {
        {TZUpgrade::Attack, {Look::Buyable, Look::Locked, Look::Locked}, {"5", "", ""}},
        {TZUpgrade::Kick, {Look::Owned, Look::Buyable, Look::Locked}, {"", "7", ""}},
        {TZUpgrade::Armor, {Look::Owned, Look::Owned, Look::Owned}, {"", "", ""}},
    };
    for (const auto& line : lines) {
        for (int tier = 2; tier <= 4; ++tier) {
            SCOPED_TRACE("type " + std::to_string(line.type) + " tier " + std::to_string(tier));
            engine::MenuItemSprite* item = button(shop, line.type, tier);
            ASSERT_NE(item, nullptr);
            const ButtonView v = view(item);
            EXPECT_EQ(v.look, line.looks[tier - 2]);
            // Only the next tier can be pressed: a locked one shows no price.
            EXPECT_EQ(v.enabled, v.look == Look::Buyable);
            EXPECT_EQ(v.price, line.price[tier - 2]);
        }
    }
    // Icon numbers run one behind the tiers, since tier 1 has no button: tier 2 shows picture 1
    // and tier 4 picture 3. One button of each look is taken, so the icon must be there whatever
    // the state.
    EXPECT_TRUE(shows(button(shop, TZUpgrade::Attack, 2)->getNormalImage(), "icons/fist1.png"));
    EXPECT_TRUE(shows(button(shop, TZUpgrade::Kick, 3)->getNormalImage(), "icons/boot2.png"));
    EXPECT_TRUE(shows(button(shop, TZUpgrade::Armor, 4)->getNormalImage(), "icons/armor3.png"));

    // Titles over the columns, the columns one under the other.
    const char* titles[] = {"Punch damage", "Kick damage", "Hit Points"};
    for (int type = 0; type < 3; ++type) {
        // The title has to be the column's first child. Y grows upwards, so a later column lies
        // lower when its y is smaller.
        auto* title = dynamic_cast<engine::Label*>(shop->stacks.at(type)->getChildren().at(0));
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->getString(), titles[type]);
        if (type > 0) {
            EXPECT_LT(shop->stacks.at(type)->getPositionY(),
                      shop->stacks.at(type - 1)->getPositionY());
        }
    }
}

// Under every button, locked, buyable or owned, what its tier gives in the hero's own figures
// and in blows to floor an enemy, centred under the button and clear of it.
TEST_F(TZShopTest, EveryTierSaysWhatItGivesUnderItsButton) {
    Progress progress;
    // Gives all three looks in one shop: Kick has tiers 2 and 3 owned and 4 on sale, while the
    // other lines have tier 2 on sale and the rest locked.
    progress.tiers[TZUpgrade::Kick] = 3;
    TZShop* shop = openShop(progress);
    ASSERT_NE(shop, nullptr);
    // In blows to floor the enemies of the shipped catalogue: a zombie has 4 hit points, a
    // green zombie 8, a cat 2 and a dog 3, and a power blow kills after three landed ones.
    const char* gains[3][3] = {{"+1: zombie in 2", "+2: green in 3", "+3: zombie in 1"},
                               {"+1: cat in 1", "+2: dog in 1", "+3: zombie in 1"},
                               {"max health 130", "max health 160", "max health 190"}};
    for (int type = 0; type < 3; ++type) {
        // Every label of the column except its title is taken as a caption, in child order. The
        // checks below count on that order being tier 2, 3, 4, so index tier - 2 finds a button's
        // caption.
        std::vector<const engine::Label*> captions;
        for (engine::Node* child : shop->stacks.at(type)->getChildren()) {
            auto* label = dynamic_cast<const engine::Label*>(child);
            if (label && label->getString() !=
                             TZUpgradeStack::titleFor(static_cast<TZHero::UpgradeType>(type))) {
                captions.push_back(label);
            }
        }
        ASSERT_EQ(captions.size(), 3u) << "type " << type;
        for (int tier = 2; tier <= 4; ++tier) {
            SCOPED_TRACE("type " + std::to_string(type) + " tier " + std::to_string(tier));
            const engine::Label* caption = captions[static_cast<size_t>(tier - 2)];
            EXPECT_EQ(caption->getString(), gains[type][tier - 2]);
            const engine::MenuItemSprite* item = button(shop, type, tier);
            ASSERT_NE(item, nullptr);
            // The caption's parent is the column and the button's is the menu inside it. Their
            // positions are compared without conversion, which works as long as the menu sits
            // unscaled at the column's origin.
            EXPECT_FLOAT_EQ(caption->getPositionX(), item->getPositionX());
            // Positions are taken as centres, so half a height reaches the edge. The caption's
            // height is multiplied by its scale because its content size does not include it.
            const float captionTop = caption->getPositionY() +
                                     caption->getContentSize().height * caption->getScaleY() * 0.5f;
            const float buttonBottom = item->getPositionY() - item->getContentSize().height * 0.5f;
            EXPECT_LT(captionTop, buttonBottom);
        }
    }
}

// Locked buttons are disabled: with coins for anything, a press on a locked tier buys nothing.
TEST_F(TZShopTest, ALockedTierCannotBeBoughtPastTheNextOne) {
    Progress progress;
    // All three tiers together cost 21, so a refusal here can only come from the lock.
    progress.coins = 50;
    TZShop* shop = openShop(progress);
    ASSERT_NE(shop, nullptr);
    press(button(shop, TZUpgrade::Kick, 4));
    EXPECT_EQ(TZPlayerInfo::instance()->getUpgradeTier(TZUpgrade::Kick), TZUpgrade::Tier1);
    EXPECT_EQ(TZPlayerInfo::instance()->coins, 50);

    // Bought one after the other, the line ends with three checks, none pressable.
    for (int tier = 2; tier <= 4; ++tier) press(button(shop, TZUpgrade::Kick, tier));
    EXPECT_EQ(TZPlayerInfo::instance()->getUpgradeTier(TZUpgrade::Kick), TZUpgrade::Tier4);
    // 50 less 5, 7 and 9 leaves 29. Each press in the loop works only because the one before it
    // has already unlocked the next button.
    EXPECT_EQ(TZPlayerInfo::instance()->coins, 50 - 5 - 7 - 9);
    EXPECT_EQ(shop->hero->kickState, TZUpgrade::Tier4);
    for (int tier = 2; tier <= 4; ++tier) {
        const ButtonView v = view(button(shop, TZUpgrade::Kick, tier));
        EXPECT_EQ(v.look, Look::Owned);
        EXPECT_FALSE(v.enabled);
    }
    // Pressing an owned tier must not charge for it a second time.
    press(button(shop, TZUpgrade::Kick, 4));
    EXPECT_EQ(TZPlayerInfo::instance()->coins, 50 - 5 - 7 - 9);
}

TEST_F(TZShopTest, HitPointsTiersShowOnTheHealthBarAtOnce) {
    Progress progress;
    // Enough for both presses below: Armor tier 3 costs 7 and leaves 13, then Attack tier 2 costs
    // 5 and leaves 8. The second purchase therefore goes through, and the unchanged bar is not due
    // to a refused press.
    progress.coins = 20;
    progress.tiers[TZUpgrade::Armor] = 2;
    TZShop* shop = openShop(progress);
    ASSERT_NE(shop, nullptr);
    auto [current, max] = healthShown(shop);
    EXPECT_NEAR(current, 130, 0.01f) << "the bar starts from the hero's hit points";
    EXPECT_NEAR(max, 130, 0.01f);

    press(button(shop, TZUpgrade::Armor, 3));
    // Both ends of the bar move with the purchase: the hero is filled up to the new maximum of 160
    // and does not stay at 130.
    std::tie(current, max) = healthShown(shop);
    EXPECT_NEAR(current, 160, 0.01f);
    EXPECT_NEAR(max, 160, 0.01f);
    EXPECT_EQ(shop->hero->armorState, TZUpgrade::Tier3);

    // Other lines leave the bar alone.
    press(button(shop, TZUpgrade::Attack, 2));
    std::tie(current, max) = healthShown(shop);
    EXPECT_NEAR(max, 160, 0.01f);
}

TEST_F(TZShopTest, ContentSlidesInFromTheRightAndTheHudDropsFromAbove) {
    Progress progress;
    progress.coins = 3;
    progress.boughtCoins = 4;
    // Does not use openShop, which would step past the entrance this test is about.
    startWith(progress);
    director()->runWithScene(TZShop::scene("menu"));
    TZShop* shop = shown<TZShop>();
    ASSERT_NE(shop, nullptr);
    EXPECT_NE(ghtest::recordedAudio().musicPath().find("music_title"), std::string::npos);
    EXPECT_NE(shop->loadingScreen, nullptr);
    // Stops on the frame where the content appears, before the update that shows it and creates
    // the HUD.
    ASSERT_TRUE(harness().stepUntil([shop] { return shop->content != nullptr; }, 10));
    EXPECT_EQ(shop->loadingScreen, nullptr);
    EXPECT_FALSE(shop->content->isVisible()) << "hidden until the first update";
    // Drops whatever was recorded while loading, so that the list compared below holds the
    // entrance sound alone.
    ghtest::recordedAudio().clear();

    step(1);
    ASSERT_NE(shop->hud, nullptr);
    const float W = TZAppSettings::instance()->visibleSize.width;
    const float H = TZAppSettings::instance()->visibleSize.height;
    EXPECT_TRUE(shop->content->isVisible());
    // One frame in, both are still near their starting points: the content beyond the middle to
    // the right, the HUD above the top edge.
    EXPECT_GT(shop->content->getPositionX(), W * 0.5f);
    EXPECT_GT(shop->hud->getPositionY(), H);
    EXPECT_EQ(coinsShown(shop), "7");
    EXPECT_EQ(effectNames(), std::vector<std::string>{"screen_tween.mp3"});
    // The content lands first. After 46 frames it is at rest while the HUD is still on its way
    // down, and 15 frames later the HUD has landed too.
    step(45);
    EXPECT_FLOAT_EQ(shop->content->getPositionX(), 0);
    EXPECT_GT(shop->hud->getPositionY(), 0);
    step(15);
    EXPECT_FLOAT_EQ(shop->hud->getPositionY(), 0);

    EXPECT_EQ(shop->hero->mode, TZHero::Showcase);
    EXPECT_EQ(shop->hero->getPosition(), engine::Vec2(W * 0.25f, H * 0.15f));
    ASSERT_NE(shop->background, nullptr);
    EXPECT_EQ(shop->hud->withControls, false);
}

TEST_F(TZShopTest, ExitGoesBackWhereTheShopWasOpenedFrom) {
    {
        Progress progress;
        // Both halves store the same level reached, so only the origin handed to the shop decides
        // where "exit" leads.
        progress.level = 2;
        TZShop* shop = openShop(progress, "menu");
        ASSERT_NE(shop, nullptr);
        press(shop->exitItem);
        step(1);
        EXPECT_NE(dynamic_cast<engine::TransitionFade*>(director()->getRunningScene()), nullptr);
        // Five frames are enough although the fade is still running, because shown looks through a
        // fade at the incoming scene.
        EXPECT_NE(stepUntilShown<TZTitleScreen>(5), nullptr);
        // Going back to the title must not have started a level on the way.
        EXPECT_EQ(TZLevel::_instance, nullptr);
        director()->reset();
    }
    {
        // After a won level the reached level has already moved on to the next one.
        Progress progress;
        progress.level = 2;
        TZShop* shop = openShop(progress, "level");
        ASSERT_NE(shop, nullptr);
        press(shop->exitItem);
        step(1);
        EXPECT_NE(dynamic_cast<engine::TransitionFade*>(director()->getRunningScene()), nullptr);
        TZLevel* level = stepUntilShown<TZLevel>(5);
        ASSERT_NE(level, nullptr);
        // The shop opens the level reached as it stands and does not move it on again.
        EXPECT_EQ(level->getLevelIndex(), 2);
    }
}

TEST_F(TZShopTest, ARewardShowsInTheCoinTotalAtOnce) {
    Progress progress;
    progress.coins = 2;
    TZShop* shop = openShop(progress);
    ASSERT_NE(shop, nullptr);
    ghtest::recordedAudio().clear();
    // Calls the ad callback directly, as no network runs in a test. No frame is stepped before the
    // label is read, so the total has to change within the call: 2 saved and 10 rewarded make 12.
    sk::Ads::shared()->onVideoRewardReceived(static_cast<sk::RewardedVideoNetworks>(3), 10);
    EXPECT_EQ(coinsShown(shop), "12");
    EXPECT_EQ(TZPlayerInfo::instance()->boughtCoins, 10);
    EXPECT_EQ(effectNames(), std::vector<std::string>{"bonus_coin.mp3"});

    // Once the shop is gone its coin total is nobody's to update; the purse is still paid.
    director()->replaceScene(engine::Scene::create());
    // Gives the replaced scene time to be destroyed; the null instance below shows that the shop
    // has gone before the second reward arrives.
    step(2);
    EXPECT_EQ(TZShop::_instance, nullptr);
    sk::Ads::shared()->onVideoRewardReceived(static_cast<sk::RewardedVideoNetworks>(3), 10);
    EXPECT_EQ(TZPlayerInfo::instance()->boughtCoins, 20);
}

// Without the app's Java side there is no ad network: "free coins" pays nothing, tells the
// player no video is available (one notice however often it is tapped, gone after a while) and
// says why in one log line per tap.
TEST_F(TZShopTest, FreeCoinsWithoutAnAdsBackendPaysNothingAndSaysSo) {
    Progress progress;
    progress.coins = 3;
    progress.boughtCoins = 2;
    TZShop* shop = openShop(progress);
    ASSERT_NE(shop, nullptr);
    ghtest::recordedAudio().clear();
    auto notices = [shop] {
        int n = 0;
        for (engine::Node* child : shop->getChildren()) n += child->getTag() == TZNotice::kTag;
        return n;
    };
    // The second tap comes while the first notice is still up: the count of notices must stay at 1
    // while the log lines go up to 2.
    for (int tap = 1; tap <= 2; ++tap) {
        press(shop->freeCoinsItem);
        step(1);
        EXPECT_EQ(notices(), 1) << "tap " << tap;
        EXPECT_EQ(harness().logCount("no ads backend"), static_cast<size_t>(tap));
    }
    engine::Node* notice = shop->getChildByTag(TZNotice::kTag);
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(labelShows(notice, TZShop::kNoVideoText));
    // 240 frames are four seconds at 60 frames a second, by which time the notice has to have
    // removed itself.
    step(240);
    EXPECT_EQ(notices(), 0) << "the notice goes by itself";
    EXPECT_EQ(TZPlayerInfo::instance()->boughtCoins, 2);
    // The stored purse is checked too, since a reward written there would come back at the next
    // start.
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("boughtCoins", 0), 2);
    EXPECT_EQ(coinsShown(shop), "5");
    EXPECT_EQ(count(effectNames(), "bonus_coin.mp3"), 0);
}

// A reward that comes while the loading screen is still up has no HUD to show it in yet.
TEST_F(TZShopTest, ARewardBeforeTheHudIsBuiltIsShownOnceItIs) {
    startWith(Progress());
    director()->runWithScene(TZShop::scene("menu"));
    step(1);
    TZShop* shop = shown<TZShop>();
    ASSERT_NE(shop, nullptr);
    // A precondition: if the HUD were already built, this would only repeat the test of a reward
    // in an open shop.
    ASSERT_EQ(shop->hud, nullptr);
    sk::Ads::shared()->onVideoRewardReceived(static_cast<sk::RewardedVideoNetworks>(3), 4);
    ASSERT_TRUE(harness().stepUntil([shop] { return shop->hud != nullptr; }, 30));
    // The reward went to the player's purse, and the HUD has to take its first total from there.
    EXPECT_EQ(coinsShown(shop), "4");
}

// On a phone held sideways (915x412 points, a CSS pixel each) "exit" is drawn shorter than a
// fingertip. Both items take touches a fingertip tall around their words, which stay where they
// were, without reaching into each other; a finger at the edge of "exit"'s area still leaves.
TEST_F(TZShopTest, OnAPhoneExitAndFreeCoinsTakeTouchesAFingertipTall) {
    // Set before the shop is built, so that its layout is made for this window.
    harness().view()->setFrameSize(engine::Size(915, 412));
    TZShop* shop = openShop(Progress());
    ASSERT_NE(shop, nullptr);
    step(120);  // the content has slid in
    engine::Rect areas[2];
    int i = 0;
    for (engine::Node* node : {shop->exitItem, shop->freeCoinsItem}) {
        auto* item = static_cast<engine::MenuItemLabel*>(node);
        const engine::Rect area = worldRect(item);
        // The item's box is its touch area, which may be larger than its words; the words are
        // measured on the label, the item's first child.
        const engine::Rect words = worldRect(item->getChildren().front());  // its label
        SCOPED_TRACE(i);
        EXPECT_GE(area.size.height, 48 - 0.01);
        EXPECT_GE(area.size.width, 48 - 0.01);
        // The area may grow around the words but not push them aside, so their centre has to stay
        // on the item's own position.
        EXPECT_NEAR(words.getMidX(), item->getParent()->convertToWorldSpace(item->getPosition()).x,
                    0.01);
        EXPECT_NEAR(words.getMidY(), item->getParent()->convertToWorldSpace(item->getPosition()).y,
                    0.01);
        EXPECT_TRUE(area.containsPoint(words.origin));
        EXPECT_TRUE(area.containsPoint(engine::Vec2(words.getMaxX(), words.getMaxY())));
        areas[i++] = area;
    }
    // "Exit" is the lower of the two: its top edge may touch the bottom edge of "free coins" but
    // not pass it.
    EXPECT_LE(areas[0].getMaxY(), areas[1].getMinY() + 0.01) << "the areas overlap";

    // One point inside the top and bottom edges, where a finger misses the words but not the area.
    // A tap that works leaves the shop, so each needs a newly opened one; the areas measured above
    // still apply because the window size is unchanged.
    for (const float y : {areas[0].getMaxY() - 1, areas[0].getMinY() + 1}) {
        director()->reset();
        ASSERT_NE(shop = openShop(Progress()), nullptr);
        step(120);
        tap(engine::Vec2(areas[0].getMidX(), y));
        EXPECT_NE(stepUntilShown<TZTitleScreen>(60), nullptr) << "a finger at " << y;
    }
}

TEST_F(TZShopTest, WithoutACatalogueTheShopHasNoSceneryAndStillSells) {
    // An empty catalogue in a folder searched before the others hides the shipped one. It has to
    // be in place before openShop, and SetUp has already cleared the levels loaded earlier.
    const std::string broken = harness().writablePath() + "broken/";
    std::filesystem::create_directories(broken + "data");
    std::ofstream(broken + "data/levels.json") << "[]";
    engine::FileUtils::getInstance()->addSearchPath(broken, true);

    Progress progress;
    // Exactly the price of tier 2, so the purchase below shows that selling does not depend on the
    // catalogue.
    progress.coins = 5;
    TZShop* shop = openShop(progress);
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->background, nullptr);
    EXPECT_TRUE(logContains("shown without scenery"));
    press(button(shop, TZUpgrade::Armor, 2));
    EXPECT_EQ(TZPlayerInfo::instance()->getUpgradeTier(TZUpgrade::Armor), TZUpgrade::Tier2);
    press(shop->exitItem);
    EXPECT_NE(stepUntilShown<TZTitleScreen>(10), nullptr);
}

}  // namespace
