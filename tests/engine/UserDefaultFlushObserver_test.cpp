// The store's flush observer: what crash tests and the autoplay bot rely on to know which
// states reached the disk.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/io/UserDefault.h"

using engine::UserDefault;

namespace {

// Runs the real store in a temporary folder and records, at each observer call, the announced
// bytes, the durable flag and what the file held at that instant. The tests then compare these
// records to see how announcement, write and completion follow one another, with and without a
// failing write.
struct Heard {
    std::string bytes;
    bool durable;
    std::string fileAtThatMoment;
};

// A file that does not exist reads as an empty string, which the first-write check below relies
// on.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class FlushObserverTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A writable array, because mkdtemp replaces the X's in place with the name it made.
        char pattern[] = "/tmp/gh-flush-observer-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        // Dropped before the path changes, so that the next getInstance starts a store in the new
        // folder.
        UserDefault::destroyInstance();
        engine::FileUtils::getInstance()->setWritablePath(dir_ + "/");
        engine::setLogSink([](const std::string&) {});
        const std::string file = dir_ + "/" + UserDefault::kFileName;
        UserDefault::setFlushObserver([this, file](const std::string& bytes, bool durable) {
            heard_.push_back({bytes, durable, readFile(file)});
        });
    }
    void TearDown() override {
        // The observer captures this fixture, so it is removed before the store is destroyed and
        // the fixture goes away.
        UserDefault::setFlushObserver(nullptr);
        UserDefault::destroyInstance();
        engine::setLogSink(nullptr);
        const std::string cmd = "rm -rf '" + dir_ + "'";
        EXPECT_EQ(std::system(cmd.c_str()), 0);
    }

    std::string dir_;
    std::vector<Heard> heard_;
};

TEST_F(FlushObserverTest, HearsEachWriteBeforeTheFileChangesAndOnceItHolds) {
    UserDefault* store = UserDefault::getInstance();
    store->setIntegerForKey("coins", 5);
    ASSERT_TRUE(store->flush());
    store->setIntegerForKey("coins", 7);
    ASSERT_TRUE(store->flush());

    // Two flushes with two calls each: entries 0 and 1 belong to the first, 2 and 3 to the second.
    // The second write's "before" entry must therefore find the bytes of entry 1 in the file.
    ASSERT_EQ(heard_.size(), 4u);
    const std::string file = dir_ + "/" + UserDefault::kFileName;
    for (size_t write = 0; write < 2; ++write) {
        const Heard& before = heard_[write * 2];
        const Heard& after = heard_[write * 2 + 1];
        EXPECT_FALSE(before.durable);
        EXPECT_TRUE(after.durable);
        EXPECT_EQ(before.bytes, after.bytes);
        // Before: the previous generation (none at first); after: exactly these bytes.
        EXPECT_EQ(before.fileAtThatMoment, write == 0 ? "" : heard_[1].bytes);
        EXPECT_EQ(after.fileAtThatMoment, after.bytes);
    }
    UserDefault::Entries entries;
    ASSERT_TRUE(UserDefault::decode(heard_[3].bytes, entries));
    EXPECT_EQ(entries["coins"].text, "7");
    EXPECT_EQ(readFile(file), heard_[3].bytes);
}

TEST_F(FlushObserverTest, SilentWithoutChangesAndNeverDurableWhenTheWriteFails) {
    UserDefault* store = UserDefault::getInstance();
    ASSERT_TRUE(store->flush());
    EXPECT_TRUE(heard_.empty()) << "nothing changed, nothing written";

    // The temporary file cannot be created (a folder stands in its way): the write is
    // announced, and never reported done.
    const std::string blocker = dir_ + "/" + UserDefault::kFileName + ".tmp";
    ASSERT_EQ(mkdir(blocker.c_str(), 0755), 0);
    store->setBoolForKey("musicEnabled", false);
    EXPECT_FALSE(store->flush());
    ASSERT_EQ(heard_.size(), 1u);
    EXPECT_FALSE(heard_[0].durable);
    // With the folder gone the next flush can succeed, so the unchanged count at the end is due to
    // the removed observer and not to another failed write.
    ASSERT_EQ(rmdir(blocker.c_str()), 0);

    UserDefault::setFlushObserver(nullptr);
    store->setBoolForKey("musicEnabled", true);
    EXPECT_TRUE(store->flush());
    EXPECT_EQ(heard_.size(), 1u) << "a removed observer hears nothing";
}

}  // namespace
