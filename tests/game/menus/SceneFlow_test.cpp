// The whole way through the game's scenes by touch, from start-up on a fresh store: title,
// shop and back, new game, a won level, the shop after it, the next level, pause to the title,
// continue, death with restart and main menu, and the last level's win overlay.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/TZAppInitLayer.h"
#include "app/TZLoadingScreen.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "level/TZLevel.h"
#include "level/TZLevelGui.h"
#include "menus/TZShop.h"
#include "menus/TZTitleScreen.h"
#include "tests/game/menus/MenuTestFixture.h"

namespace {

class SceneFlowTest : public menustest::MenuTest {
protected:
    // The title, built and with its items in place.
    TZTitleScreen* title() {
        TZTitleScreen* screen = stepUntilShown<TZTitleScreen>(120);
        if (!screen) return nullptr;
        harness().stepUntil([screen] { return screen->menu != nullptr; }, 30);
        step(80);
        return screen;
    }
    TZShop* shop() {
        // After a won level its stars show first.
        TZShop* screen = stepUntilShown<TZShop>(60 + static_cast<int>(TZLevel::kStarsSeconds * 60));
        if (!screen) return nullptr;
        harness().stepUntil([screen] { return screen->hud != nullptr; }, 30);
        step(70);
        return screen;
    }
    // A level once its HUD is up and the fight is on.
    TZLevel* level() {
        TZLevel* screen = stepUntilShown<TZLevel>(60);
        if (!screen) return nullptr;
        harness().stepUntil([screen] { return screen->getGui() != nullptr; }, 180);
        step(90);
        return screen;
    }
    void press(TZTitleScreen* screen, int tag) { tapOn(screen->menu->getChildByTag(tag)); }
    // The overlay buttons of a level stand at fixed fractions of the window.
    void tapWindow(float fx, float fy) {
        const engine::Size win = director()->getWinSize();
        tap(engine::Vec2(win.width * fx, win.height * fy));
    }
    // Steps until built() holds with no fade running, watching the pictures: whether the
    // backdrops `left` and `shown` were ever resident together, and whether the screen was
    // built while the fade still ran.
    struct HandOver {
        bool done = false, both = false, builtInFade = false;
    };
    HandOver watchHandOver(const std::string& left, const std::string& shown,
                           const std::function<bool()>& built, int maxFrames) {
        engine::TextureCache* cache = director()->getTextureCache();
        HandOver h;
        h.done = harness().stepUntil(
            [&] {
                h.both = h.both || (left != shown && cache->getTextureForKey(left) &&
                                    cache->getTextureForKey(shown));
                if (built() && director()->isInTransition()) h.builtInFade = true;
                return built() && !director()->isInTransition();
            },
            maxFrames);
        return h;
    }
    static bool offersContinue(TZTitleScreen* screen) {
        return screen->menu->getChildByTag(TZTitleScreen::Continue) != nullptr;
    }
};

TEST_F(SceneFlowTest, EverySwitchOfTheGameByTouch) {
    director()->runWithScene(TZAppInitLayer::scene());
    TZTitleScreen* t = title();
    ASSERT_NE(t, nullptr) << "start-up moves on to the title";
    EXPECT_FALSE(offersContinue(t));

    press(t, TZTitleScreen::Shop);
    TZShop* s = shop();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->from, "menu");
    tapOn(s->exitItem);
    t = title();
    ASSERT_NE(t, nullptr);

    press(t, TZTitleScreen::NewGame);
    TZLevel* l = level();
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->getLevelIndex(), 0);

    // The end of the road: the run's coins are saved and the shop follows.
    TZPlayerInfo::instance()->addLevelCoins(6);
    l->onLevelComplete();
    s = shop();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->from, "level");
    EXPECT_EQ(TZPlayerInfo::instance()->lastOpenedLevel(), 1);
    EXPECT_EQ(s->hud->coinsLabel->getString(), "6");
    tapOn(s->exitItem);
    l = level();
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->getLevelIndex(), 1);

    // Pause, then "main menu" on the right.
    ASSERT_NE(l->getGui()->pauseButton, nullptr);
    tapOn(l->getGui()->pauseButton);
    step(2);
    ASSERT_TRUE(l->fight().paused);
    tapWindow(0.7f, 0.5f);
    t = title();
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(offersContinue(t));

    press(t, TZTitleScreen::Continue);
    l = level();
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->getLevelIndex(), 1);

    // Death: "restart" on the left plays the same level again, "main menu" leaves.
    l->onHeroDeath();
    step(2);
    tapWindow(0.3f, 0.5f);
    step(1);
    TZLevel* again = level();
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, l);
    EXPECT_EQ(again->getLevelIndex(), 1);
    again->onHeroDeath();
    step(2);
    tapWindow(0.7f, 0.5f);
    t = title();
    ASSERT_NE(t, nullptr);

    // The last level ends with the win overlay, whose "main menu" returns to the title.
    const int last = static_cast<int>(TZLevel::_levels.size()) - 1;
    ASSERT_GT(last, 0);
    TZPlayerInfo::instance()->lastOpenedLevel(last);
    press(t, TZTitleScreen::Continue);
    l = level();
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->getLevelIndex(), last);
    l->onLevelComplete();
    step(40);
    EXPECT_EQ(shown<TZShop>(), nullptr);
    tapWindow(0.8f, 0.15f);
    t = title();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(TZPlayerInfo::instance()->lastOpenedLevel(), last);
}

// Won at a zone's last level, the shop shows the next zone: its pictures are decoded only once
// the level and its fight's pictures are gone, and it comes in from black. Within a zone the
// shop shares the level's scenery and is built during the fade as before.
TEST_F(SceneFlowTest, TheShopAfterAZoneDecodesItsSceneryOnceTheLevelHasGone) {
    struct Case {
        int won;          // the level won, by index
        bool zoneChange;  // the next level is in another zone
    };
    for (const Case& c : {Case{2, true}, Case{0, false}}) {
        SCOPED_TRACE(c.won);
        startWith(Progress{0, 0, c.won, true, {1, 1, 1}});
        const std::string played = TZLoadingScreen::sceneryOf(c.won).at(0);
        const std::string next = TZLoadingScreen::sceneryOf(c.won + 1).at(0);
        ASSERT_EQ(played != next, c.zoneChange) << "the catalogue's zones moved";
        director()->runWithScene(TZLevel::scene(c.won));
        TZLevel* l = level();
        ASSERT_NE(l, nullptr);
        l->onLevelComplete();
        TZShop* s = nullptr;
        const HandOver h = watchHandOver(
            played, next, [&] { return (s = shown<TZShop>()) && s->hud; },
            60 + static_cast<int>(TZLevel::kStarsSeconds * 60) + 120);
        ASSERT_TRUE(h.done);
        EXPECT_FALSE(h.both) << "both zones' backdrops were resident at once";
        EXPECT_EQ(h.builtInFade, !c.zoneChange);
        EXPECT_NE(director()->getTextureCache()->getTextureForKey(next), nullptr);
        // The cover from black over the built shop takes the taps on what is half seen, and is
        // gone in a quarter of a second.
        const size_t children = s->getChildrenCount();
        tapOn(s->exitItem);
        step(1);
        EXPECT_EQ(director()->isInTransition(), !c.zoneChange);
        step(static_cast<int>(TZLayerWithPreloader::kFadeInAfterWait * 60) + 2);
        EXPECT_EQ(s->getChildrenCount(), c.zoneChange ? children - 1 : children);
        director()->reset();
    }
}

// Left from a level of another zone than the one reached (played again from the map), the
// title's scenery is decoded once the level and its fight's pictures are gone, and it comes in
// from black. Left from a level of its own zone it is built during the fade as before.
TEST_F(SceneFlowTest, TheTitleAfterALevelOfAnotherZoneDecodesItsSceneryOnceTheLevelHasGone) {
    const int reached = 7;
    for (const int played : {0, reached}) {
        SCOPED_TRACE(played);
        startWith(Progress{0, 0, reached, true, {1, 1, 1}});
        const std::string left = TZLoadingScreen::sceneryOf(played).at(0);
        const std::string title = TZLoadingScreen::sceneryOf(reached).at(0);
        const bool zoneChange = left != title;
        ASSERT_EQ(zoneChange, played != reached) << "the catalogue's zones moved";
        director()->runWithScene(TZLevel::scene(played));
        TZLevel* l = level();
        ASSERT_NE(l, nullptr);
        tapOn(l->getGui()->pauseButton);
        step(2);
        tapWindow(0.7f, 0.5f);  // main menu
        TZTitleScreen* t = nullptr;
        const HandOver h =
            watchHandOver(left, title, [&] { return (t = shown<TZTitleScreen>()) && t->menu; }, 240);
        ASSERT_TRUE(h.done);
        EXPECT_FALSE(h.both) << "both zones' backdrops were resident at once";
        EXPECT_EQ(h.builtInFade, !zoneChange);
        EXPECT_NE(director()->getTextureCache()->getTextureForKey(title), nullptr);
        director()->reset();
    }
}

}  // namespace
