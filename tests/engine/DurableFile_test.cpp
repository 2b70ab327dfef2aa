#include "engine/io/DurableFile.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/io/FileUtils.h"

namespace {

class DurableFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/gh-durable-XXXXXX";
        const char* dir = ::mkdtemp(pattern);
        ASSERT_NE(dir, nullptr);
        folder = dir;
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    std::string folder;
};

TEST_F(DurableFileTest, ReplacesTheWholeFileAndLeavesNoTemporary) {
    const std::string path = folder + "/store.txt";
    ASSERT_TRUE(engine::writeFileDurably(path, "first, and longer than the second"));
    ASSERT_TRUE(engine::writeFileDurably(path, "second"));
    EXPECT_EQ(engine::FileUtils::getInstance()->getStringFromFile(path), "second");
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
    ASSERT_TRUE(engine::writeFileDurably(path, ""));
    EXPECT_EQ(engine::FileUtils::getInstance()->getStringFromFile(path), "");
}

TEST_F(DurableFileTest, AFailedWriteSaysWhereAndKeepsTheOldContents) {
    // A folder that is gone: the temporary cannot even be opened.
    std::string whyNot;
    EXPECT_FALSE(engine::writeFileDurably(folder + "/gone/store.txt", "x", &whyNot));
    EXPECT_EQ(whyNot.rfind("open: ", 0), 0u) << whyNot;

    // The target is a folder: everything up to the rename works, the rename does not, and
    // neither the target nor a temporary is left changed.
    const std::string target = folder + "/taken";
    ASSERT_EQ(::mkdir(target.c_str(), 0755), 0);
    ASSERT_TRUE(engine::writeFileDurably(target + "/inner.txt", "kept"));
    whyNot.clear();
    EXPECT_FALSE(engine::writeFileDurably(target, "new", &whyNot));
    EXPECT_EQ(whyNot.rfind("rename: ", 0), 0u) << whyNot;
    EXPECT_TRUE(std::filesystem::is_directory(target));
    EXPECT_EQ(engine::FileUtils::getInstance()->getStringFromFile(target + "/inner.txt"), "kept");
    EXPECT_FALSE(std::filesystem::exists(target + ".tmp"));

    // Without a place for the reason the answer is the same.
    EXPECT_FALSE(engine::writeFileDurably(folder + "/gone/store.txt", "x"));
}

}  // namespace

// A host whose files live elsewhere (a browser's storage) hears each write that holds, and
// only those.
TEST(DurableWriteListenerTest, HearsEverySuccessfulWriteAndNoFailedOne) {
    char pattern[] = "/tmp/durable-listener-XXXXXX";
    const std::string dir = ::mkdtemp(pattern);
    std::vector<std::string> heard;
    engine::setDurableWriteListener([&](const std::string& path) { heard.push_back(path); });
    EXPECT_TRUE(engine::writeFileDurably(dir + "/a", "one"));
    EXPECT_FALSE(engine::writeFileDurably(dir + "/missing/b", "two"));
    EXPECT_TRUE(engine::writeFileDurably(dir + "/a", "three"));
    engine::setDurableWriteListener(nullptr);
    EXPECT_TRUE(engine::writeFileDurably(dir + "/a", "four"));
    EXPECT_EQ(heard, (std::vector<std::string>{dir + "/a", dir + "/a"}));
    std::filesystem::remove_all(dir);
}
