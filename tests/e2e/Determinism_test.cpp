// Two play-throughs with the same options must be the same game: with a fixed time step and a
// seed fixed by --fast, nothing that decides play may read the wall clock or differ otherwise.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "AutoplayLine.h"
#include "BotRun.h"

namespace {

struct Outcome {
    int exitCode = -1;
    std::string won;    // the bot's last line: frames, coins, blows, tiers
    std::string store;  // the store file, byte for byte
};

Outcome playOnce(const std::string& root, const std::string& name) {
    const std::string data = root + "/" + name;
    BotRun run = BotRun::play(data, root + "/" + name + ".log");
    Outcome o;
    o.exitCode = run.exitCode;
    if (const AutoplayLine* won = run.last("won")) o.won = won->raw;
    o.store = BotRun::readFile(data + "/UserDefault.ghkv");
    return o;
}

TEST(Determinism, TwoFastPlayThroughsGiveTheSameFramesAndTheSameSave) {
    char pattern[] = "/tmp/gh-det-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string root = pattern;
    const Outcome a = playOnce(root, "a");
    const Outcome b = playOnce(root, "b");
    ASSERT_EQ(a.exitCode, 0);
    ASSERT_EQ(b.exitCode, 0);
    ASSERT_FALSE(a.won.empty());
    EXPECT_EQ(a.won, b.won);
    EXPECT_FALSE(a.store.empty());
    EXPECT_TRUE(a.store == b.store) << "the two runs saved different progress";
    EXPECT_EQ(std::system(("rm -rf '" + root + "'").c_str()), 0);
}

}  // namespace
