#include "menus/TZTitleScreen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/GameMetadata.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "level/TZLevelBg.h"
#include "level/TZSoundButton.h"
#include "menus/TZShop.h"
#include "sk/Ads.h"
#include "sk/SWProfile.h"
#include "sk/services/ProfileService.h"
#include "tests/game/menus/MenuTestFixture.h"

namespace {

using menustest::MenuTest;

// The helpers look things up in the title they are given and store nothing, so a pointer from them
// is good only until the director is reset or another scene takes over.
class TZTitleScreenTest : public MenuTest {
protected:
    // Shows the title and runs it until realInit has built it; the items then start to slide.
    TZTitleScreen* openTitle(const Progress& progress = Progress()) {
        // Goes before the scene is created, because the started flag decides whether "Continue" is
        // built at all.
        startWith(progress);
        director()->runWithScene(TZTitleScreen::scene());
        TZTitleScreen* title = shown<TZTitleScreen>();
        EXPECT_NE(title, nullptr);
        if (!title) return nullptr;
        // The menu stays null while the loading screen is up, so its appearance marks the end of
        // realInit.
        harness().stepUntil([title] { return title->menu != nullptr; }, 30);
        EXPECT_NE(title->menu, nullptr);
        // Unlike the shop's helper, this one does not wait for the entrance, which lets a test
        // watch the slide from its beginning.
        return title;
    }

    // Returns the items in the menu's child order, which the tests take as the order from top to
    // bottom. The cast is unchecked, so the menu may hold nothing but sprite items.
    static std::vector<engine::MenuItemSprite*> items(TZTitleScreen* title) {
        std::vector<engine::MenuItemSprite*> out;
        for (engine::Node* child : title->menu->getChildren()) {
            out.push_back(static_cast<engine::MenuItemSprite*>(child));
        }
        return out;
    }
    // The coloured label of an item (drawn over its shadow).
    static engine::Label* face(engine::MenuItemSprite* item) {
        return static_cast<engine::Label*>(item->getNormalImage()->getChildren().at(1));
    }
    // Gives null for an item that was not built, such as Continue on a fresh game.
    static engine::MenuItemSprite* itemWithTag(TZTitleScreen* title, int tag) {
        return static_cast<engine::MenuItemSprite*>(title->menu->getChildByTag(tag));
    }
    // Lets every item finish its entrance.
    void settle() { step(80); }

    float W() const { return TZAppSettings::instance()->visibleSize.width; }
    float H() const { return TZAppSettings::instance()->visibleSize.height; }
};

TEST_F(TZTitleScreenTest, ItemsDependOnWhetherAGameWasStarted) {
    const engine::Color3B yellow(212, 213, 26);
    const engine::Color3B green(131, 213, 31);
    struct Expected {
        std::string text;
        int tag;
    };
    const struct {
        bool started;
        std::vector<Expected> items;
    } cases[] = {
        {false, {{"New game", TZTitleScreen::NewGame}, {"Shop", TZTitleScreen::Shop}}},
        {true,
         {{"Continue", TZTitleScreen::Continue},
          {"New game", TZTitleScreen::NewGame},
          {"Shop", TZTitleScreen::Shop},
          {"Levels", TZTitleScreen::Levels}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.started ? "started" : "fresh");
        Progress progress;
        progress.started = c.started;
        TZTitleScreen* title = openTitle(progress);
        ASSERT_NE(title, nullptr);
        const auto shownItems = items(title);
        ASSERT_EQ(shownItems.size(), c.items.size());
        for (size_t i = 0; i < shownItems.size(); ++i) {
            engine::MenuItemSprite* item = shownItems[i];
            EXPECT_EQ(face(item)->getString(), c.items[i].text);
            EXPECT_EQ(item->getTag(), c.items[i].tag);
            // The first item is large and yellow, the others smaller and green, in a column
            // going down from 0.6 of the height.
            EXPECT_EQ(face(item)->getColor(), i == 0 ? yellow : green);
            EXPECT_FLOAT_EQ(item->getScale(), i == 0 ? 1.0f : 0.7f);
            if (i == 0) {
                EXPECT_FLOAT_EQ(item->getPositionY(), H() * 0.6f);
            } else {
                EXPECT_LT(item->getPositionY(), shownItems[i - 1]->getPositionY());
            }
            // The face draws over a black shadow just below it; pressed, the item turns white.
            auto* shadow = static_cast<engine::Label*>(item->getNormalImage()->getChildren().at(0));
            EXPECT_EQ(shadow->getColor(), engine::Color3B(0, 0, 0));
            EXPECT_LT(shadow->getPositionY(), face(item)->getPositionY());
            EXPECT_EQ(item->getSelectedImage()->getColor(), engine::Color3B(255, 255, 255));
        }
        director()->reset();
    }
}

TEST_F(TZTitleScreenTest, ItemsSlideAndFadeInAQuarterSecondApartAndArePressableMeanwhile) {
    Progress progress;
    progress.started = true;
    TZTitleScreen* title = openTitle(progress);
    ASSERT_NE(title, nullptr);
    const auto shownItems = items(title);
    ASSERT_EQ(shownItems.size(), 4u);
    EXPECT_TRUE(title->menu->isEnabled());
    EXPECT_EQ(title->loadingScreen, nullptr);
    for (auto* item : shownItems) {
        EXPECT_FLOAT_EQ(item->getPositionX(), W() * 0.5f);
        EXPECT_EQ(item->getOpacity(), 0);
    }

    // The entrance ran its first frame together with realInit. After 0.25 s more the first
    // item has arrived and the second has not begun.
    step(15);
    EXPECT_FLOAT_EQ(shownItems[0]->getPositionX(), W() * 0.7f);
    EXPECT_EQ(shownItems[0]->getOpacity(), 255);
    EXPECT_FLOAT_EQ(shownItems[1]->getPositionX(), W() * 0.5f);
    EXPECT_EQ(shownItems[1]->getOpacity(), 0);
    // Halfway through its slide the second is partly faded in and on its way right.
    step(8);
    EXPECT_GT(shownItems[1]->getOpacity(), 0);
    EXPECT_LT(shownItems[1]->getOpacity(), 255);
    EXPECT_GT(shownItems[1]->getPositionX(), W() * 0.5f);
    EXPECT_EQ(shownItems[2]->getOpacity(), 0);
    const float y2 = shownItems[2]->getPositionY();
    step(40);
    for (auto* item : shownItems) {
        EXPECT_FLOAT_EQ(item->getPositionX(), W() * 0.7f);
        EXPECT_EQ(item->getOpacity(), 255);
    }
    EXPECT_FLOAT_EQ(shownItems[2]->getPositionY(), y2) << "the slide is horizontal";

    // A press during the entrance already acts.
    director()->reset();
    title = openTitle(progress);
    ASSERT_NE(title, nullptr);
    step(2);
    engine::MenuItemSprite* shop = itemWithTag(title, TZTitleScreen::Shop);
    ASSERT_LT(shop->getPositionX(), W() * 0.7f);
    tapOn(shop);
    EXPECT_NE(stepUntilShown<TZShop>(5), nullptr);
}

TEST_F(TZTitleScreenTest, EveryPressPlaysTheButtonSoundBeforeItActs) {
    // The game has to count as started in each round, or there would be no Continue item to tap.
    for (int tag : {TZTitleScreen::Continue, TZTitleScreen::NewGame, TZTitleScreen::Shop}) {
        SCOPED_TRACE(tag);
        Progress progress;
        progress.started = true;
        TZTitleScreen* title = openTitle(progress);
        ASSERT_NE(title, nullptr);
        // The last item is in place well before the 80 steps are over, so the tap goes to where
        // the item rests.
        settle();
        // Removes the title music from the recording, so that the first entry is caused by the
        // press.
        ghtest::recordedAudio().clear();
        tapOn(itemWithTag(title, tag));
        const auto& calls = ghtest::recordedAudio().calls();
        ASSERT_FALSE(calls.empty());
        // The first audio call of any kind has to be the button sound, which puts it ahead of any
        // music change by the action.
        EXPECT_EQ(calls.front().op, engine::RecordingAudio::Op::PlayEffect);
        EXPECT_NE(calls.front().path.find("sounds/btn_onPress.mp3"), std::string::npos);
        EXPECT_EQ(count(effectNames(), "btn_onPress.mp3"), 1);
        director()->reset();
    }
}

TEST_F(TZTitleScreenTest, NewGameWipesTheProgressButKeepsBoughtCoinsContinueKeepsIt) {
    const struct {
        int tag;
        int expectedLevel;
        int coins, boughtCoins, tier;
        bool started;
    } cases[] = {
        {TZTitleScreen::NewGame, 0, 0, 4, 1, false},
        {TZTitleScreen::Continue, 3, 20, 4, 3, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tag);
        Progress progress;
        progress.coins = 20;
        progress.boughtCoins = 4;
        progress.level = 3;
        progress.started = true;
        progress.tiers[0] = progress.tiers[1] = progress.tiers[2] = 3;
        TZTitleScreen* title = openTitle(progress);
        ASSERT_NE(title, nullptr);
        settle();
        tapOn(itemWithTag(title, c.tag));

        // Read back right after the press, before the level has touched anything.
        TZPlayerInfo* player = TZPlayerInfo::instance();
        EXPECT_EQ(player->coins, c.coins);
        EXPECT_EQ(player->boughtCoins, c.boughtCoins);
        EXPECT_EQ(player->lastOpenedLevel(), c.expectedLevel);
        for (int type = 0; type < 3; ++type) {
            EXPECT_EQ(player->getUpgradeTier(static_cast<TZUpgrade::UpgradeType>(type)), c.tier);
        }
        EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("coins", -1), c.coins);

        // The level reached starts behind a fade.
        step(1);
        EXPECT_NE(dynamic_cast<engine::TransitionFade*>(director()->getRunningScene()), nullptr);
        TZLevel* level = stepUntilShown<TZLevel>(5);
        ASSERT_NE(level, nullptr);
        EXPECT_EQ(level->getLevelIndex(), c.expectedLevel);
        director()->reset();
        TLLevelLoader::sharedLevels().clear();
    }
}

TEST_F(TZTitleScreenTest, ShopOpensFromTheMenuAndItsExitComesBack) {
    TZTitleScreen* title = openTitle();
    ASSERT_NE(title, nullptr);
    settle();
    tapOn(itemWithTag(title, TZTitleScreen::Shop));
    step(1);
    EXPECT_NE(dynamic_cast<engine::TransitionFade*>(director()->getRunningScene()), nullptr);
    TZShop* shop = stepUntilShown<TZShop>(5);
    ASSERT_NE(shop, nullptr);
    // The shop's exit goes by this value, and "menu" leads back to the title.
    EXPECT_EQ(shop->from, "menu");
}

TEST_F(TZTitleScreenTest, ScenerySkeletonsLogoAndCornerButtonsArePlaced) {
    TZTitleScreen* title = openTitle();
    ASSERT_NE(title, nullptr);
    const engine::Size win = director()->getWinSize();
    ASSERT_NE(title->background, nullptr) << "level 0 of the catalogue is the backdrop";
    // The logo is scaled like the road, so its size follows the backdrop and is not a fixed
    // number.
    const float roadScale = title->background->roadScale;

    // The hero faces right; the zombie is mirrored to face him.
    EXPECT_GT(title->hero->getScaleX(), 0);
    EXPECT_LT(title->zombie->getScaleX(), 0);
    EXPECT_EQ(title->hero->getPosition(), engine::Vec2(W() * 0.3f, 0));
    EXPECT_EQ(title->zombie->getPosition(), engine::Vec2(W() * 0.875f, 0));

    // The logo starts just above the top edge and bounces down to 0.85 of the height.
    EXPECT_FLOAT_EQ(title->logo->getScale(), roadScale);
    // Has to be checked before the first step, while the logo is still outside the window.
    EXPECT_GT(title->logo->getPositionY(), win.height);
    step(40);
    EXPECT_FLOAT_EQ(title->logo->getPositionY(), win.height * 0.85f);
    EXPECT_FLOAT_EQ(title->logo->getPositionX(), win.width * 0.3f);

    // Toggles in the top-right corner, the music one left of the sound one; both fit the
    // corner and show the current settings.
    EXPECT_EQ(title->soundButton->type, TZSoundButton::Sound);
    EXPECT_EQ(title->musicButton->type, TZSoundButton::Music);
    const engine::Rect sound = title->soundButton->getBoundingBox();
    const engine::Rect music = title->musicButton->getBoundingBox();
    // The bounding box includes the button's scale, so this is the height as drawn.
    EXPECT_NEAR(sound.size.height, H() * 0.15f, 0.01f);
    // The margin is a tenth of the button's own size. At a height of 720 the button is 108 tall,
    // the gap 10.8 and its top edge at 709.2.
    EXPECT_NEAR(sound.getMaxY(), H() - sound.size.height * 0.1f, 0.01f);
    EXPECT_NEAR(sound.getMaxX(), W() - sound.size.width * 0.1f, 0.01f);
    // Compares edges and not centres, so the two buttons may not overlap.
    EXPECT_LT(music.getMaxX(), sound.getMinX());
    EXPECT_TRUE(title->soundButton->isOn);
    EXPECT_TRUE(title->musicButton->isOn);

    // Share buttons bottom left, Facebook first.
    EXPECT_EQ(title->facebookButton->getPosition(),
              engine::Vec2(win.width * 0.1f, win.height * 0.1f));
    EXPECT_EQ(title->twitterButton->getPosition(),
              engine::Vec2(win.width * 0.2f, win.height * 0.1f));
    EXPECT_NEAR(title->facebookButton->getBoundingBox().size.height, H() * 0.15f, 0.01f);

    EXPECT_NE(ghtest::recordedAudio().musicPath().find("music_title"), std::string::npos);
}

TEST_F(TZTitleScreenTest, MusicToggleSwitchesTheMusicOff) {
    TZTitleScreen* title = openTitle();
    ASSERT_NE(title, nullptr);
    settle();
    // The toggle looks at its finger once a frame.
    touchDown(centreOf(title->musicButton));
    // The finger has to stay down over a whole frame. Pressed and lifted between two frames, it
    // would be gone before the toggle looked.
    step(1);
    touchUp(centreOf(title->musicButton));
    step(1);
    EXPECT_FALSE(TZAppSettings::instance()->isMusicEnabled());
    // The setting and the playback are checked apart, because switching the setting alone would
    // leave the music running until the next track.
    EXPECT_FALSE(ghtest::recordedAudio().isBackgroundMusicPlaying());
    // The two toggles are independent, so the sound setting has to stay on.
    EXPECT_TRUE(TZAppSettings::instance()->isSoundEnabled());
}

TEST_F(TZTitleScreenTest, ShareButtonsPostTheMessageWithTheStorePage) {
    using sk::ProfileService;
    // Filled by the opener through a reference, so it has to live as long as the opener is
    // installed.
    std::vector<std::string> opened;
    // Both objects are shared between tests, so they are brought to a fresh state before the
    // opener and the keys are set.
    sk::SWProfile::releaseShared();
    ProfileService::shared().reset();
    // Notes the address instead of opening a browser, and returns true to report that the page was
    // opened.
    ProfileService::shared().setUrlOpener([&opened](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    sk::SWProfile::shared()->init("consumer-key", "consumer-secret");
    // Drops boxes left from before, since the number of boxes is checked at the end.
    ghtest::clearMessageBoxes();

    TZTitleScreen* title = openTitle();
    ASSERT_NE(title, nullptr);
    settle();
    const StartupConfig& config = gamemetadata::config();
    // With an empty page address the comparisons below could not show that the link is part of the
    // post.
    ASSERT_FALSE(config.STORE_PAGE_URL.empty());

    tapOn(title->facebookButton);
    step(6);
    ASSERT_EQ(opened.size(), 1u);
    // The expected address is built by the service's own shareUrl. The test therefore proves the
    // provider, the message and the page that were handed over, not the form of the address.
    EXPECT_EQ(opened[0],
              ProfileService::shareUrl(ProfileService::Provider::Facebook,
                                       TZTitleScreen::kShareMessage, config.STORE_PAGE_URL));
    tapOn(title->twitterButton);
    step(6);
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[1],
              ProfileService::shareUrl(ProfileService::Provider::Twitter,
                                       TZTitleScreen::kShareMessage, config.STORE_PAGE_URL));
    // The Twitter post tells its outcome.
    ASSERT_EQ(ghtest::messageBoxes().size(), 1u);
    EXPECT_EQ(ghtest::messageBoxes()[0].title, "Success!");

    sk::SWProfile::releaseShared();
    // Removes the opener before the vector it refers to goes out of scope.
    ProfileService::shared().reset();
}

TEST_F(TZTitleScreenTest, ARewardOnTheTitleIsSavedWithTheCoinSound) {
    Progress progress;
    progress.boughtCoins = 2;
    TZTitleScreen* title = openTitle(progress);
    ASSERT_NE(title, nullptr);
    ghtest::recordedAudio().clear();
    // No step follows, so the 2 bought coins and the 5 new ones have to be added, stored and
    // announced within the call.
    sk::Ads::shared()->onVideoRewardReceived(static_cast<sk::RewardedVideoNetworks>(7), 5);
    EXPECT_EQ(TZPlayerInfo::instance()->boughtCoins, 7);
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("boughtCoins", 0), 7);
    EXPECT_EQ(effectNames(), std::vector<std::string>{"bonus_coin.mp3"});
}

// A catalogue that cannot be read leaves the title without scenery but every item still
// works. A level reached beyond the catalogue is brought back to its last level on load, so
// the title and the shop show that level's scenery.
TEST_F(TZTitleScreenTest, WithoutACatalogueEntryTheTitleHasNoSceneryAndStaysUsable) {
    const std::string broken = harness().writablePath() + "broken/";
    std::filesystem::create_directories(broken + "data");
    std::ofstream(broken + "data/levels.json") << "{ not json";

    const struct {
        const char* name;
        bool brokenFile;
        int level;
    } cases[] = {{"unreadable catalogue", true, 0}, {"level beyond the catalogue", false, 42}};
    const std::vector<std::string> searchPaths = engine::FileUtils::getInstance()->getSearchPaths();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.brokenFile) engine::FileUtils::getInstance()->addSearchPath(broken, true);
        Progress progress;
        progress.level = c.level;
        progress.started = true;
        TZTitleScreen* title = openTitle(progress);
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->background == nullptr, c.brokenFile);
        EXPECT_EQ(logContains("shown without scenery"), c.brokenFile);
        EXPECT_NE(title->hero, nullptr);
        EXPECT_EQ(items(title).size(), 4u);
        settle();

        tapOn(itemWithTag(title, TZTitleScreen::Shop));
        TZShop* shop = stepUntilShown<TZShop>(10);
        ASSERT_NE(shop, nullptr);
        harness().stepUntil([shop] { return shop->hud != nullptr; }, 30);
        EXPECT_EQ(shop->background == nullptr, c.brokenFile);
        step(70);
        tapOn(shop->exitItem);
        title = stepUntilShown<TZTitleScreen>(10);
        ASSERT_NE(title, nullptr);
        harness().stepUntil([title] { return title->menu != nullptr; }, 30);
        settle();

        // With no catalogue at all "Continue" cannot start anything: the title stays.
        if (c.brokenFile) {
            tapOn(itemWithTag(title, TZTitleScreen::Continue));
            step(10);
            EXPECT_EQ(shown<TZTitleScreen>(), title);
            EXPECT_EQ(TZLevel::_instance, nullptr);
            engine::FileUtils::getInstance()->setSearchPaths(searchPaths);
        }
        director()->reset();
        harness().clearLog();
    }
}

}  // namespace

namespace {

// On a phone held sideways (915x412 points, a CSS pixel each) the smaller items are drawn
// shorter than a fingertip. Their touch areas are a fingertip tall around the drawn words, which
// stay where they were, and no area takes a neighbour's touches.
TEST_F(TZTitleScreenTest, OnAPhoneTheItemsTakeTouchesAFingertipTall) {
    harness().view()->setFrameSize(engine::Size(915, 412));
    for (const bool started : {false, true}) {
        SCOPED_TRACE(started ? "started" : "fresh");
        Progress progress;
        progress.started = started;
        TZTitleScreen* title = openTitle(progress);
        ASSERT_NE(title, nullptr);
        settle();
        const auto all = items(title);
        float below = 1e9f;  // the bottom of the area above
        for (engine::MenuItemSprite* item : all) {
            SCOPED_TRACE(face(item)->getString());
            const engine::Rect area = worldRect(item);
            const engine::Rect words = worldRect(face(item));
            // The words are where the item is placed, inside its area.
            EXPECT_NEAR(words.getMidX(), item->getPositionX(), 0.01);
            EXPECT_NEAR(words.getMidY(), item->getPositionY(), 0.01);
            EXPECT_LE(area.getMinY(), words.getMinY() + 0.01);
            EXPECT_GE(area.getMaxY(), words.getMaxY() - 0.01);
            EXPECT_LE(area.getMaxY(), below + 0.01) << "the area reaches into the one above";
            below = area.getMinY();
            // Between two neighbours an item has what lies half way to each.
            if (item != all.front() && item != all.back()) continue;
            EXPECT_GE(area.size.height, 48 - 0.01);
        }
        // A finger just inside the Shop's area, at its top and at its bottom, opens the shop.
        const engine::Rect shop = worldRect(itemWithTag(title, TZTitleScreen::Shop));
        director()->reset();
        for (const float y : {shop.getMaxY() - 1, shop.getMinY() + 1}) {
            ASSERT_NE(openTitle(progress), nullptr);
            settle();
            tap(engine::Vec2(shop.getMidX(), y));
            EXPECT_NE(stepUntilShown<TZShop>(60), nullptr) << "a finger at " << y;
            director()->reset();
        }
    }
}

}  // namespace
