#include "engine/io/DurableFile.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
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

// Nothing read back can show a missing fsync; only the calls can. The new bytes are synced
// before they replace the old (else a power cut after the rename may leave an empty file), and
// the folder after (else the rename itself may be lost).
TEST_F(DurableFileTest, TheNewFileAndThenItsFolderAreSynced) {
    const std::string path = folder + "/store.txt";
    ASSERT_TRUE(engine::writeFileDurably(path, "old"));
    struct Synced {
        bool isFolder;
        ino_t inode;
        std::string at;  // what path held when the call came
        bool operator==(const Synced& o) const {
            return isFolder == o.isFolder && inode == o.inode && at == o.at;
        }
    };
    std::vector<Synced> calls;
    int failWith = 0;
    engine::setSyncFunction([&](int fd) {
        struct stat st;
        if (::fstat(fd, &st) != 0) return -1;
        calls.push_back({S_ISDIR(st.st_mode), st.st_ino,
                         engine::FileUtils::getInstance()->getStringFromFile(path)});
        if (failWith != 0 && !S_ISDIR(st.st_mode)) {
            errno = failWith;
            return -1;
        }
        return ::fsync(fd);
    });
    const bool written = engine::writeFileDurably(path, "new");

    // A disk that cannot keep the bytes: the write fails and the old file stays.
    failWith = EIO;
    std::string whyNot;
    const bool failed = !engine::writeFileDurably(path, "lost", &whyNot);
    engine::setSyncFunction(nullptr);

    ASSERT_TRUE(written);
    struct stat file, dir;
    ASSERT_EQ(::stat(path.c_str(), &file), 0);
    ASSERT_EQ(::stat(folder.c_str(), &dir), 0);
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_TRUE(calls[0] == (Synced{false, file.st_ino, "old"}))
        << "the new file, before it replaces the old";
    EXPECT_TRUE(calls[1] == (Synced{true, dir.st_ino, "new"})) << "the folder, after the rename";
    EXPECT_TRUE(failed);
    EXPECT_EQ(whyNot.rfind("sync: ", 0), 0u) << whyNot;
    EXPECT_EQ(engine::FileUtils::getInstance()->getStringFromFile(path), "new");
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
}

// Whatever stands at a kept file's path, the read answers at once and never holds more than
// the cap: a FIFO would block a plain open until a writer came, /dev/zero never ends.
TEST_F(DurableFileTest, OnlyARegularFileUpToTheCapIsRead) {
    using engine::SmallFile;
    const std::string atCap(engine::kSmallFileCap, 'x');
    auto file = [](const std::string& bytes) {
        return [bytes](const std::string& p) { return engine::writeFileDurably(p, bytes); };
    };
    auto link = [](const std::string& target) {
        return [target](const std::string& p) { return ::symlink(target.c_str(), p.c_str()) == 0; };
    };
    const struct {
        const char* name;
        std::function<bool(const std::string&)> make;  // puts it at the path
        SmallFile found;
        std::string bytes;
        const char* why;  // part of whyNot
    } cases[] = {
        {"nothing", [](const std::string&) { return true; }, SmallFile::Missing, "", ""},
        {"a regular file", file("GHKV"), SmallFile::Read, "GHKV", ""},
        {"an empty file", file(""), SmallFile::Read, "", ""},
        {"a file of the cap", file(atCap), SmallFile::Read, atCap, ""},
        {"a byte over it", file(atCap + "x"), SmallFile::Oversized, "", "1 MiB"},
        {"a folder", [](const std::string& p) { return ::mkdir(p.c_str(), 0755) == 0; },
         SmallFile::Unreadable, "", "a folder"},
        {"a FIFO", [](const std::string& p) { return ::mkfifo(p.c_str(), 0644) == 0; },
         SmallFile::Unreadable, "", "a FIFO"},
        {"a link to /dev/zero", link("/dev/zero"), SmallFile::Unreadable, "", "a device"},
        {"a link to /dev/null", link("/dev/null"), SmallFile::Unreadable, "", "a device"},
        {"a link to nothing", link("gone"), SmallFile::Missing, "", ""},
        {"a link to itself", link("odd"), SmallFile::Unreadable, "", "symbolic links"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder + "/odd";
        std::filesystem::remove_all(path);
        ASSERT_TRUE(c.make(path));
        std::string bytes = "stale";
        std::string whyNot;
        EXPECT_EQ(engine::readSmallFile(path, bytes, &whyNot), c.found);
        EXPECT_TRUE(bytes == c.bytes) << bytes.size() << " bytes";
        EXPECT_NE(whyNot.find(c.why), std::string::npos) << whyNot;
    }
    // A folder on the way that is a file: nothing there either.
    std::filesystem::remove_all(folder + "/odd");
    ASSERT_TRUE(engine::writeFileDurably(folder + "/odd", "a file"));
    std::string bytes;
    EXPECT_EQ(engine::readSmallFile(folder + "/odd/inner", bytes), SmallFile::Missing);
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
