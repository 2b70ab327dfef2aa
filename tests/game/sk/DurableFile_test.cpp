#include "sk/services/DurableFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/game/sk/SkTestSupport.h"

namespace {

std::string readAll(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(DurableFile, ReplacesTheWholeFileOrLeavesItAlone) {
    sktest::Capture capture;
    const std::string path = capture.folder + "/records.json";
    ASSERT_TRUE(sk::DurableFile::write(path, "first, and longer than the second"));
    ASSERT_TRUE(sk::DurableFile::write(path, "second"));
    EXPECT_EQ(readAll(path), "second");
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));

    // A folder that is gone: nothing written, one line naming the file.
    const std::string lost = capture.folder + "/gone/records.json";
    EXPECT_FALSE(sk::DurableFile::write(lost, "x"));
    const std::vector<std::string> lines = capture.take();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(lost), std::string::npos);

    // A damaged file is moved aside, never overwritten by the fresh start.
    sk::DurableFile::keepAside(path);
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_EQ(readAll(path + ".damaged"), "second");
}

}  // namespace
