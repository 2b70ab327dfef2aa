// The map of the levels and playing a level again: what the map offers, that a tap starts the
// level tapped, and that winning it again pays its coins and keeps the level reached.
#include "menus/TZLevelMap.h"

#include <gtest/gtest.h>

#include "data/TZPlayerInfo.h"
#include "engine/scene/MenuItem.h"
#include "level/TZLevel.h"
#include "menus/TZShop.h"
#include "menus/TZStarRow.h"
#include "menus/TZTitleScreen.h"
#include "tests/game/menus/MenuTestFixture.h"

namespace {

class TZLevelMapTest : public menustest::MenuTest {
protected:
    // Progress has to be stored before the map's scene is built, so startWith comes first. The map
    // is then awaited for at most 10 frames; the result is null if it never shows.
    TZLevelMap* openMap(const Progress& progress) {
        startWith(progress);
        director()->runWithScene(TZLevelMap::scene());
        return stepUntilShown<TZLevelMap>(10);
    }
};

TEST_F(TZLevelMapTest, ReachedLevelsOpenWithTheirBestStarsTheRestAreLocked) {
    // Best stars are kept under "stars" plus the level's index, which startWith does not write, so
    // they can be stored before openMap. Levels 1 and 3 get 3 and 1 stars.
    engine::UserDefault::getInstance()->setIntegerForKey("stars0", 3);
    engine::UserDefault::getInstance()->setIntegerForKey("stars2", 1);
    Progress progress;
    progress.level = 3;
    progress.started = true;
    TZLevelMap* map = openMap(progress);
    ASSERT_NE(map, nullptr);
    ASSERT_EQ(map->levelButtons.size(), 9u);
    ASSERT_EQ(map->starRows.size(), 9u);
    const int best[] = {3, 0, 1, 0, 0, 0, 0, 0, 0};
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE("level " + std::to_string(i + 1));
        // The level reached is itself open: with 3 reached, indexes 0 to 3 are enabled and 4 to 8
        // are locked.
        EXPECT_EQ(map->levelButtons[i]->isEnabled(), i <= 3);
        EXPECT_EQ(map->starRows[i]->stars(), best[i]);
    }

    tapOn(map->backButton);
    EXPECT_NE(stepUntilShown<TZTitleScreen>(60), nullptr);
}

TEST_F(TZLevelMapTest, ATappedLevelIsPlayedAgainPaysItsCoinsAndKeepsTheLevelReached) {
    // Only winning the level reached moves progress on: 4 of 4 gives 5, while 1 of 4 stays at 4.
    // With the last index, 8, reached, replaying level 0 leaves 8.
    const struct { int played, reached, reachedAfter; } cases[] = {{1, 4, 4}, {4, 4, 5}, {0, 8, 8}};
    for (const auto& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.played + 1) + " of " +
                     std::to_string(c.reached + 1));
        Progress progress;
        progress.level = c.reached;
        progress.started = true;
        progress.coins = 10;
        TZLevelMap* map = openMap(progress);
        ASSERT_NE(map, nullptr);
        tapOn(map->levelButtons[static_cast<size_t>(c.played)]);
        TZLevel* level = stepUntilShown<TZLevel>(60);
        ASSERT_NE(level, nullptr);
        EXPECT_EQ(level->getLevelIndex(), c.played);
        // The layer is shown before its hero exists, so the win waits until the fight has one.
        harness().stepUntil([level] { return level->getHero() != nullptr; }, 300);
        ASSERT_NE(level->getHero(), nullptr);

        TZPlayerInfo* player = TZPlayerInfo::instance();
        player->addLevelCoins(6);
        level->onLevelComplete();
        EXPECT_EQ(player->lastOpenedLevel(), c.reachedAfter);
        EXPECT_EQ(player->coins, 16) << "the run's coins are paid again";
        EXPECT_GE(player->bestStars(c.played), 1);
        // Each case has no earlier stars for its level, so this run's stars are also the best.
        EXPECT_EQ(level->earnedStars, player->bestStars(c.played));
        EXPECT_NE(stepUntilShown<TZShop>(60 + static_cast<int>(TZLevel::kStarsSeconds * 60)),
                  nullptr);
        director()->reset();
    }
}

// A level the store has not reached cannot be started, whatever asks.
TEST_F(TZLevelMapTest, ALevelNotReachedPlaysTheReachedOne) {
    Progress progress;
    progress.level = 2;
    progress.started = true;
    startWith(progress);
    director()->runWithScene(TZLevelMap::scene());
    ASSERT_NE(stepUntilShown<TZLevelMap>(10), nullptr);
    // Asking for index 6 with 2 reached has to fall back to 2.
    TZAppSettings::instance()->gotoLevel(6);
    TZLevel* level = stepUntilShown<TZLevel>(60);
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->getLevelIndex(), 2);
}

}  // namespace
