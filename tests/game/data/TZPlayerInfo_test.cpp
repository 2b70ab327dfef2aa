#include "data/TZPlayerInfo.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/io/UserDefault.h"
#include "tests/support/TestHarness.h"

namespace {

using Entries = engine::UserDefault::Entries;

// Each test starts from an empty store in a folder of its own, and reads back what is on disk
// (not what the store holds in memory) to see what was flushed.
class TZPlayerInfoTest : public ghtest::EngineTest {
protected:
    void SetUp() override {
        // The base has to run first, because init() below reads the store and must find this
        // test's empty one.
        ghtest::EngineTest::SetUp();
        info = TZPlayerInfo::instance();
        // Coins of a running level have no key of their own in the store, so they are cleared by
        // hand; otherwise a count left by an earlier test could leak into this one.
        info->levelCoins = 0;
        info->init();
    }

    Entries onDisk() const {
        // Opened as binary so that decode() gets the bytes exactly as they were written.
        std::ifstream in(engine::UserDefault::getInstance()->getFilePath(), std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        Entries entries;
        // An unopened or empty file leaves the string empty, so "no file yet" and "nothing in it"
        // both come back as no entries. Bytes that do not decode fail the test.
        if (!bytes.str().empty()) {
            EXPECT_TRUE(engine::UserDefault::decode(bytes.str(), entries));
        }
        return entries;
    }
    std::map<std::string, std::string> diskTexts() const {
        std::map<std::string, std::string> out;
        for (const auto& [key, entry] : onDisk()) out[key] = entry.text;
        return out;
    }
    // Keys whose text on disk changed (or appeared) since before.
    static std::map<std::string, std::string> changed(
        const std::map<std::string, std::string>& before,
        const std::map<std::string, std::string>& after) {
        std::map<std::string, std::string> out;
        // Only the later map is walked, so a key that was removed is not reported, nor is one
        // rewritten with the same text. Tests that must notice a write make sure the old text
        // differs.
        for (const auto& [key, text] : after) {
            auto it = before.find(key);
            if (it == before.end() || it->second != text) out[key] = text;
        }
        return out;
    }
    // Goes straight to the store and past info, whose fields keep their old values until init() is
    // called.
    void store(const std::string& key, int value) {
        engine::UserDefault::getInstance()->setIntegerForKey(key, value);
        engine::UserDefault::getInstance()->flush();
    }

    TZPlayerInfo* info = nullptr;
};

using Texts = std::map<std::string, std::string>;

TEST_F(TZPlayerInfoTest, AFreshInstallationStartsAtLevelZeroWithNothing) {
    EXPECT_EQ(info->coins, 0);
    EXPECT_EQ(info->boughtCoins, 0);
    EXPECT_EQ(info->totalCoins(), 0);
    EXPECT_EQ(info->lastOpenedLevel(), 0);
    EXPECT_FALSE(info->isGameStarted());
    for (auto type : {TZUpgrade::Attack, TZUpgrade::Kick, TZUpgrade::Armor}) {
        EXPECT_EQ(info->upgradeTiers.at(type), TZUpgrade::Tier1);
    }
    // A default that is merely read must stay out of the file: the tiers read as Tier1 here
    // although no upgrade key exists.
    EXPECT_TRUE(onDisk().empty()) << "reading must not write";
}

TEST_F(TZPlayerInfoTest, PricesAreTheSameForEveryLine) {
    // The price belongs to the tier being bought, not to the step from the one before: Tier3 costs
    // 7 whatever the line.
    const std::pair<TZUpgrade::Tier, int> prices[] = {
        {TZUpgrade::Tier1, 0}, {TZUpgrade::Tier2, 5}, {TZUpgrade::Tier3, 7}, {TZUpgrade::Tier4, 9}};
    for (auto type : {TZUpgrade::Attack, TZUpgrade::Kick, TZUpgrade::Armor}) {
        for (const auto& [tier, price] : prices) {
            EXPECT_EQ(info->getUpgradePrice(type, tier), price) << type << "/" << tier;
        }
    }
}

TEST_F(TZPlayerInfoTest, RemoveCoinsSpendsSavedCoinsBeforeBoughtOnes) {
    // In the first case 8 is spent from 5 and 10: the saved 5 go first, the missing 3 come from
    // the bought coins, and 7 remain. When the saved coins are enough, as with 12 - 7, the bought
    // purse is neither changed nor written.
    const struct {
        int coins, bought, levelCoins, spend;
        int coinsAfter, boughtAfter;
        Texts written;
    } cases[] = {
        {5, 10, 0, 8, 0, 7, {{"coins", "0"}, {"boughtCoins", "7"}}},
        {12, 10, 0, 7, 5, 10, {{"coins", "5"}}},
        {7, 3, 0, 7, 0, 3, {{"coins", "0"}}},
        // Coins of the running level are never spent.
        {2, 9, 4, 5, 0, 6, {{"coins", "0"}, {"boughtCoins", "6"}}},
    };
    for (const auto& c : cases) {
        info->coins = c.coins;
        info->boughtCoins = c.bought;
        info->levelCoins = c.levelCoins;
        // Both keys get a text that no case ends with, so any write shows as a change, even when
        // two cases in a row end with the same amount. init() is not called, so info still works
        // from the fields set above.
        store("coins", 1000);
        store("boughtCoins", 1000);
        const Texts before = diskTexts();
        info->removeCoins(c.spend);
        EXPECT_EQ(info->coins, c.coinsAfter);
        EXPECT_EQ(info->boughtCoins, c.boughtAfter);
        EXPECT_EQ(info->levelCoins, c.levelCoins);
        EXPECT_EQ(changed(before, diskTexts()), c.written) << c.coins << " - " << c.spend;
    }
}

TEST_F(TZPlayerInfoTest, EachOperationWritesItsKeysToDiskBeforeReturning) {
    info->coins = 4;
    info->levelCoins = 3;
    Texts before = diskTexts();
    info->saveLevelCoins();
    // Saving adds the level's coins to the saved purse, 4 + 3 = 7, but does not clear them.
    EXPECT_EQ(info->levelCoins, 3);
    EXPECT_EQ(changed(before, diskTexts()), (Texts{{"coins", "7"}}));

    before = diskTexts();
    info->addLevelCoins(2);
    EXPECT_EQ(info->levelCoins, 5);
    // Picking up coins in a level changes memory only; nothing reaches the disk until
    // saveLevelCoins().
    EXPECT_EQ(changed(before, diskTexts()), Texts{});

    info->boughtCoins = 1;
    before = diskTexts();
    info->addBoughtCoins(-3);  // taken down to zero, never into debt
    EXPECT_EQ(changed(before, diskTexts()), (Texts{{"boughtCoins", "0"}}));

    before = diskTexts();
    info->setUpgradeTier(TZUpgrade::Armor, TZUpgrade::Tier3);
    EXPECT_EQ(info->upgradeTiers.at(TZUpgrade::Armor), TZUpgrade::Tier3);
    // The key ends in the line's number (0 attack, 1 kick, 2 armour), and the tier is stored
    // counting from 1.
    EXPECT_EQ(changed(before, diskTexts()), (Texts{{"upgrade2", "3"}}));

    before = diskTexts();
    info->isGameStarted(true);
    info->lastOpenedLevel(4);
    EXPECT_EQ(changed(before, diskTexts()),
              (Texts{{"isGameStarted", "1"}, {"lastOpenedLevel", "4"}}));
    EXPECT_TRUE(info->isGameStarted());
    EXPECT_EQ(info->lastOpenedLevel(), 4);

    // The total takes in the running level's 5 coins, although removeCoins() will not spend them.
    EXPECT_EQ(info->totalCoins(), 7 + 5 + 0);
}

TEST_F(TZPlayerInfoTest, ResetStartsANewGameButKeepsBoughtCoins) {
    // Each value is first moved off its default, in memory and on disk, so that a field reset()
    // forgot would show.
    info->coins = 30;
    info->levelCoins = 6;
    info->addBoughtCoins(11);
    info->isGameStarted(true);
    info->lastOpenedLevel(5);
    info->setUpgradeTier(TZUpgrade::Attack, TZUpgrade::Tier4);
    info->setUpgradeTier(TZUpgrade::Kick, TZUpgrade::Tier2);
    info->saveLevelCoins();

    info->reset();

    EXPECT_EQ(info->coins, 0);
    EXPECT_EQ(info->levelCoins, 0);
    EXPECT_EQ(info->boughtCoins, 11);
    EXPECT_FALSE(info->isGameStarted());
    EXPECT_EQ(info->lastOpenedLevel(), 0);
    for (auto type : {TZUpgrade::Attack, TZUpgrade::Kick, TZUpgrade::Armor}) {
        EXPECT_EQ(info->upgradeTiers.at(type), TZUpgrade::Tier1);
    }
    const Texts disk = diskTexts();
    // The whole file is compared here, not just the changes. "upgrade2" was not set in this test,
    // so its presence shows that reset() writes the tiers even where they already had the starting
    // value.
    EXPECT_EQ(disk, (Texts{{"coins", "0"},
                           {"boughtCoins", "11"},
                           {"isGameStarted", "0"},
                           {"lastOpenedLevel", "0"},
                           {"upgrade0", "1"},
                           {"upgrade1", "1"},
                           {"upgrade2", "1"}}));
}

TEST_F(TZPlayerInfoTest, InitReadsStoredPursesAndTiersNearestValid) {
    // A tier outside 1 to 4 reads as the nearest end of that range: 0 and -7 as Tier1, 5 and 1 <<
    // 30 as Tier4.
    const struct {
        int stored;
        TZUpgrade::Tier read;
    } tiers[] = {{3, TZUpgrade::Tier3},
                 {0, TZUpgrade::Tier1},
                 {-7, TZUpgrade::Tier1},
                 {5, TZUpgrade::Tier4},
                 {1 << 30, TZUpgrade::Tier4}};
    for (const auto& t : tiers) {
        store("coins", 21);
        store("boughtCoins", 4);
        store("upgrade0", t.stored);
        store("upgrade1", 2);
        info->init();
        EXPECT_EQ(info->coins, 21);
        EXPECT_EQ(info->boughtCoins, 4);
        EXPECT_EQ(info->upgradeTiers.at(TZUpgrade::Attack), t.read) << t.stored;
        EXPECT_EQ(info->upgradeTiers.at(TZUpgrade::Kick), TZUpgrade::Tier2);
        // Armour has no stored key in this test and falls back to Tier1.
        EXPECT_EQ(info->upgradeTiers.at(TZUpgrade::Armor), TZUpgrade::Tier1);
    }
}

TEST_F(TZPlayerInfoTest, TheLevelToPlayStaysInsideTheCatalogue) {
    // The level played is the stored one held between 0 and count - 1, so 9 of 9 gives 8. An empty
    // catalogue gives 0, where an unsigned count - 1 would wrap round to a huge number.
    const struct {
        int stored;
        std::size_t count;
        int played;
    } cases[] = {{0, 9, 0}, {8, 9, 8}, {9, 9, 8}, {1000, 9, 8}, {-1, 9, 0}, {3, 0, 0}, {3, 1, 0}};
    for (const auto& c : cases) {
        info->lastOpenedLevel(c.stored);
        EXPECT_EQ(info->playableLevel(c.count), c.played) << c.stored << " of " << c.count;
        EXPECT_EQ(info->lastOpenedLevel(), c.stored) << "the stored value is left alone";
    }
}

TEST_F(TZPlayerInfoTest, PursesSaturateInsteadOfOverflowing) {
    // 2147483000 + 5000 is 4353 more than an int can hold, so the sum has to stop at 2147483647.
    store("coins", 2147483000);
    info->init();
    info->levelCoins = 5000;
    info->saveLevelCoins();
    EXPECT_EQ(info->coins, 2147483647);

    // Nor does a negative amount leave a saved purse in debt.
    info->boughtCoins = 3;
    info->addBoughtCoins(-5);
    EXPECT_EQ(info->boughtCoins, 0);
    info->coins = 2;
    // 2 - 9 would be -7; the purse stops at 0, in memory and on disk.
    info->levelCoins = -9;
    info->saveLevelCoins();
    EXPECT_EQ(info->coins, 0);
    EXPECT_EQ(diskTexts()["coins"], "0");
    EXPECT_EQ(diskTexts()["boughtCoins"], "0");
    info->levelCoins = 0;
}

// A purchase is one write: were the tier and the coins two, a kill between them would keep
// the one without the other (a free upgrade, or coins paid for nothing).
TEST_F(TZPlayerInfoTest, APurchaseWritesTheTierAndItsPriceInOneSave) {
    const struct {
        int coins, bought;
        TZUpgrade::Tier tier;  // of the kick line, bought from the tier below
        bool done;
        Texts written;
    } cases[] = {
        {7, 0, TZUpgrade::Tier3, true, {{"coins", "0"}, {"upgrade1", "3"}}},
        {2, 8, TZUpgrade::Tier4, true, {{"coins", "0"}, {"boughtCoins", "1"}, {"upgrade1", "4"}}},
        {4, 0, TZUpgrade::Tier2, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.coins) + "+" + std::to_string(c.bought));
        store("coins", c.coins);
        store("boughtCoins", c.bought);
        store("upgrade1", c.tier - 1);
        info->init();
        const Texts before = diskTexts();
        std::vector<Texts> saves;
        engine::UserDefault::setFlushObserver([&](const std::string& bytes, bool durable) {
            Entries e;
            if (!durable || !engine::UserDefault::decode(bytes, e)) return;
            Texts texts;
            for (const auto& [key, entry] : e) texts[key] = entry.text;
            saves.push_back(changed(before, texts));
        });
        EXPECT_EQ(info->buyUpgrade(TZUpgrade::Kick, c.tier), c.done);
        engine::UserDefault::setFlushObserver(nullptr);
        EXPECT_EQ(saves, c.done ? std::vector<Texts>{c.written} : std::vector<Texts>{});
        EXPECT_EQ(changed(before, diskTexts()), c.written);
        EXPECT_EQ(info->getUpgradeTier(TZUpgrade::Kick), c.done ? c.tier : c.tier - 1);
    }
}

// The shop checks the price beforehand, but a purse must never be driven below zero whatever
// a caller asks: a debt stored in boughtCoins would outlive every new game.
TEST_F(TZPlayerInfoTest, SpendingMoreThanTheSavedPursesHoldSpendsNothing) {
    // A purchase is paid in full or not at all: 4 + 1 just covers 5, while 3 against 4 leaves the
    // 3 untouched. A negative price is refused, since taking it away would add coins. In the last
    // case the two purses together exceed an int, so adding them up as ints would overflow.
    const struct {
        int coins, bought, levelCoins, price;
        bool spent;
        int coinsAfter, boughtAfter;
    } cases[] = {
        {4, 0, 1, 5, false, 4, 0},  // a coin picked up in a level is not money yet
        {4, 1, 0, 5, true, 0, 0},   {0, 3, 0, 4, false, 0, 3},
        {2, 0, 0, -3, false, 2, 0}, {2147483647, 5, 0, 2147483647, true, 0, 5},
    };
    for (const auto& c : cases) {
        store("coins", c.coins);
        store("boughtCoins", c.bought);
        info->init();
        info->levelCoins = c.levelCoins;
        EXPECT_EQ(info->removeCoins(c.price), c.spent) << c.coins << "+" << c.bought;
        EXPECT_EQ(info->coins, c.coinsAfter) << c.coins << "+" << c.bought;
        EXPECT_EQ(info->boughtCoins, c.boughtAfter) << c.coins << "+" << c.bought;
        EXPECT_EQ(diskTexts()["boughtCoins"], std::to_string(c.boughtAfter));
        info->levelCoins = 0;
    }
}

// A damaged or edited store is repaired once, on load: the clamped value is written back
// (with one log line), so that the game from then on plays as from a sound save.
TEST_F(TZPlayerInfoTest, OutOfRangeStoredValuesAreClampedOnceOnLoadAndWrittenBack) {
    const struct {
        const char* key;
        int stored;
        int kept;
    } cases[] = {
        {"lastOpenedLevel", -1, 0},
        {"lastOpenedLevel", -2147483647 - 1, 0},
        {"lastOpenedLevel", 2147483647, 8},  // the shipped catalogue has nine levels
        {"lastOpenedLevel", 9, 8},
        {"coins", -5, 0},
        {"boughtCoins", -1, 0},
        {"boughtCoins", -2147483647 - 1, 0},
        {"upgrade2", 0, 1},
        {"upgrade1", 2147483647, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.stored));
        store(c.key, c.stored);
        // The log keeps growing through the loop, so each round compares with its own starting
        // count.
        const size_t lines = harness().logCount("out of range");
        info->init();
        EXPECT_EQ(harness().logCount("out of range"), lines + 1);
        EXPECT_EQ(diskTexts()[c.key], std::to_string(c.kept));
        // With -99 as the fallback, a key that had been deleted instead of repaired would not pass
        // for its clamped value.
        EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey(c.key, -99), c.kept);
        info->init();
        EXPECT_EQ(harness().logCount("out of range"), lines + 1) << "repaired once";
    }
    // No round clears what an earlier one repaired, so each key ends with the result of its last
    // case: level 9 became 8, and the kick tier 2147483647 became 4.
    EXPECT_EQ(info->lastOpenedLevel(), 8);
    EXPECT_EQ(info->coins, 0);
    EXPECT_EQ(info->boughtCoins, 0);
    EXPECT_EQ(info->upgradeTiers.at(TZUpgrade::Kick), TZUpgrade::Tier4);
    EXPECT_EQ(info->upgradeTiers.at(TZUpgrade::Armor), TZUpgrade::Tier1);
}

// ---- ratings and levels played again ----

// The store file the game wrote before levels were rated (the bot's whole game: level 9
// reached, every tier bought) reads as it did, without stars, and reading writes nothing.
TEST_F(TZPlayerInfoTest, AStoreFileFromBeforeRatingsLoadsAsItDid) {
    const std::string path = engine::UserDefault::getInstance()->getFilePath();
    engine::UserDefault::destroyInstance();
    {
        std::ifstream in(ghtest::Harness::sourceDir() +
                             "/tests/game/data/fixtures/store_before_stars.ghkv",
                         std::ios::binary);
        ASSERT_TRUE(in.good());
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << in.rdbuf();
    }
    const Texts before = diskTexts();
    ASSERT_EQ(before.at("lastOpenedLevel"), "8");
    info->init();
    EXPECT_EQ(diskTexts(), before);
    EXPECT_EQ(info->coins, 15);
    EXPECT_EQ(info->lastOpenedLevel(), 8);
    EXPECT_TRUE(info->isGameStarted());
    for (auto type : {TZUpgrade::Attack, TZUpgrade::Kick, TZUpgrade::Armor}) {
        EXPECT_EQ(info->upgradeTiers.at(type), TZUpgrade::Tier4);
    }
    for (int level = 0; level < 9; ++level) EXPECT_EQ(info->bestStars(level), 0) << level;

    // The first win after it adds its rating and changes nothing else but the coins.
    info->levelCoins = 6;
    info->levelWon(2, 2, 9);
    EXPECT_EQ(changed(before, diskTexts()), (Texts{{"coins", "21"}, {"stars2", "2"}}));
    info->levelCoins = 0;
}

// A level played again pays its coins again and keeps its best rating, and never takes the
// player back from a later level; winning the level reached opens the next, up to the last.
// All of it is one write.
TEST_F(TZPlayerInfoTest, AWonLevelKeepsItsBestRatingAndNeverLowersTheReachedLevel) {
    const struct {
        const char* what;
        int reached, won, stars, best, levelCoins;
        int reachedAfter, bestAfter;
    } cases[] = {
        {"the reached level opens the next", 3, 3, 2, 0, 4, 4, 2},
        {"a replay keeps the reached level", 6, 2, 1, 0, 5, 6, 1},
        {"a better replay raises the best", 6, 2, 3, 1, 5, 6, 3},
        {"a worse replay keeps the best", 6, 2, 1, 3, 5, 6, 3},
        {"the last level opens nothing", 8, 8, 3, 0, 2, 8, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        info->lastOpenedLevel(c.reached);
        store("stars" + std::to_string(c.won), c.best);
        store("coins", 10);
        info->init();
        info->levelCoins = c.levelCoins;
        int saves = 0;
        engine::UserDefault::setFlushObserver([&](const std::string&, bool durable) {
            saves += durable;
        });
        info->levelWon(c.won, c.stars, 9);
        engine::UserDefault::setFlushObserver(nullptr);
        EXPECT_EQ(saves, 1);
        const Texts disk = diskTexts();
        EXPECT_EQ(disk.at("coins"), std::to_string(10 + c.levelCoins));
        EXPECT_EQ(disk.at("lastOpenedLevel"), std::to_string(c.reachedAfter));
        EXPECT_EQ(disk.at("stars" + std::to_string(c.won)), std::to_string(c.bestAfter));
    }
    info->levelCoins = 0;
}

// A new game starts the ratings over too: the map showed the last game's stars on the new
// game's locked levels, and a new first win below the old best kept the old one.
TEST_F(TZPlayerInfoTest, ANewGameClearsTheRatings) {
    store("stars0", 3);
    store("stars4", 2);
    info->init();
    info->reset();
    const Texts disk = diskTexts();
    for (int level = 0; level < 9; ++level) {
        EXPECT_EQ(disk.count("stars" + std::to_string(level)), 0u) << level;
        EXPECT_EQ(info->bestStars(level), 0) << level;
    }
}

}  // namespace
