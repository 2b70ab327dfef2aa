// The whole game played by the autoplay bot in the real executable, headless, from a fresh data
// folder: title, nine levels, the shop after each, the win overlay; then a second process that
// reads back what the first one saved.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "AutoplayLine.h"
#include "BotRun.h"
#include "engine/io/UserDefault.h"

namespace {

using Entries = engine::UserDefault::Entries;

// A store that cannot be read is recorded as a failure without stopping the caller, which goes on
// with whatever entries there are.
Entries storeOf(const std::string& dataDir) {
    Entries entries;
    EXPECT_TRUE(BotRun::readStore(dataDir, entries)) << "the store file is not intact";
    return entries;
}

int storedInt(const Entries& e, const std::string& key, int fallback) {
    return BotRun::storedInt(e, key, fallback);
}

std::string storedTiers(const Entries& e) {
    return BotRun::storedTiers(e);
}

// Plays the game twice on one data folder, once for the whole suite, because a run is long and the
// tests only read its results. The second run starts from what the first one saved, so the two
// cannot be swapped or run side by side.
class BotRunThrough : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // mkdtemp writes the real name over the X's, so this has to be a writable array.
        char pattern[] = "/tmp/gh-e2e-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root_ = pattern;
        data_ = root_ + "/data";
        first_ = new BotRun(BotRun::play(data_, root_ + "/first.log"));
        // The store is read between the two runs, since the second one writes to the same file.
        afterFirst_ = new Entries(storeOf(data_));
        second_ = new BotRun(BotRun::play(data_, root_ + "/second.log"));
        afterSecond_ = new Entries(storeOf(data_));
    }
    static void TearDownTestSuite() {
        delete first_;
        delete second_;
        delete afterFirst_;
        delete afterSecond_;
        const std::string cmd = "rm -rf '" + root_ + "'";
        EXPECT_EQ(std::system(cmd.c_str()), 0);
    }

    static std::string root_, data_;
    static BotRun* first_;
    static BotRun* second_;
    static Entries* afterFirst_;
    static Entries* afterSecond_;
};

std::string BotRunThrough::root_;
std::string BotRunThrough::data_;
BotRun* BotRunThrough::first_ = nullptr;
BotRun* BotRunThrough::second_ = nullptr;
Entries* BotRunThrough::afterFirst_ = nullptr;
Entries* BotRunThrough::afterSecond_ = nullptr;

TEST_F(BotRunThrough, StartsANewGameAndEndsOnTheWinOverlay) {
    const BotRun& p = *first_;
    ASSERT_EQ(p.exitCode, 0) << p.logTail();
    const AutoplayLine* title = p.last("title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->number("started"), 0);
    ASSERT_FALSE(p.all("press").empty());
    // The first press tells which way the game was started: a fresh folder must offer a new game,
    // where the second run has to continue.
    EXPECT_EQ(p.all("press").front()->raw, "autoplay: press \"New game\"");
    ASSERT_FALSE(p.lines.empty());
    EXPECT_EQ(p.lines.back().event, "won") << p.lines.back().raw;
}

TEST_F(BotRunThrough, EntersEveryLevelInOrder) {
    std::vector<int> entered;
    for (const AutoplayLine* l : first_->all("level_entered"))
        entered.push_back(l->number("level"));
    // front and back are undefined on an empty vector, so this check has to stop the test first.
    ASSERT_FALSE(entered.empty());
    EXPECT_EQ(entered.front(), 1);
    EXPECT_EQ(entered.back(), 9);
    // A death replays the same level; otherwise each level follows the one before.
    for (size_t i = 1; i < entered.size(); ++i) {
        // 1, 2, 2, 3 passes with one replay of level 2; 1, 3 fails for the skipped level and 3, 2
        // for going back.
        EXPECT_TRUE(entered[i] == entered[i - 1] || entered[i] == entered[i - 1] + 1)
            << "level " << entered[i] << " after level " << entered[i - 1];
    }
    std::vector<int> completed;
    for (const AutoplayLine* l : first_->all("level_completed")) {
        completed.push_back(l->number("level"));
    }
    // Stricter than the entries above: a replayed level may be entered twice but has to be
    // completed exactly once, and in order.
    EXPECT_EQ(completed, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(first_->all("shop").size(), 8u) << "a shop after every level but the last";
    EXPECT_EQ(first_->all("shop_exit").size(), 8u) << "each shop left by its exit";
}

TEST_F(BotRunThrough, SavedCoinsArePickedUpMinusSpent) {
    const AutoplayLine* won = first_->last("won");
    ASSERT_NE(won, nullptr);
    int spent = 0;
    // The prices are added up from the single purchases, so the bot's own total is checked against
    // an independent sum.
    for (const AutoplayLine* b : first_->all("bought")) spent += b->number("price");
    EXPECT_EQ(spent, won->number("spent"));
    EXPECT_GT(won->number("picked"), 0);
    EXPECT_GT(spent, 0) << "the bot bought nothing";
    // With 100 coins picked up, 10 lost in deaths and 60 spent, 30 must be in the store.
    const int expected = won->number("picked") - won->number("lost") - spent;
    // Nothing was bought with real money or videos in this run: both purses together.
    EXPECT_EQ(storedInt(*afterFirst_, "coins", 0) + storedInt(*afterFirst_, "boughtCoins", 0),
              expected);
    EXPECT_EQ(storedInt(*afterFirst_, "coins", 0), won->number("coins"));
    // The stored level counts from 0, so 8 stands for the ninth level.
    EXPECT_EQ(storedInt(*afterFirst_, "lastOpenedLevel", -1), 8) << "the last level stays reached";
}

TEST_F(BotRunThrough, StoreHoldsEveryTierBoughtAndTheLastSave) {
    // Each line begins at tier 1 without a purchase, the same value storedTiers assumes for an
    // absent key.
    std::map<std::string, int> tier = {{"punch", 1}, {"kick", 1}, {"hp", 1}};
    for (const AutoplayLine* b : first_->all("bought")) {
        const std::string line = b->text("line");
        // The first kick bought must be tier 2 and the next one tier 3; a skipped or repeated tier
        // stops the test.
        ASSERT_EQ(b->number("tier"), tier[line] + 1) << "tiers are bought one after another";
        tier[line] = b->number("tier");
    }
    // The order punch, kick, hp has to match upgrade0, upgrade1, upgrade2 in storedTiers, as the
    // two are compared as text.
    const std::string bought = std::to_string(tier["punch"]) + "," + std::to_string(tier["kick"]) +
                               "," + std::to_string(tier["hp"]);
    EXPECT_EQ(storedTiers(*afterFirst_), bought);
    EXPECT_EQ(first_->last("won")->text("tiers"), bought);
    // What the bot saw saved last is what is on disk.
    const AutoplayLine* saved = first_->last("store_saved");
    ASSERT_NE(saved, nullptr);
    Entries entries;
    // Here the whole store is compared, so a difference in a key no other test looks at is caught
    // as well.
    ASSERT_TRUE(saved->storeEntries(entries)) << saved->raw;
    EXPECT_TRUE(AutoplayLine::sameEntries(entries, *afterFirst_)) << saved->raw;
}

TEST_F(BotRunThrough, FightsWithEveryKindOfAttack) {
    const AutoplayLine* won = first_->last("won");
    ASSERT_NE(won, nullptr);
    // Each name is a counter on the won line. An absent one reads as -1 through number's fallback,
    // so a renamed counter fails here instead of passing unnoticed.
    for (const char* kind : {"punches", "kicks", "power_punches", "jumps"}) {
        EXPECT_GT(won->number(kind), 0) << kind << " in " << won->raw;
    }
    EXPECT_GE(won->number("coins") + won->number("spent"), 1);
}

TEST_F(BotRunThrough, NoLogLineReportsAMissingAsset) {
    // Matched without regard to case anywhere in a line, so a new log message containing one of
    // these phrases fails the test even if it is about something else.
    const std::regex missing(
        "not found|cannot (load|decode|render)|empty picture|has no (skin|slot|attachment|"
        "animation)|no skeleton|unknown enemy|couldn't load|no level -?[0-9]+ in a catalogue",
        std::regex::icase);
    for (const BotRun* p : {first_, second_}) {
        std::istringstream in(p->log);
        std::string line;
        // Going line by line makes a failure print just the offending line and not the whole log.
        while (std::getline(in, line)) {
            EXPECT_FALSE(std::regex_search(line, missing)) << line;
        }
    }
}

TEST_F(BotRunThrough, ASecondProcessReadsTheProgressBack) {
    const BotRun& p = *second_;
    ASSERT_EQ(p.exitCode, 0) << p.logTail();
    const AutoplayLine* title = p.last("title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->number("started"), 1);
    // The title counts levels from 1: the stored 8 is shown as 9.
    EXPECT_EQ(title->number("stored_level"), 9);
    EXPECT_EQ(title->number("coins"), storedInt(*afterFirst_, "coins", 0));
    // The title is compared with the store taken after the first run, as the second run may have
    // bought more by its end.
    EXPECT_EQ(title->text("tiers"), storedTiers(*afterFirst_));
    EXPECT_EQ(p.all("press").front()->raw, "autoplay: press \"Continue\"");
    // The hero of the replayed last level wears and has what was bought.
    const auto entered = p.all("level_entered");
    ASSERT_FALSE(entered.empty());
    EXPECT_EQ(entered.front()->number("level"), 9);
    EXPECT_EQ(entered.front()->text("tiers"), storedTiers(*afterFirst_));
    const int hpForTier[] = {0, 100, 130, 160, 190};
    // Indexed by tier, which starts at 1, so slot 0 is only padding: tier 1 gives 100 health and
    // tier 3 gives 160.
    EXPECT_EQ(entered.front()->number("hp"), hpForTier[storedInt(*afterFirst_, "upgrade2", 1)]);
    // This has to stop the test on failure, because the sums below read their numbers from that
    // last line.
    ASSERT_EQ(p.lines.back().event, "won");
    // The coins of the replay are added to what was saved.
    const AutoplayLine& won = p.lines.back();
    // With 30 coins saved, 12 picked up in the replay, none lost and 5 spent, the store must end
    // at 37. The won line therefore has to count this process alone, not the coins of the first
    // run.
    EXPECT_EQ(storedInt(*afterSecond_, "coins", 0), storedInt(*afterFirst_, "coins", 0) +
                                                        won.number("picked") - won.number("lost") -
                                                        won.number("spent"));
}

}  // namespace
