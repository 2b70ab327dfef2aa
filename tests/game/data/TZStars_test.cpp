// A won level's rating and the best ratings the store keeps.
#include "data/TZStars.h"

#include <gtest/gtest.h>

#include <string>

#include "data/TZPlayerInfo.h"
#include "engine/io/UserDefault.h"
#include "tests/support/TestHarness.h"

namespace {

// A road of 3000 units is walked in 50 s; its par is 75 s.
TEST(TZStars, OneForTheWinOneForHalfTheHealthOneForThePar) {
    const struct {
        float health, maxHealth, seconds;
        int stars;
    } cases[] = {
        {100, 100, 60, 3}, {50, 100, 75, 3},      // both at their very bounds
        {49, 100, 60, 2},  {100, 100, 75.1f, 2},  // one just missed
        {95, 190, 70, 3},  {94, 190, 70, 2},      // the share of the hero's own maximum
        {1, 100, 200, 1},  {0.5f, 100, 76, 1},    // a win by a whisker, slow
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TZStars::forWin(c.health, c.maxHealth, c.seconds, 3000), c.stars)
            << c.health << "/" << c.maxHealth << " in " << c.seconds << " s";
    }
    EXPECT_FLOAT_EQ(TZStars::parSeconds(3000), 75.0f);
    EXPECT_EQ(TZStars::forWin(100, 0, 10, 0), 1) << "nothing known but the win";
}

class StarsStoreTest : public ghtest::EngineTest {
protected:
    static void store(const std::string& key, int value) {
        engine::UserDefault::getInstance()->setIntegerForKey(key, value);
        engine::UserDefault::getInstance()->flush();
    }
};

// A store written before levels were rated loads as it did, with no stars anywhere; ratings
// only ever improve, and what the store holds stays inside 0 to 3.
TEST_F(StarsStoreTest, AStoreWithoutStarsLoadsAndOnlyTheBestIsKept) {
    store("lastOpenedLevel", 5);
    store("coins", 17);
    store("upgrade0", 3);
    TZPlayerInfo* info = TZPlayerInfo::instance();
    info->init();
    EXPECT_EQ(info->lastOpenedLevel(), 5);
    EXPECT_EQ(info->coins, 17);
    EXPECT_EQ(info->getUpgradeTier(TZUpgrade::Attack), TZUpgrade::Tier3);
    for (int level = 0; level < 9; ++level) EXPECT_EQ(info->bestStars(level), 0) << level;

    info->levelWon(2, 2, 9);
    info->levelWon(2, 1, 9);
    EXPECT_EQ(info->bestStars(2), 2) << "a worse win keeps the better rating";
    info->levelWon(2, 3, 9);
    EXPECT_EQ(info->bestStars(2), 3);
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("stars2", -1), 3);
    EXPECT_EQ(info->bestStars(3), 0) << "another level's is its own";

    store("stars4", 7);
    store("stars5", -2);
    info->init();
    EXPECT_EQ(info->bestStars(4), 3);
    EXPECT_EQ(info->bestStars(5), 0);
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("stars4", -1), 3)
        << "an odd stored rating is written back inside its range";
}

}  // namespace
