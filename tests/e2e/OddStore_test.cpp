// What stands in the data folder may not even be a file. A FIFO, a link to a device or a
// folder where the store, the services' records and the controls should be: each is named in
// one log line and left where it is, and the game plays from defaults to the win (it used to
// wait forever on a FIFO and ask for gigabytes from /dev/zero).
//
// A store edited or damaged into values no game writes: the reached level at the integer
// maximum (the bot's own arithmetic on it overflowed), negative purses and a tier beyond the
// last (beside the two other lines at their last tier, as a player who reached the last level
// has them: the last level is beyond a hero without upgrades). The game repairs them when it
// starts, writes them back, and the bot plays on from there as from a sound save: the last
// level, then the win overlay.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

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

TEST(OddStore, FilesThatAreNotFilesAreLeftAloneAndTheGamePlaysFromDefaults) {
    const char* const names[] = {engine::UserDefault::kFileName, "sk_core_storage.json",
                                 "sk_levelprogress.json", "controls.json"};
    const struct {
        const char* name;
        int (*make)(const char* path);
    } kinds[] = {
        {"a FIFO", [](const char* p) { return mkfifo(p, 0644); }},
        {"a device", [](const char* p) { return symlink("/dev/zero", p); }},
        {"a folder", [](const char* p) { return mkdir(p, 0755); }},
    };
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.name);
        char pattern[] = "/tmp/gh-e2e-notfile-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        const std::string data = pattern;
        for (const char* name : names) {
            ASSERT_EQ(kind.make((data + "/" + name).c_str()), 0) << name;
        }

        const BotRun run = BotRun::play(data, data + ".log", {"--no-java"});
        ASSERT_EQ(run.exitCode, 0) << run.logTail();
        EXPECT_NE(run.last("won"), nullptr) << run.logTail();
        for (const char* name : names) {
            const std::string path = data + "/" + name;
            size_t said = 0;
            for (size_t at = run.log.find("read " + path); at != std::string::npos;
                 at = run.log.find("read " + path, at + 1)) {
                ++said;
            }
            EXPECT_EQ(said, 1u) << name << ": " << run.log;
        }
        // The controls are never written, so what stood there still stands.
        struct stat st;
        ASSERT_EQ(lstat((data + "/controls.json").c_str(), &st), 0);
        EXPECT_FALSE(S_ISREG(st.st_mode));
        EXPECT_EQ(run.log.find(".damaged-"), std::string::npos) << run.logTail();

        const std::string cmd = "rm -rf '" + data + "' '" + data + ".log'";
        EXPECT_EQ(std::system(cmd.c_str()), 0);
    }
}

}  // namespace
