// The game killed (SIGKILL) while its shop is saving purchases, many times over: whatever
// moment the kill lands on, the store must hold a whole number of purchases, each tier with
// its price taken. A tier raised with its coins still in the purse is a free upgrade; coins
// gone without the tier were paid for nothing.
//
// Each run starts from a store with coins to spend and the game past its first level, so the
// bot goes from the title straight to the shop and buys the cheapest next tier until nothing
// is affordable. The kill follows the n-th write the shop begins or completes. The moments and
// the stores are random; GH_KILL_SEED=N replays a run (the seed is printed).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "BotRun.h"
#include "HostProcess.h"

namespace {

using Entries = engine::UserDefault::Entries;
using Kind = engine::UserDefault::Kind;

#if defined(__SANITIZE_ADDRESS__)
#define GH_SLOW_BUILD 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define GH_SLOW_BUILD 1
#endif
#endif

// Each start of an instrumented build takes about three times as long; fewer kills keep the run
// short, and the Release build makes the full count.
#ifdef GH_SLOW_BUILD
constexpr int kKills = 40;
#else
constexpr int kKills = 200;
#endif

constexpr int kLines = 3;

// What the tiers from 2 up to tier cost, at the shop's prices (5, 7, 9).
int paidUpTo(int tier) {
    static const int price[] = {0, 0, 5, 7, 9};
    int sum = 0;
    for (int t = 2; t <= tier; ++t) sum += price[t];
    return sum;
}

struct Progress {
    int coins = 0, bought = 0;
    int tiers[kLines] = {1, 1, 1};

    int paid() const {
        int sum = 0;
        for (int t : tiers) sum += paidUpTo(t);
        return sum;
    }
    // How many purchases the bot makes: the cheapest next tier while the purse covers it.
    int purchases() const {
        Progress p = *this;
        int n = 0;
        for (;;) {
            int best = -1;
            for (int line = 0; line < kLines; ++line) {
                if (p.tiers[line] >= 4) continue;
                const int price = paidUpTo(p.tiers[line] + 1) - paidUpTo(p.tiers[line]);
                if (price > p.coins + p.bought) continue;
                if (best < 0 || price < paidUpTo(p.tiers[best] + 1) - paidUpTo(p.tiers[best]))
                    best = line;
            }
            if (best < 0) return n;
            const int price = paidUpTo(p.tiers[best] + 1) - paidUpTo(p.tiers[best]);
            const int fromCoins = std::min(price, p.coins);
            p.coins -= fromCoins;
            p.bought -= price - fromCoins;
            ++p.tiers[best];
            ++n;
        }
    }
    std::string describe() const {
        return "coins=" + std::to_string(coins) + " bought=" + std::to_string(bought) +
               " tiers=" + std::to_string(tiers[0]) + "," + std::to_string(tiers[1]) + "," +
               std::to_string(tiers[2]);
    }
};

Entries storeFor(const Progress& p) {
    Entries e = {
        {"isGameStarted", {Kind::Bool, "1"}},
        {"lastOpenedLevel", {Kind::Integer, "1"}},
        {"soundEnabled", {Kind::Bool, "1"}},
        {"musicEnabled", {Kind::Bool, "1"}},
        {"coins", {Kind::Integer, std::to_string(p.coins)}},
        {"boughtCoins", {Kind::Integer, std::to_string(p.bought)}},
    };
    for (int line = 0; line < kLines; ++line) {
        e["upgrade" + std::to_string(line)] = {Kind::Integer, std::to_string(p.tiers[line])};
    }
    return e;
}

Progress progressOf(const Entries& e) {
    Progress p;
    p.coins = BotRun::storedInt(e, "coins", 0);
    p.bought = BotRun::storedInt(e, "boughtCoins", 0);
    for (int line = 0; line < kLines; ++line) {
        p.tiers[line] = BotRun::storedInt(e, "upgrade" + std::to_string(line), 1);
    }
    return p;
}

TEST(PurchaseKill, AKilledShopNeverKeepsATierWithoutItsPriceOrThePriceWithoutTheTier) {
    std::mt19937 rng(killSeed());

    char pattern[] = "/tmp/gh-buykill-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string root = pattern;
    const std::string data = root + "/data";
    const std::string storePath = data + "/" + engine::UserDefault::kFileName;
    const std::string logPath = root + "/log.txt";
    const std::vector<std::string> args = {"--headless", "--renderer", "null",       "--fast",
                                           "--autoplay", "--no-java",  "--data-dir", data};

    int duringWrite = 0, raisedTiers = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        // A purse of 5 to 63 coins, some of them bought, over tiers that leave room to buy.
        Progress start;
        do {
            for (int& t : start.tiers) t = 1 + static_cast<int>(rng() % 4);
        } while (start.tiers[0] + start.tiers[1] + start.tiers[2] == 12);
        const int purse = 5 + static_cast<int>(rng() % 59);
        start.bought = static_cast<int>(rng() % 3 == 0 ? rng() % (purse + 1) : 0);
        start.coins = purse - start.bought;
        const int purchases = start.purchases();
        if (purchases == 0) {
            --kill;
            continue;
        }
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data);
        std::ofstream(storePath, std::ios::binary) << engine::UserDefault::encode(storeFor(start));

        // Right after the n-th write of the shop is announced (the kill lands while it or the
        // next one is under way) or after it is reported on disk.
        const bool onBegun = rng() % 2 == 0;
        const int n = 1 + static_cast<int>(rng() % purchases);
        const std::string what = "kill " + std::to_string(kill) + " from " + start.describe() +
                                 (onBegun ? " as write " : " after write ") + std::to_string(n);

        HostProcess host(GH_HOST_EXE, args, logPath);
        ASSERT_TRUE(host.started());
        bool inShop = false, killed = false, begun = false;
        int writes = 0;
        std::string text;
        while (host.readLine(text)) {
            AutoplayLine line;
            if (killed || !AutoplayLine::parse(text, line)) continue;
            if (line.event == "shop") inShop = true;
            if (!inShop) continue;
            const bool atWrite = line.event == (onBegun ? "store_saving" : "store_saved");
            if (line.event == "store_saving") begun = true;
            if (line.event == "store_saved") begun = false;
            if ((atWrite && ++writes == n) || line.event == "shop_exit") {
                host.kill();
                killed = true;
                if (begun) ++duringWrite;
            }
        }
        EXPECT_EQ(host.wait(), 128 + 9) << what << ": " << BotRun::readFile(logPath);
        ASSERT_TRUE(killed) << what << ": the bot never reached the shop";

        Entries stored;
        ASSERT_TRUE(engine::UserDefault::decode(BotRun::readFile(storePath), stored))
            << what << ": the store file is not intact";
        const Progress after = progressOf(stored);
        EXPECT_EQ(after.coins + after.bought + after.paid(),
                  start.coins + start.bought + start.paid())
            << what << ": the store holds " << after.describe();
        for (int line = 0; line < kLines; ++line) {
            EXPECT_GE(after.tiers[line], start.tiers[line]) << what;
            raisedTiers += after.tiers[line] - start.tiers[line];
        }
        EXPECT_GE(after.coins, 0) << what;
        EXPECT_GE(after.bought, 0) << what;
        if (HasFailure()) break;  // one kill's story is enough to go on
    }
    std::printf("%d kills, %d of them while a write was under way; %d tiers bought in all\n",
                kKills, duringWrite, raisedTiers);
    EXPECT_GT(raisedTiers, 0) << "no purchase ever reached the disk: the kills came too early";
    std::filesystem::remove_all(root);
}

}  // namespace
