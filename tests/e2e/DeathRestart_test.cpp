// A death on the way: the last two levels from a fresh folder, the hero struck down partway
// through the first of them. The bot taps "restart"; the coins of that attempt are gone, the
// level is played again and the game still ends on the win overlay.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "BotRun.h"

namespace {

TEST(DeathRestart, TheLevelIsPlayedAgainAndItsCoinsAreLost) {
    char pattern[] = "/tmp/gh-e2e-death-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string root = pattern;
    const std::string data = root + "/data";
    // --level 7 makes the eighth level the reached one once the title is up; "death" at frame
    // 2400 of its controls kills the hero after a fight or two.
    const BotRun run = BotRun::play(data, root + "/log.txt",
                                    {"--no-java", "--level", "7", "--script", "2400:death"});
    ASSERT_EQ(run.exitCode, 0) << run.logTail();

    const auto died = run.all("died");
    ASSERT_EQ(died.size(), 1u);
    EXPECT_EQ(died[0]->number("level"), 8);
    EXPECT_GT(died[0]->number("lost"), 0) << "no coin had been picked up before the death";
    ASSERT_NE(run.last("press"), nullptr);
    EXPECT_EQ(run.last("press")->raw, "autoplay: press \"restart\"");

    std::vector<int> entered;
    for (const AutoplayLine* l : run.all("level_entered")) entered.push_back(l->number("level"));
    EXPECT_EQ(entered, (std::vector<int>{8, 8, 9}));

    const AutoplayLine* won = run.last("won");
    ASSERT_NE(won, nullptr);
    EXPECT_EQ(won->number("lost"), died[0]->number("lost"));
    engine::UserDefault::Entries stored;
    ASSERT_TRUE(BotRun::readStore(data, stored));
    EXPECT_EQ(BotRun::storedInt(stored, "coins", 0),
              won->number("picked") - won->number("lost") - won->number("spent"));

    const std::string cmd = "rm -rf '" + root + "'";
    EXPECT_EQ(std::system(cmd.c_str()), 0);
}

}  // namespace
