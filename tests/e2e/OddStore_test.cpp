// A store edited or damaged into values no game writes: the reached level at the integer
// maximum (the bot's own arithmetic on it overflowed), negative purses and a tier beyond the
// last (beside the two other lines at their last tier, as a player who reached the last level
// has them: the last level is beyond a hero without upgrades). The game repairs them when it
// starts, writes them back, and the bot plays on from there as from a sound save: the last
// level, then the win overlay.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "BotRun.h"

namespace {

TEST(OddStore, OutOfRangeValuesAreRepairedOnLoadAndTheGamePlaysOn) {
    char pattern[] = "/tmp/gh-e2e-odd-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string root = pattern;
    const std::string data = root + "/data";
    std::filesystem::create_directories(data);
    using Kind = engine::UserDefault::Kind;
    const engine::UserDefault::Entries odd = {
        {"isGameStarted", {Kind::Bool, "1"}}, {"lastOpenedLevel", {Kind::Integer, "2147483647"}},
        {"coins", {Kind::Integer, "-7"}},     {"boughtCoins", {Kind::Integer, "-1"}},
        {"upgrade0", {Kind::Integer, "99"}},  {"upgrade1", {Kind::Integer, "4"}},
        {"upgrade2", {Kind::Integer, "4"}},
    };
    std::ofstream(data + "/" + engine::UserDefault::kFileName, std::ios::binary)
        << engine::UserDefault::encode(odd);

    const BotRun run = BotRun::play(data, root + "/log.txt", {"--no-java"});
    ASSERT_EQ(run.exitCode, 0) << run.logTail();
    const AutoplayLine* title = run.last("title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->number("stored_level"), 9);
    EXPECT_EQ(title->number("coins"), 0);
    EXPECT_EQ(title->number("bought"), 0);
    std::vector<int> entered;
    for (const AutoplayLine* l : run.all("level_entered")) entered.push_back(l->number("level"));
    EXPECT_EQ(entered, std::vector<int>{9});
    ASSERT_NE(run.last("won"), nullptr);

    engine::UserDefault::Entries stored;
    ASSERT_TRUE(BotRun::readStore(data, stored));
    EXPECT_EQ(BotRun::storedInt(stored, "lastOpenedLevel", -1), 8);
    EXPECT_GE(BotRun::storedInt(stored, "coins", -1), 0);
    EXPECT_EQ(BotRun::storedInt(stored, "boughtCoins", -1), 0);
    EXPECT_EQ(BotRun::storedInt(stored, "upgrade0", -1), 4);

    const std::string cmd = "rm -rf '" + root + "'";
    EXPECT_EQ(std::system(cmd.c_str()), 0);
}

}  // namespace
