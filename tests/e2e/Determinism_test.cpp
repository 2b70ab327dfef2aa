// Two play-throughs with the same options must be the same game: with a fixed time step and a
// seed fixed by --fast, nothing that decides play may read the wall clock or differ otherwise.
// The first of them must also be the game as it was when determinism.expected was written, so
// a change that moves play without meaning to is seen even though it moves both runs alike.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "AutoplayLine.h"
#include "BotRun.h"

namespace {

struct Outcome {
    int exitCode = -1;
    std::string won;     // the bot's last line: frames, coins, blows, tiers
    std::string events;  // every line the bot wrote but the timings, one per line
    std::string store;   // the store file, byte for byte
};

// FNV-1a, 64 bits: stable across compilers and machines, which std::hash is not.
std::string fingerprint(const std::string& bytes) {
    uint64_t h = 14695981039346656037ull;
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 1099511628211ull;
    }
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
    return hex;
}

Outcome playOnce(const std::string& root, const std::string& name) {
    const std::string data = root + "/" + name;
    BotRun run = BotRun::play(data, root + "/" + name + ".log", {"--no-java"});
    Outcome o;
    o.exitCode = run.exitCode;
    if (const AutoplayLine* won = run.last("won")) o.won = won->raw;
    for (const AutoplayLine& line : run.lines) {
        // Frame times in microseconds: the machine's, not the game's.
        if (line.event == "stats") continue;
        o.events += line.raw + "\n";
    }
    o.store = BotRun::readFile(data + "/UserDefault.ghkv");
    return o;
}

// "events <hex>" and "store <hex>" from the expected file; lines starting with # are notes.
std::string expectedValue(const std::string& text, const std::string& name) {
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (line.compare(0, name.size() + 1, name + " ") == 0) return line.substr(name.size() + 1);
    }
    return std::string();
}

TEST(Determinism, FastPlayThroughsAreTheSameGameAndTheExpectedOne) {
    char pattern[] = "/tmp/gh-det-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string root = pattern;
    const Outcome a = playOnce(root, "a");
    const Outcome b = playOnce(root, "b");
    ASSERT_EQ(a.exitCode, 0);
    ASSERT_EQ(b.exitCode, 0);
    ASSERT_FALSE(a.won.empty());
    EXPECT_EQ(a.won, b.won);
    EXPECT_TRUE(a.events == b.events) << "the two runs played differently";
    EXPECT_FALSE(a.store.empty());
    EXPECT_TRUE(a.store == b.store) << "the two runs saved different progress";

    const std::string expectedText = BotRun::readFile(GH_DETERMINISM_EXPECTED);
    ASSERT_FALSE(expectedText.empty()) << "cannot read " << GH_DETERMINISM_EXPECTED;
    const std::string events = fingerprint(a.events);
    const std::string store = fingerprint(a.store);
    if (events != expectedValue(expectedText, "events") ||
        store != expectedValue(expectedText, "store")) {
        const std::string kept = root + "/events.txt";
        if (FILE* f = std::fopen(kept.c_str(), "wb")) {
            std::fwrite(a.events.data(), 1, a.events.size(), f);
            std::fclose(f);
        }
        ADD_FAILURE() << "The --fast play-through is not the expected one (its lines are kept in "
                      << kept << "; " << a.won << ").\n"
                      << "If the change is meant to move play (the game's data or rules), put\n"
                      << "  events " << events << "\n  store " << store << "\n"
                      << "into " << GH_DETERMINISM_EXPECTED
                      << " in the same commit and say in its message why play moved.\n"
                      << "A change that is not meant to move play must leave it unchanged.";
        return;  // the folder stays for a look at the lines
    }
    EXPECT_EQ(std::system(("rm -rf '" + root + "'").c_str()), 0);
}

}  // namespace
