// The autoplay bot's process killed (SIGKILL) at random moments, 30 times, and started again on
// the same data folder. The bot announces every write of the store before it begins
// (store_saving) and once it is on disk (store_saved); after each kill the store file must hold
// the last state that reached the disk or one whose write had begun: never a mix of two, never
// an older one, never damaged. Each restart must show that progress on the title, and the game
// must still be winnable at the end.
//
// The moments are random; GH_KILL_SEED=N replays a run (the seed is printed).
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "AutoplayLine.h"
#include "HostProcess.h"
#include "engine/io/UserDefault.h"

namespace {

using Entries = engine::UserDefault::Entries;

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

bool exists(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

std::string value(const std::optional<Entries>& e, const std::string& key, const char* fallback) {
    if (!e) return fallback;
    auto it = e->find(key);
    return it == e->end() ? fallback : it->second.text;
}

std::string describe(const Entries& e) {
    std::string out;
    for (const auto& kv : e) out += kv.first + "=" + kv.second.text + " ";
    return out;
}

// When to pull the plug: right after the n-th announced write (the process is writing the file
// then), after the n-th completed one, or after the n-th line of any kind.
struct KillMoment {
    enum Kind { DuringWrite, AfterWrite, AnyLine } kind;
    int n;
};

TEST(KillRestart, StoredProgressIsAlwaysOneTheGameSaved) {
    std::mt19937 rng(killSeed());

    char pattern[] = "/tmp/gh-kill-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string root = pattern;
    const std::string data = root + "/data";
    const std::string storePath = data + "/" + engine::UserDefault::kFileName;
    const std::vector<std::string> args = {"--headless", "--renderer", "null",       "--fast",
                                           "--autoplay", "--no-java",  "--data-dir", data};

    // What is on disk between processes; nothing before the first start.
    std::optional<Entries> onDisk;
    constexpr int kKills = 30;
    int kills = 0;
    int writesCut = 0;
    for (int run = 0; run < 3 * kKills && kills < kKills; ++run) {
        // Small counts: a run makes two or three writes per level it finishes, and only one
        // when it replays the last of the nine levels.
        const bool lastLevel = value(onDisk, "lastOpenedLevel", "0") == "8";
        const KillMoment moment{static_cast<KillMoment::Kind>(rng() % 3),
                                static_cast<int>(1 + rng() % (lastLevel ? 1 : 2))};
        const int anyLines = static_cast<int>(1 + rng() % 16);
        const std::string logPath = root + "/run" + std::to_string(run) + ".log";
        HostProcess host(GH_HOST_EXE, args, logPath);
        ASSERT_TRUE(host.started());

        std::optional<Entries> durable = onDisk;
        std::vector<Entries> begun;  // writes announced since the last one that completed
        int writing = 0, written = 0, lines = 0;
        bool killed = false, titleSeen = false;
        std::string text;
        while (host.readLine(text)) {
            AutoplayLine line;
            if (!AutoplayLine::parse(text, line)) continue;
            ++lines;
            if (line.event == "title" && !titleSeen) {
                titleSeen = true;
                // The restarted game shows the progress that is on disk.
                EXPECT_EQ(line.number("stored_level"),
                          std::atoi(value(onDisk, "lastOpenedLevel", "0").c_str()) + 1)
                    << "run " << run;
                EXPECT_EQ(line.number("coins"), std::atoi(value(onDisk, "coins", "0").c_str()))
                    << "run " << run;
                EXPECT_EQ(line.text("tiers"), value(onDisk, "upgrade0", "1") + "," +
                                                  value(onDisk, "upgrade1", "1") + "," +
                                                  value(onDisk, "upgrade2", "1"))
                    << "run " << run;
            } else if (line.event == "store_saving") {
                Entries e;
                ASSERT_TRUE(line.storeEntries(e)) << text;
                begun.push_back(e);
                ++writing;
            } else if (line.event == "store_saved") {
                Entries e;
                ASSERT_TRUE(line.storeEntries(e)) << text;
                durable = e;
                begun.clear();
                ++written;
            }
            if (killed) continue;  // the lines written before the end still count
            const bool now = (moment.kind == KillMoment::DuringWrite &&
                              line.event == "store_saving" && writing == moment.n) ||
                             (moment.kind == KillMoment::AfterWrite &&
                              line.event == "store_saved" && written == moment.n) ||
                             (moment.kind == KillMoment::AnyLine && lines == anyLines);
            if (now) {
                host.kill();
                killed = true;
                if (!begun.empty()) ++writesCut;
            }
        }
        const int status = host.wait();
        if (killed) {
            ++kills;
            EXPECT_EQ(status, 128 + 9) << "run " << run;
        } else {
            EXPECT_EQ(status, 0) << "run " << run << " ended by itself without the win";
        }
        const std::string log = readFile(logPath);
        EXPECT_EQ(log.find("is damaged"), std::string::npos) << "run " << run << ": " << log;

        if (!exists(storePath)) {
            EXPECT_FALSE(durable.has_value()) << "run " << run << ": a saved store was lost";
            continue;
        }
        Entries stored;
        ASSERT_TRUE(engine::UserDefault::decode(readFile(storePath), stored))
            << "run " << run << ": the store file is not intact";
        bool known = durable && AutoplayLine::sameEntries(stored, *durable);
        for (const Entries& e : begun) known = known || AutoplayLine::sameEntries(stored, e);
        EXPECT_TRUE(known) << "run " << run << ": the store holds " << describe(stored)
                           << "; last saved " << (durable ? describe(*durable) : "(nothing)");
        onDisk = stored;
    }
    EXPECT_EQ(kills, kKills);
    std::printf("%d kills, %d of them while a write was under way\n", kills, writesCut);

    // After all that the game goes on from where it was and can still be won.
    HostProcess last(GH_HOST_EXE, args, root + "/last.log");
    std::string text;
    std::string end;
    while (last.readLine(text)) {
        AutoplayLine line;
        if (AutoplayLine::parse(text, line) && line.event != "store_saving" &&
            line.event != "store_saved") {
            end = text;
        }
    }
    EXPECT_EQ(last.wait(), 0);
    EXPECT_EQ(end.compare(0, 13, "autoplay: won"), 0) << end;

    const std::string cmd = "rm -rf '" + root + "'";
    EXPECT_EQ(std::system(cmd.c_str()), 0);
}

}  // namespace
