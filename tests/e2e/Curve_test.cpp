// The difficulty curve of the shipped levels, measured the way a designer would: the bot that
// buys every tier it can afford plays the whole game from a fresh folder and must win every
// level, three of the last four with less than half its health; a player who never buys plays
// each of the last four levels with the gear he started with and must lose two of them. All five
// runs go at once, headless and with the null renderer. A player who missed a third of the
// coins and spent the rest his own way must still be able to win each late level.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>
#include <vector>

#include "BotRun.h"
#include "engine/base/Json.h"
#include "engine/base/Value.h"

namespace {

void printTable(const char* who, const BotRun& run) {
    std::printf("%s:", who);
    for (const AutoplayLine* r : run.all("level_result")) {
        std::printf(" L%d %s %d/%d %ss;", r->number("level"), r->text("result").c_str(),
                    r->number("hp"), r->number("max_hp"), r->text("seconds").c_str());
    }
    std::printf("\n");
}

TEST(Curve, BuyingWinsEverythingNeverBuyingLosesTheLateLevels) {
    char pattern[] = "/tmp/gh-e2e-curve-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string root = pattern;

    std::future<BotRun> buyer = std::async(std::launch::async, [&] {
        return BotRun::play(root + "/buyer", root + "/buyer.log", {"--no-java"});
    });
    std::vector<std::future<BotRun>> neverBuy;
    for (int level = 6; level <= 9; ++level) {
        const std::string name = root + "/never" + std::to_string(level);
        neverBuy.push_back(std::async(std::launch::async, [=] {
            return BotRun::play(
                name, name + ".log",
                {"--no-java", "--never-buy", "--one-level", "--level", std::to_string(level - 1)});
        }));
    }

    int losses = 0;
    for (size_t i = 0; i < neverBuy.size(); ++i) {
        const BotRun run = neverBuy[i].get();
        const auto results = run.all("level_result");
        ASSERT_EQ(results.size(), 1u) << run.logTail();
        EXPECT_EQ(results[0]->number("level"), static_cast<int>(6 + i));
        const bool lost = results[0]->text("result") == "lost";
        EXPECT_EQ(run.exitCode, lost ? 3 : 0);
        losses += lost ? 1 : 0;
        printTable("never buys", run);
    }
    EXPECT_GE(losses, 2) << "a hero who never buys gets through the late levels";

    const BotRun run = buyer.get();
    printTable("buys", run);
    ASSERT_EQ(run.exitCode, 0) << run.logTail();
    std::vector<bool> won(10, false);
    int hardWon = 0;  // late levels won with less than half the health
    for (const AutoplayLine* r : run.all("level_result")) {
        if (r->text("result") != "won") continue;
        const int level = r->number("level");
        won.at(static_cast<size_t>(level)) = true;
        if (level >= 6 && 2 * r->number("hp") < r->number("max_hp")) ++hardWon;
    }
    for (int level = 1; level <= 9; ++level) EXPECT_TRUE(won[level]) << "level " << level;
    EXPECT_GE(hardWon, 3) << "the late levels leave a hero who buys everything too much health";

    // Every coin of the first eight levels pays for every tier (3 x (5 + 7 + 9) coins) by the
    // last shop; the buyer's own purse, short of the coins it left lying, is only reported.
    engine::Value doc;
    ASSERT_TRUE(engine::parseJson(BotRun::readFile("assets/data/levels.json"), doc));
    const engine::ValueVector& levels = doc.asValueMap().at("levels").asValueVector();
    ASSERT_EQ(levels.size(), 9u);
    int available = 0;
    for (size_t i = 0; i + 1 < levels.size(); ++i) {
        for (const engine::Value& e : levels[i].asValueMap().at("enemies").asValueVector()) {
            if (e.asValueMap().at("bonus").asString() == "1") ++available;
        }
    }
    EXPECT_GE(available, 63);
    int earned = 0;
    for (const AutoplayLine* c : run.all("level_completed")) {
        if (c->number("level") < 9) earned += c->number("run_coins");
    }
    std::printf("coins before the last level: %d on the road, %d picked up by the buyer\n",
                available, earned);

    const std::string cmd = "rm -rf '" + root + "'";
    EXPECT_EQ(std::system(cmd.c_str()), 0);
}

// The tiers two thirds of the coins buy, spent the other way from the buyer's order: the weakest
// of them (by the health they leave) in each late level, and a boot left at its second tier in
// the sixth. Each is one attempt at the level.
TEST(Curve, TwoThirdsOfTheCoinsSpentAnyWayWinEachLateLevel) {
    struct Case {
        int level;
        int punch, kick, health;
    };
    const Case cases[] = {{6, 4, 2, 1}, {6, 3, 4, 1}, {7, 4, 3, 2}, {8, 4, 4, 2}, {9, 4, 4, 2}};
    char pattern[] = "/tmp/gh-e2e-curve-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string root = pattern;

    std::vector<std::future<BotRun>> runs;
    for (const Case& c : cases) {
        const std::string name = root + "/l" + std::to_string(c.level) + "-" +
                                 std::to_string(c.punch) + std::to_string(c.kick) +
                                 std::to_string(c.health);
        std::filesystem::create_directories(name);
        using Kind = engine::UserDefault::Kind;
        const engine::UserDefault::Entries store = {
            {"isGameStarted", {Kind::Bool, "1"}},
            {"lastOpenedLevel", {Kind::Integer, std::to_string(c.level - 1)}},
            {"upgrade0", {Kind::Integer, std::to_string(c.punch)}},
            {"upgrade1", {Kind::Integer, std::to_string(c.kick)}},
            {"upgrade2", {Kind::Integer, std::to_string(c.health)}},
        };
        std::ofstream(name + "/" + engine::UserDefault::kFileName, std::ios::binary)
            << engine::UserDefault::encode(store);
        runs.push_back(std::async(std::launch::async, [=] {
            return BotRun::play(name, name + ".log",
                                {"--no-java", "--one-level", "--level", std::to_string(c.level - 1)});
        }));
    }
    for (size_t i = 0; i < runs.size(); ++i) {
        const Case& c = cases[i];
        const BotRun run = runs[i].get();
        printTable("two thirds", run);
        const AutoplayLine* entered = run.last("level_entered");
        ASSERT_NE(entered, nullptr) << run.logTail();
        EXPECT_EQ(entered->text("tiers"), std::to_string(c.punch) + "," + std::to_string(c.kick) +
                                               "," + std::to_string(c.health));
        const AutoplayLine* result = run.last("level_result");
        ASSERT_NE(result, nullptr) << run.logTail();
        EXPECT_EQ(result->number("level"), c.level);
        EXPECT_EQ(result->text("result"), "won")
            << "tiers " << c.punch << "," << c.kick << "," << c.health << " in level " << c.level;
    }

    const std::string cmd = "rm -rf '" + root + "'";
    EXPECT_EQ(std::system(cmd.c_str()), 0);
}

}  // namespace
