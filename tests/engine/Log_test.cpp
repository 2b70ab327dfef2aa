// Debug lines are per-frame detail: nothing of them reaches the sink unless switched on, and
// switching them on does not change the ordinary lines.
#include "engine/base/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(Log, DebugLinesReachTheSinkOnlyWhileSwitchedOn) {
    std::vector<std::string> lines;
    engine::setLogSink([&lines](const std::string& line) { lines.push_back(line); });
    ASSERT_FALSE(engine::debugLogging()) << "debug lines must start off";
    engine::logDebug("blow %d", 1);
    engine::log("plain %d", 1);
    engine::setDebugLogging(true);
    engine::logDebug("blow %d", 2);
    engine::log("plain %d", 2);
    engine::setDebugLogging(false);
    engine::logDebug("blow %d", 3);
    engine::setLogSink(nullptr);
    EXPECT_EQ(lines, (std::vector<std::string>{"plain 1", "blow 2", "plain 2"}));
}

TEST(Log, LongLinesAreKeptWhole) {
    std::vector<std::string> lines;
    engine::setLogSink([&lines](const std::string& line) { lines.push_back(line); });
    const std::string long_(2000, 'x');
    engine::setDebugLogging(true);
    engine::logDebug("%s!", long_.c_str());
    engine::setDebugLogging(false);
    engine::log("%s?\n", long_.c_str());
    engine::setLogSink(nullptr);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], long_ + "!");
    EXPECT_EQ(lines[1], long_ + "?");
}

}  // namespace
