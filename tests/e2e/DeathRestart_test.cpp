// A death on the way: the game from its second level in a fresh folder, the hero struck down
// partway through it. The bot taps "restart"; the coins of that attempt are gone, the level is
// played again and the game still ends on the win overlay. (The last levels are beyond a hero
// who has bought nothing, so the run starts early enough to earn its upgrades.)
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "BotRun.h"

namespace {

TEST(DeathRestart, TheLevelIsPlayedAgainAndItsCoinsAreLost) {
    char pattern[] = "/tmp/gh-e2e-death-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string root = pattern;
    const std::string data = root + "/data";
    // --level 1 makes the second level the reached one once the title is up; "death" at frame
    // 2400 of its controls kills the hero after a fight or two.
    const BotRun run = BotRun::play(data, root + "/log.txt",
                                    {"--no-java", "--level", "1", "--script", "2400:death"});
    ASSERT_EQ(run.exitCode, 0) << run.logTail();

    // The hard last levels may cost the bot a life of its own later on.
    const auto died = run.all("died");
    ASSERT_GE(died.size(), 1u);
    EXPECT_EQ(died[0]->number("level"), 2);
    EXPECT_GT(died[0]->number("lost"), 0) << "no coin had been picked up before the death";
    ASSERT_NE(run.last("press"), nullptr);
    EXPECT_EQ(run.last("press")->raw, "autoplay: press \"restart\"");

    std::vector<int> entered;
    for (const AutoplayLine* l : run.all("level_entered")) entered.push_back(l->number("level"));
    ASSERT_GE(entered.size(), 3u);
    EXPECT_EQ(std::vector<int>(entered.begin(), entered.begin() + 3), (std::vector<int>{2, 2, 3}));
    EXPECT_EQ(entered.size(), 8 + died.size()) << "a level entered that was neither new nor lost";

    const AutoplayLine* won = run.last("won");
    ASSERT_NE(won, nullptr);
    int lost = 0;
    for (const AutoplayLine* d : died) lost += d->number("lost");
    EXPECT_EQ(won->number("lost"), lost);
    engine::UserDefault::Entries stored;
    ASSERT_TRUE(BotRun::readStore(data, stored));
    EXPECT_EQ(BotRun::storedInt(stored, "coins", 0),
              won->number("picked") - won->number("lost") - won->number("spent"));

    const std::string cmd = "rm -rf '" + root + "'";
    EXPECT_EQ(std::system(cmd.c_str()), 0);
}

}  // namespace
