/*
 * Drives the level wrapper and the progress service beneath it through whole sessions, checking
 * the lines logged, the state held and what is read back from disk. Calls go in through SWLevelUp,
 * and results are read from it or directly from LevelProgressService::shared(). Both are shared
 * objects, so the fixture resets them around every test and can drop them midway to imitate a new
 * launch over the same files. After each such restart init() has to run before levels can be used.
 * Time comes from a counter in the fixture, and taking the captured lines between steps keeps the
 * exact comparisons to the latest calls.
 */
#include "sk/SWLevelUp.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "sk/services/LevelProgressService.h"
#include "tests/game/sk/SkTestSupport.h"

namespace {

using sk::LevelProgressService;
using sk::SWLevelUp;

class SWLevelUpTest : public ::testing::Test {
protected:
    void SetUp() override { restart(); }
    // The clock installed by restart() captures this fixture, so it must be taken out before the
    // fixture is destroyed, or the shared service would go on reading a dead object.
    void TearDown() override {
        SWLevelUp::releaseShared();
        LevelProgressService::shared().reset();
        LevelProgressService::shared().setClock(nullptr);
    }

    // What a new launch of the game sees: fresh wrapper and service over the same files.
    void restart() {
        // Only the objects in memory are dropped: the files stay, and so does the value of now, so
        // time runs on across launches. levelUp is fetched again because the pointer from before
        // the release must not be used any more.
        SWLevelUp::releaseShared();
        LevelProgressService::shared().reset();
        // The lambda reads now at every call, so a test lets time pass by adding to it, without
        // sleeping.
        LevelProgressService::shared().setClock([this] { return now; });
        levelUp = SWLevelUp::shared();
    }

    // Needs init() to have built the world. The index counts from 0 while the ids count from 1, so
    // level(0) is the level whose gate is "GlobalWorld_level1_gate".
    const LevelProgressService::World& level(size_t index) {
        return *LevelProgressService::shared().world()->innerWorldAt(index);
    }

    sktest::Capture capture;
    SWLevelUp* levelUp = nullptr;
    int64_t now = 1000;
};

// A call that takes a level index, paired with the exact line it must log when that index is out
// of range.
struct IndexedCall {
    const char* line;
    std::function<void(SWLevelUp*, int)> call;
};

// Entries that return something also check the fallback value, false or 0. The logged name is not
// always the method's: getFastestPlayTime, getCurrentPlayTime and getSlowestPlayTime report as
// getFastestTime, getLastTime and getSlowestTime. An indexed method added to the wrapper needs its
// own entry here to be covered.
const IndexedCall kIndexedCalls[] = {
    {"SWLevelUp: openLevel call with incorrect level index.",
     [](SWLevelUp* l, int i) { l->openLevel(i); }},
    {"SWLevelUp: onLevelStarted call with incorrect level index.",
     [](SWLevelUp* l, int i) { l->onLevelStarted(i); }},
    {"SWLevelUp: onLevelEnded call with incorrect level index.",
     [](SWLevelUp* l, int i) { l->onLevelEnded(i, true); }},
    {"SWLevelUp: isLevelRunning call with incorrect level index.",
     [](SWLevelUp* l, int i) { EXPECT_FALSE(l->isLevelRunning(i)); }},
    {"SWLevelUp: getLevelBestScore call with incorrect level index.",
     [](SWLevelUp* l, int i) { EXPECT_EQ(l->getLevelBestScore(i), 0); }},
    {"SWLevelUp: getLevelLastScore call with incorrect level index.",
     [](SWLevelUp* l, int i) { EXPECT_EQ(l->getLevelLastScore(i), 0); }},
    {"SWLevelUp: setLevelLastScore call with incorrect level index.",
     [](SWLevelUp* l, int i) { l->setLevelLastScore(i, 5, true); }},
    {"SWLevelUp: getFastestTime call with incorrect level index.",
     [](SWLevelUp* l, int i) { EXPECT_EQ(l->getFastestPlayTime(i), 0); }},
    {"SWLevelUp: getLastTime call with incorrect level index.",
     [](SWLevelUp* l, int i) { EXPECT_EQ(l->getCurrentPlayTime(i), 0); }},
    {"SWLevelUp: getSlowestTime call with incorrect level index.",
     [](SWLevelUp* l, int i) { EXPECT_EQ(l->getSlowestPlayTime(i), 0); }},
};

TEST_F(SWLevelUpTest, EveryIndexedCallRejectsBadIndexesWithItsOwnLine) {
    // Before init there are no levels at all; after init(9) index 9 is one past the end.
    for (int phase = 0; phase < 2; ++phase) {
        // Phase 0 uses the lowest index there is, which fails only because no level exists yet. In
        // phase 1 the valid range is 0 to 8.
        const int badIndex = phase == 0 ? 0 : 9;
        if (phase == 1) {
            levelUp->init(9);
            // With every gate open, a closed gate cannot be what turns a call away: only the index
            // can. The take() below throws away the line this writes, which would otherwise be
            // compared with the first entry's.
            levelUp->forceOpenAllLevels();
            capture.take();
        }
        for (const IndexedCall& c : kIndexedCalls) {
            c.call(levelUp, badIndex);
            // Exactly one line per call: silence, a second message or the text of another method
            // all fail. Taking the lines leaves the capture empty for the next entry.
            EXPECT_EQ(capture.take(), std::vector<std::string>{c.line}) << "index " << badIndex;
        }
    }
    // The int-indexed time queries also turn away negative indexes.
    EXPECT_EQ(levelUp->getFastestPlayTime(-1), 0);
    EXPECT_EQ(capture.take(), std::vector<std::string>{
                                  "SWLevelUp: getFastestTime call with incorrect level index."});
    // A rejected start changed nothing in the service.
    EXPECT_EQ(LevelProgressService::shared().timesStarted(level(8)), 0);
}

TEST_F(SWLevelUpTest, ForceOpenWritesOneLineAndOpensEveryGate) {
    levelUp->init(9);
    // Gates start closed after init(), so the open gates found below are the work of
    // forceOpenAllLevels().
    EXPECT_FALSE(LevelProgressService::shared().isOpen(level(0).gate));
    levelUp->forceOpenAllLevels();
    EXPECT_EQ(capture.take(), std::vector<std::string>{"SWLevelUp: All levels are force opened."});
    for (size_t i = 0; i < 9; ++i) {
        EXPECT_TRUE(LevelProgressService::shared().isOpen(level(i).gate)) << i;
    }
    EXPECT_EQ(LevelProgressService::shared().world()->id, "GlobalWorld");
    // The ids are worth pinning down because the saved records are keyed by them, as the JSON in
    // the tests below shows. Changing how they are built would leave existing records unread.
    EXPECT_EQ(level(0).gate.id, "GlobalWorld_level1_gate");
    ASSERT_NE(level(3).findScore("Score"), nullptr);
    EXPECT_EQ(level(3).findScore("Score")->name, "Score (name)");
}

TEST_F(SWLevelUpTest, StartRefusedWhileRunningOrClosed) {
    levelUp->init(9);
    // The first of five expected lines: a refusal, because the gate is closed. The openLevel()
    // after it logs nothing on success, so it has no line in the list.
    levelUp->onLevelStarted(4);  // gates start closed
    levelUp->openLevel(4);
    levelUp->onLevelStarted(4);
    EXPECT_TRUE(levelUp->isLevelRunning(4));
    // Refused because the level is already running. The run in progress is untouched, and the
    // onLevelEnded() that follows still ends it normally.
    levelUp->onLevelStarted(4);
    levelUp->onLevelEnded(4, true);
    EXPECT_FALSE(levelUp->isLevelRunning(4));
    levelUp->onLevelStarted(4);
    EXPECT_EQ(capture.take(), (std::vector<std::string>{
                                  "SWLevelUp: Failed to start level with index: 4.",
                                  "SWLevelUp: Started level with index: 4.",
                                  "SWLevelUp: Failed to start level with index: 4.",
                                  "SWLevelUp: Ended level with index: 4.",
                                  "SWLevelUp: Started level with index: 4.",
                              }));
    // A level that has been completed can be started again, and its state then goes back to
    // Running.
    EXPECT_EQ(LevelProgressService::shared().state(level(4)),
              LevelProgressService::LevelState::Running);
}

TEST_F(SWLevelUpTest, PlayTimesAndScoresSurviveARestart) {
    levelUp->init(9);
    levelUp->forceOpenAllLevels();
    levelUp->onLevelStarted(2);
    // The two runs last 3500 and 2000. The second ends without completion yet still counts for the
    // times: it becomes both the fastest and the current one, while 3500 remains the slowest.
    now += 3500;
    levelUp->onLevelEnded(2, true);
    levelUp->onLevelStarted(2);
    now += 2000;
    levelUp->onLevelEnded(2, false);
    EXPECT_EQ(levelUp->getFastestPlayTime(2), 2000);
    EXPECT_EQ(levelUp->getCurrentPlayTime(2), 2000);
    EXPECT_EQ(levelUp->getSlowestPlayTime(2), 3500);

    // 50 sets the best score, and 30 then changes only the last one. The unsaved 99 touches
    // neither, although it would have been a new best.
    levelUp->setLevelLastScore(2, 50, true);
    levelUp->setLevelLastScore(2, 30, true);
    levelUp->setLevelLastScore(2, 99, false);  // not saved: no record
    levelUp->setGlobalLastScore(700, true);
    EXPECT_EQ(levelUp->getLevelBestScore(2), 50);
    EXPECT_EQ(levelUp->getLevelLastScore(2), 30);
    EXPECT_EQ(levelUp->getGlobalBestScore(), 700);
    EXPECT_EQ(levelUp->getLevelBestScore(1), 0);

    // A level still running when the game stops is not running after the next launch.
    levelUp->onLevelStarted(5);
    // Nothing is saved explicitly before this point, so every change above must already have
    // reached the file when it was made.
    restart();
    levelUp->init(9);
    EXPECT_EQ(levelUp->getFastestPlayTime(2), 2000);
    EXPECT_EQ(levelUp->getSlowestPlayTime(2), 3500);
    EXPECT_EQ(levelUp->getLevelBestScore(2), 50);
    EXPECT_EQ(levelUp->getLevelLastScore(2), 30);
    EXPECT_EQ(levelUp->getGlobalLastScore(), 700);
    // Two runs ended but only the first was completed, so the count is 1. The failed replay does
    // not take the Completed state away either.
    EXPECT_EQ(LevelProgressService::shared().timesCompleted(level(2)), 1);
    EXPECT_EQ(LevelProgressService::shared().state(level(2)),
              LevelProgressService::LevelState::Completed);
    EXPECT_TRUE(LevelProgressService::shared().isOpen(level(8).gate));
    EXPECT_FALSE(levelUp->isLevelRunning(5));
    capture.take();
    levelUp->onLevelStarted(5);
    // The start is accepted for two reasons that both depend on the reload: the interrupted run
    // was not restored as running, and the gate opened before the restart is still open.
    EXPECT_EQ(capture.take(), std::vector<std::string>{"SWLevelUp: Started level with index: 5."});
}

// What the game is shown at start is what it will find after the next save: a score the file
// holds without being marked recorded, or that is not a finite number, counts as none.
TEST_F(SWLevelUpTest, AStoredScoreReadsAsTheNextSaveWillWriteIt) {
    const std::string path = LevelProgressService::shared().filePath();
    // Level 1 has scores but no "recorded" mark. Level 2 is marked, but its best is text and its
    // last, 1e999, is too large for a double. Level 3 is sound and shows that its neighbours do
    // not spoil it. They are read below at indexes 0, 1 and 2.
    std::ofstream(path) << R"({"scores": {
        "GlobalWorld_level1/Score": {"best": 120.5, "last": 80},
        "GlobalWorld_level2/Score": {"best": "nan", "last": 1e999, "recorded": true},
        "GlobalWorld_level3/Score": {"best": 7, "last": 5, "recorded": true}}})";
    // The first pass reads the text written above, the second what the service saved at the end of
    // the first. Equal results mean that saving did not alter what the game had been shown.
    for (int start = 0; start < 2; ++start) {
        restart();
        levelUp->init(9);
        EXPECT_EQ(levelUp->getLevelBestScore(0), 0) << "start " << start;
        EXPECT_EQ(levelUp->getLevelLastScore(0), 0) << "start " << start;
        EXPECT_EQ(levelUp->getLevelBestScore(1), 0) << "start " << start;
        EXPECT_EQ(levelUp->getLevelLastScore(1), 0) << "start " << start;
        EXPECT_EQ(levelUp->getLevelBestScore(2), 7) << "start " << start;
        EXPECT_EQ(levelUp->getLevelLastScore(2), 5) << "start " << start;
        // Opens level 3 in the first pass and level 4 in the second, so each pass changes a gate
        // that was still closed, and neither is a level whose scores are checked.
        levelUp->openLevel(start + 3);  // a change: every record is written again
    }
}

// Counters read from the file may stand at (or beyond) the largest int; a level start used to
// overflow them (undefined behaviour; the release build wrapped them negative).
TEST_F(SWLevelUpTest, StoredCountersAtTheIntegerMaximumSaturate) {
    // The largest 32-bit int itself, a number far beyond it and a number in quotes that is also
    // too large. All three must be read as 2147483647.
    const char* const stored[] = {"2147483647", "1e300", "\"99999999999\""};
    for (const char* value : stored) {
        SCOPED_TRACE(value);
        restart();
        const std::string path = LevelProgressService::shared().filePath();
        // The gate is stored as open, so the start below is accepted without openLevel(). The
        // stream replaces the records left by the previous value.
        std::ofstream(path) << "{\"levels\": {\"GlobalWorld_level1\": {\"state\": \"completed\", "
                            << "\"started\": " << value << ", \"completed\": " << value
                            << "}}, \"gates\": {\"GlobalWorld_level1_gate\": true}}";
        levelUp->init(9);
        // One more start and one more completion would bring both counters to 2147483648, which an
        // int cannot hold, so they must stay where they are.
        levelUp->onLevelStarted(0);
        levelUp->onLevelEnded(0, true);
        const LevelProgressService& service = LevelProgressService::shared();
        EXPECT_EQ(service.timesStarted(level(0)), 2147483647);
        EXPECT_EQ(service.timesCompleted(level(0)), 2147483647);
        restart();
        levelUp->init(9);
        // The reference taken before the restart is still used here, which relies on shared()
        // returning the same object after reset().
        EXPECT_EQ(service.timesStarted(level(0)), 2147483647) << "saved as it stands";
    }
}

TEST_F(SWLevelUpTest, DamagedRecordsAreKeptAsideAndTheServiceStartsEmpty) {
    const std::string path = LevelProgressService::shared().filePath();
    // The JSON breaks off inside an object, so it cannot be parsed. The service was started in
    // SetUp without reading it: init() is what loads the file.
    std::ofstream(path) << "{\"levels\": {\"GlobalWorld_level1\": ";
    levelUp->init(9);
    const std::vector<std::string> lines = capture.take();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("damaged"), std::string::npos);
    // The damaged file is gone from its place and init() has written no new one there.
    EXPECT_FALSE(std::filesystem::exists(path));
    // The service stays usable after the loss: a level can be opened and started as on a first
    // launch, and no further complaint is logged.
    levelUp->openLevel(0);
    levelUp->onLevelStarted(0);
    EXPECT_EQ(capture.take(), std::vector<std::string>{"SWLevelUp: Started level with index: 0."});
}

}  // namespace
