// The difficulty curve of the shipped levels, measured the way a designer would, headless and
// with the null renderer:
// - the bot that buys every tier it can afford plays the whole game from a fresh folder and must
//   win every level and beat the three zone bosses, end three of the last four with less than
//   half its health, none of them taking two minutes and all nine a quarter of an hour;
// - a player who never buys feels the curve from the second level on (median of eight seeds)
//   and loses the late levels;
// - in the eighth level, a buyer who left any one line at its first tier ends far lower than one
//   with every tier, or falls;
// - a player who missed a third of the coins and spent the rest his own way can still win each
//   late level.
// Runs go a few at a time, each its own process.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "BotRun.h"
#include "engine/base/Json.h"
#include "engine/base/Value.h"

namespace {

const int kSeeds = 8;  // medians are taken over seeds 1 to 8

void printTable(const char* who, const BotRun& run) {
    std::printf("%s:", who);
    for (const AutoplayLine* r : run.all("level_result")) {
        std::printf(" L%d %s %d/%d %ss;", r->number("level"), r->text("result").c_str(),
                    r->number("hp"), r->number("max_hp"), r->text("seconds").c_str());
    }
    std::printf("\n");
}

struct Tiers {
    int punch, kick, health;
    std::string text() const {
        return std::to_string(punch) + "," + std::to_string(kick) + "," + std::to_string(health);
    }
};

class CurveTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/gh-e2e-curve-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root = pattern;
    }
    void TearDown() override {
        const std::string cmd = "rm -rf '" + root + "'";
        EXPECT_EQ(std::system(cmd.c_str()), 0);
    }

    // One attempt at `level` (1-based) in a folder of its own; with `tiers`, from a store that
    // has reached the level with those tiers bought, else from a fresh one as a player who
    // never buys.
    std::function<BotRun()> oneLevel(int level, int seed, const Tiers* tiers = nullptr) {
        const std::string name = root + "/l" + std::to_string(level) + "-s" + std::to_string(seed) +
                                 (tiers ? "-" + tiers->text() : "-never");
        std::filesystem::create_directories(name);
        std::vector<std::string> options = {"--no-java", "--one-level",
                                            "--level",   std::to_string(level - 1),
                                            "--seed",    std::to_string(seed)};
        if (tiers) {
            using Kind = engine::UserDefault::Kind;
            const engine::UserDefault::Entries store = {
                {"isGameStarted", {Kind::Bool, "1"}},
                {"lastOpenedLevel", {Kind::Integer, std::to_string(level - 1)}},
                {"upgrade0", {Kind::Integer, std::to_string(tiers->punch)}},
                {"upgrade1", {Kind::Integer, std::to_string(tiers->kick)}},
                {"upgrade2", {Kind::Integer, std::to_string(tiers->health)}},
            };
            std::ofstream(name + "/" + engine::UserDefault::kFileName, std::ios::binary)
                << engine::UserDefault::encode(store);
        } else {
            options.push_back("--never-buy");
        }
        return [=] { return BotRun::play(name, name + ".log", options); };
    }

    // Runs them all, a few at a time (each is a whole process), in the order given.
    static std::vector<BotRun> runAll(const std::vector<std::function<BotRun()>>& jobs) {
        const size_t width = std::max(2u, std::min(8u, std::thread::hardware_concurrency() / 2));
        std::vector<BotRun> out(jobs.size());
        for (size_t start = 0; start < jobs.size(); start += width) {
            std::vector<std::future<BotRun>> batch;
            for (size_t i = start; i < std::min(jobs.size(), start + width); ++i) {
                batch.push_back(std::async(std::launch::async, jobs[i]));
            }
            for (size_t i = 0; i < batch.size(); ++i) out[start + i] = batch[i].get();
        }
        return out;
    }

    // Health left at the end of a run's one level, in percent; a lost level counts 0.
    static double healthLeft(const BotRun& run) {
        const AutoplayLine* r = run.last("level_result");
        if (!r || r->text("result") != "won" || r->number("max_hp") <= 0) return 0;
        return 100.0 * r->number("hp") / r->number("max_hp");
    }

    static double median(std::vector<double> v) {
        std::sort(v.begin(), v.end());
        const size_t n = v.size();
        return n == 0 ? 0 : n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
    }

    // The median health left over seeds 1..kSeeds of the runs `first` .. first + kSeeds - 1.
    static double medianOver(const std::vector<BotRun>& runs, size_t first, const char* what) {
        std::vector<double> left;
        std::printf("%s:", what);
        for (size_t i = first; i < first + kSeeds; ++i) {
            left.push_back(healthLeft(runs[i]));
            std::printf(" %.0f", left.back());
        }
        const double m = median(left);
        std::printf("  median %.1f %%\n", m);
        return m;
    }

    std::string root;
};

TEST_F(CurveTest, BuyingWinsEverythingInTimeNeverBuyingLosesTheLateLevels) {
    std::vector<std::function<BotRun()>> jobs;
    const std::string buyerDir = root + "/buyer";
    jobs.push_back([=] { return BotRun::play(buyerDir, buyerDir + ".log", {"--no-java"}); });
    for (int level = 6; level <= 9; ++level) jobs.push_back(oneLevel(level, 1));
    const std::vector<BotRun> runs = runAll(jobs);

    int losses = 0;
    for (int level = 6; level <= 9; ++level) {
        const BotRun& run = runs[static_cast<size_t>(level - 5)];
        const auto results = run.all("level_result");
        ASSERT_EQ(results.size(), 1u) << run.logTail();
        EXPECT_EQ(results[0]->number("level"), level);
        const bool lost = results[0]->text("result") == "lost";
        EXPECT_EQ(run.exitCode, lost ? 3 : 0);
        losses += lost ? 1 : 0;
        printTable("never buys", run);
    }
    EXPECT_GE(losses, 2) << "a hero who never buys gets through the late levels";

    const BotRun& run = runs[0];
    printTable("buys", run);
    ASSERT_EQ(run.exitCode, 0) << run.logTail();
    std::vector<bool> won(10, false);
    int hardWon = 0;  // late levels won with less than half the health
    double played = 0;
    for (const AutoplayLine* r : run.all("level_result")) {
        const double seconds = std::atof(r->text("seconds").c_str());
        played += seconds;
        if (r->text("result") != "won") continue;
        const int level = r->number("level");
        won.at(static_cast<size_t>(level)) = true;
        EXPECT_LE(seconds, 120.0) << "level " << level << " takes the buyer two minutes";
        const int stars = r->number("stars");
        EXPECT_TRUE(stars >= 1 && stars <= 3) << "level " << level << ": " << r->raw;
        if (level >= 6 && 2 * r->number("hp") < r->number("max_hp")) ++hardWon;
    }
    for (int level = 1; level <= 9; ++level) EXPECT_TRUE(won[level]) << "level " << level;
    // The buyer beats each zone's boss.
    std::vector<int> bosses;
    for (const AutoplayLine* b : run.all("boss_defeated")) bosses.push_back(b->number("level"));
    for (int level : {3, 6, 9}) {
        EXPECT_NE(std::find(bosses.begin(), bosses.end(), level), bosses.end())
            << "the boss of level " << level << " was never beaten";
    }
    EXPECT_GE(hardWon, 3) << "the late levels leave a hero who buys everything too much health";
    EXPECT_LE(played, 15 * 60.0) << "the nine levels take the buyer more than a quarter of an hour";
    std::printf("the buyer played %.1f s in all\n", played);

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
}

// The first level is the gentle lesson; from the second on a player who never buys ends each
// of the next three lower.
TEST_F(CurveTest, NeverBuyingFeelsTheCurveFromTheSecondLevel) {
    struct Case {
        int level;
        double atLeast, atMost;  // median health left, percent
    };
    const Case cases[] = {{1, 90, 100}, {2, 0, 90}, {3, 0, 80}, {4, 0, 70}};
    std::vector<std::function<BotRun()>> jobs;
    for (const Case& c : cases) {
        for (int seed = 1; seed <= kSeeds; ++seed) jobs.push_back(oneLevel(c.level, seed));
    }
    const std::vector<BotRun> runs = runAll(jobs);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        const std::string what = "never buys, level " + std::to_string(c.level);
        const double m = medianOver(runs, i * kSeeds, what.c_str());
        EXPECT_GE(m, c.atLeast) << what;
        EXPECT_LE(m, c.atMost) << what;
    }
}

// Each line left at its first tier, the other two at their last, against all three at the last.
TEST_F(CurveTest, EveryLineAtItsFirstTierCostsTheEighthLevel) {
    const Tiers full = {4, 4, 4};
    const Tiers weak[] = {{1, 4, 4}, {4, 1, 4}, {4, 4, 1}};
    std::vector<std::function<BotRun()>> jobs;
    for (int seed = 1; seed <= kSeeds; ++seed) jobs.push_back(oneLevel(8, seed, &full));
    for (const Tiers& t : weak) {
        for (int seed = 1; seed <= kSeeds; ++seed) jobs.push_back(oneLevel(8, seed, &t));
    }
    const std::vector<BotRun> runs = runAll(jobs);
    for (const BotRun& run : runs) ASSERT_NE(run.last("level_result"), nullptr) << run.logTail();
    const double best = medianOver(runs, 0, "level 8, tiers 4,4,4");
    for (size_t i = 0; i < std::size(weak); ++i) {
        const std::string what = "level 8, tiers " + weak[i].text();
        const double m = medianOver(runs, (i + 1) * kSeeds, what.c_str());
        EXPECT_LE(m, best - 15) << what << " against " << best << " with every tier";
    }
}

// The tiers two thirds of the coins buy, spent the other way from the buyer's order: the weakest
// of them (by the health they leave) in each late level, and a boot left at its second tier in
// the sixth. Each is one attempt at the level.
TEST_F(CurveTest, TwoThirdsOfTheCoinsSpentAnyWayWinEachLateLevel) {
    struct Case {
        int level;
        Tiers tiers;
    };
    const Case cases[] = {
        {6, {4, 2, 1}}, {6, {3, 4, 1}}, {7, {4, 3, 2}}, {8, {4, 4, 2}}, {9, {4, 4, 2}}};
    std::vector<std::function<BotRun()>> jobs;
    for (const Case& c : cases) jobs.push_back(oneLevel(c.level, 1, &c.tiers));
    const std::vector<BotRun> runs = runAll(jobs);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        const BotRun& run = runs[i];
        printTable("two thirds", run);
        const AutoplayLine* entered = run.last("level_entered");
        ASSERT_NE(entered, nullptr) << run.logTail();
        EXPECT_EQ(entered->text("tiers"), c.tiers.text());
        const AutoplayLine* result = run.last("level_result");
        ASSERT_NE(result, nullptr) << run.logTail();
        EXPECT_EQ(result->number("level"), c.level);
        EXPECT_EQ(result->text("result"), "won")
            << "tiers " << c.tiers.text() << " in level " << c.level;
    }
}

}  // namespace
