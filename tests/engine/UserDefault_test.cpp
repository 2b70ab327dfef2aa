/*
 * Checks the key-value store against real files in a temporary folder: defaults, reloading,
 * damaged contents, leftovers, failing folders and a writer killed in mid-work. The fixture points
 * the writable path at that folder and collects log lines, so tests can also require silence or
 * exactly one message. Destroying the instance saves pending changes and the next getInstance()
 * loads from disk, which is how the tests force a reload. For the same reason an old instance has
 * to go before the folder or the path changes.
 */
#include "engine/io/UserDefault.h"

#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"

using engine::UserDefault;

namespace {

// mkdtemp() overwrites the X characters in place, so the pattern must be a writable array. An
// empty result means the folder could not be made, and SetUp() stops on it.
std::string makeTempDir() {
    char pattern[] = "/tmp/gh-userdefault-XXXXXX";
    const char* dir = mkdtemp(pattern);
    return dir ? std::string(dir) : std::string();
}

// Empties the folder depth first, because rmdir() only removes empty ones. A folder that does not
// exist is passed over quietly.
void removeTree(const std::string& dir) {
    if (DIR* d = opendir(dir.c_str())) {
        while (dirent* e = readdir(d)) {
            std::string name = e->d_name;
            if (name == "." || name == "..") continue;
            std::string path = dir + "/" + name;
            struct stat st;
            // lstat() looks at a link itself, so a link to a folder is unlinked below and the
            // folder it points to is not emptied.
            if (lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
                removeTree(path);
            } else {
                unlink(path.c_str());
            }
        }
        closedir(d);
    }
    rmdir(dir.c_str());
}

// Names come in whatever order readdir() gives, so callers must sort or compare at most one entry.
// A missing folder gives an empty list, just like an empty one.
std::vector<std::string> listDir(const std::string& dir) {
    std::vector<std::string> names;
    if (DIR* d = opendir(dir.c_str())) {
        while (dirent* e = readdir(d)) {
            std::string name = e->d_name;
            if (name != "." && name != "..") names.push_back(name);
        }
        closedir(d);
    }
    return names;
}

std::vector<std::string> damagedFiles(const std::string& dir) {
    std::vector<std::string> out;
    for (const auto& n : listDir(dir)) {
        if (n.find(".damaged-") != std::string::npos) out.push_back(n);
    }
    return out;
}

// Binary mode keeps every byte, including NUL and CR. A missing file reads as an empty string, so
// callers that care must check first that it exists.
std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void writeAll(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Gives each test its own folder and log sink, with no store instance at the start.
class UserDefaultTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Destroying an instance can write to disk, so one left from an earlier test goes before
        // the path is pointed at the new folder.
        UserDefault::destroyInstance();
        dir_ = makeTempDir();
        // With an empty name the writable path set below would become "/".
        ASSERT_FALSE(dir_.empty());
        engine::FileUtils::getInstance()->setWritablePath(dir_ + "/");
        engine::setLogSink([this](const std::string& line) { logs_.push_back(line); });
    }
    // The store goes first, since its last save may still need the folder and the sink. The sink
    // captures this fixture, so it is taken out before the fixture dies.
    void TearDown() override {
        UserDefault::destroyInstance();
        engine::setLogSink(nullptr);
        removeTree(dir_);
    }
    std::string storePath() const { return dir_ + "/" + UserDefault::kFileName; }
    // An empty folder, no store instance and no log lines, as before the first start.
    void startOver() {
        // Destroyed before the folder is emptied, so a late save cannot land in the new one; the
        // log is cleared last to drop whatever that save may have written there.
        UserDefault::destroyInstance();
        removeTree(dir_);
        // A fatal assertion leaves only this helper, so callers wrap the call in
        // ASSERT_NO_FATAL_FAILURE to stop as well.
        ASSERT_EQ(mkdir(dir_.c_str(), 0755), 0);
        logs_.clear();
    }

    std::string dir_;
    std::vector<std::string> logs_;
};

// The same key is asked with both defaults, which shows that a default is handed back and not
// stored. With nothing set, flush() succeeds without creating a file.
TEST_F(UserDefaultTest, FirstRunGivesDefaultsQuietlyAndCreatesNothing) {
    auto* ud = UserDefault::getInstance();
    EXPECT_TRUE(ud->getBoolForKey("soundEnabled", true));
    EXPECT_FALSE(ud->getBoolForKey("soundEnabled", false));
    EXPECT_EQ(ud->getIntegerForKey("coins", 17), 17);
    EXPECT_EQ(ud->getStringForKey("name", "x"), "x");
    EXPECT_TRUE(ud->flush());
    EXPECT_TRUE(logs_.empty());
    EXPECT_TRUE(listDir(dir_).empty());
}

TEST_F(UserDefaultTest, ValuesSurviveFlushAndReload) {
    // Each string serves as a value and as a key, including the empty one. The text with a
    // backslash followed by the letter n must stay distinct from a real line break. The NUL case
    // passes its length, 3 + 1 + 4 = 8, because a plain literal would end at the NUL.
    const std::vector<std::string> strings = {"",
                                              "plain",
                                              "tab\there",
                                              "two\nlines",
                                              "back\\slash\\n",
                                              "crlf\r\n",
                                              "ünïcødé €",
                                              std::string("nul\0byte", 8),
                                              std::string(5000, 'z')};
    const std::vector<int> ints = {0, 1, -1, INT_MAX, INT_MIN, 123456789};
    auto* ud = UserDefault::getInstance();
    for (size_t i = 0; i < strings.size(); ++i) {
        ud->setStringForKey("s" + std::to_string(i), strings[i]);
        ud->setStringForKey(strings[i], "key" + std::to_string(i));
    }
    for (size_t i = 0; i < ints.size(); ++i) ud->setIntegerForKey("i" + std::to_string(i), ints[i]);
    ud->setBoolForKey("yes", true);
    ud->setBoolForKey("no", false);
    ASSERT_TRUE(ud->flush());

    UserDefault::destroyInstance();
    ud = UserDefault::getInstance();
    for (size_t i = 0; i < strings.size(); ++i) {
        // The fallback "?" is none of the stored strings, so a lost key cannot pass for a found
        // one; 42 does the same for the integers below.
        EXPECT_EQ(ud->getStringForKey("s" + std::to_string(i), "?"), strings[i]) << i;
        EXPECT_EQ(ud->getStringForKey(strings[i], "?"), "key" + std::to_string(i)) << i;
    }
    for (size_t i = 0; i < ints.size(); ++i) {
        EXPECT_EQ(ud->getIntegerForKey("i" + std::to_string(i), 42), ints[i]) << i;
    }
    EXPECT_TRUE(ud->getBoolForKey("yes", false));
    // The fallback is the opposite of the stored value, so this passes only if false was really
    // saved.
    EXPECT_FALSE(ud->getBoolForKey("no", true));
    EXPECT_TRUE(logs_.empty());
}

// Two writes and a deletion happen before one flush; the file must hold the final state, with the
// deleted key absent and not merely reset.
TEST_F(UserDefaultTest, OverwrittenAndDeletedKeysReloadAsLastSet) {
    auto* ud = UserDefault::getInstance();
    ud->setIntegerForKey("coins", 5);
    ud->setIntegerForKey("coins", 9);
    ud->setBoolForKey("flag", true);
    ud->deleteValueForKey("flag");
    ASSERT_TRUE(ud->flush());
    UserDefault::destroyInstance();
    ud = UserDefault::getInstance();
    EXPECT_EQ(ud->getIntegerForKey("coins", 0), 9);
    EXPECT_FALSE(ud->hasKey("flag"));
}

// There is no flush() here on purpose: the value can reach the second instance only through the
// save made on destruction.
TEST_F(UserDefaultTest, DestroyInstanceSavesUnflushedChanges) {
    UserDefault::getInstance()->setIntegerForKey("lastOpenedLevel", 4);
    UserDefault::destroyInstance();
    EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey("lastOpenedLevel", 0), 4);
}

// encode() and decode() work on plain strings, so this needs no folder and no fixture.
TEST(UserDefaultFormat, EveryTruncationAndEveryFlippedByteIsRejected) {
    UserDefault::Entries entries;
    entries["coins"] = {UserDefault::Kind::Integer, "120"};
    entries["musicEnabled"] = {UserDefault::Kind::Bool, "1"};
    entries["name"] = {UserDefault::Kind::String, "a\tb"};
    const std::string good = UserDefault::encode(entries);
    UserDefault::Entries out;
    // If the intact bytes did not decode, every rejection below would pass without proving
    // anything.
    ASSERT_TRUE(UserDefault::decode(good, out));
    EXPECT_EQ(out.size(), 3u);
    // Runs from the empty prefix to the one that lacks just the last byte.
    for (size_t len = 0; len < good.size(); ++len) {
        EXPECT_FALSE(UserDefault::decode(good.substr(0, len), out)) << "prefix " << len;
    }
    for (size_t i = 0; i < good.size(); ++i) {
        std::string bad = good;
        // Flipping the lowest bit turns the digit 0 into 1 and 2 into 3, so a damaged number still
        // looks like a number and must be caught in another way.
        bad[i] ^= 0x01;
        EXPECT_FALSE(UserDefault::decode(bad, out)) << "flipped byte " << i;
    }
}

// Each case is a file that must be treated as damaged.
struct DamagedCase {
    const char* name;
    std::string bytes;
};

// An intact store whose values, 300 and false, differ from the fallbacks used in the damage test,
// so anything salvaged from a damaged copy would show.
std::string validStore() {
    UserDefault::Entries e;
    e["coins"] = {UserDefault::Kind::Integer, "300"};
    e["soundEnabled"] = {UserDefault::Kind::Bool, "0"};
    return UserDefault::encode(e);
}

std::string checksummed(const char* kind, const char* key, const char* value) {
    // encode() does not judge values, so it can produce intact files with bad contents.
    UserDefault::Entries e;
    // The first letter of kind is used directly as the Kind, which lets a case pass "x" for a kind
    // the store does not know.
    e[key] = {static_cast<UserDefault::Kind>(kind[0]), value};
    return UserDefault::encode(e);
}

TEST_F(UserDefaultTest, DamagedFileIsKeptAsideAndStoreStartsFromDefaults) {
    const std::string good = validStore();
    // The first five cases break the file as a whole, while the last four are well formed with
    // contents that make no sense. 99999999999 consists only of digits but exceeds INT_MAX,
    // 2147483647.
    const std::vector<DamagedCase> cases = {
        {"empty", ""},
        {"truncated", good.substr(0, good.size() - 3)},
        {"trailing garbage", good + "x"},
        {"not a store", "<?xml version=\"1.0\"?><userDefaultRoot/>"},
        {"binary noise", std::string("\x89PNG\r\n\x1a\n\0\0", 10)},
        {"integer not a number", checksummed("i", "coins", "12ab")},
        {"integer overflow", checksummed("i", "coins", "99999999999")},
        {"bool not 0 or 1", checksummed("b", "flag", "yes")},
        {"unknown kind", checksummed("x", "coins", "1")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(startOver());
        writeAll(storePath(), c.bytes);

        auto* ud = UserDefault::getInstance();
        EXPECT_EQ(ud->getIntegerForKey("coins", -5), -5);
        EXPECT_TRUE(ud->getBoolForKey("soundEnabled", true));
        // One damaged file must give one line, even though two keys have been read by now.
        ASSERT_EQ(logs_.size(), 1u);
        EXPECT_NE(logs_[0].find("damaged"), std::string::npos) << logs_[0];

        auto aside = damagedFiles(dir_);
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(readAll(dir_ + "/" + aside[0]), c.bytes);
        // The message has to name the kept file, so that a reader of the log can find it.
        EXPECT_NE(logs_[0].find(aside[0]), std::string::npos) << logs_[0];

        ud->setIntegerForKey("coins", 1);
        ASSERT_TRUE(ud->flush());
        // Saving the new store must leave the kept copy byte for byte as it was.
        EXPECT_EQ(readAll(dir_ + "/" + aside[0]), c.bytes);
        UserDefault::Entries reread;
        EXPECT_TRUE(UserDefault::decode(readAll(storePath()), reread));
    }
}

// Something that is not a file at the store's path is not ours to move or read: the start
// goes on from defaults at once, with one line, and leaves it where it is. A regular file too
// large to be a store is damaged like any other, kept aside unread.
TEST_F(UserDefaultTest, WhatIsNotAStoreSizedFileIsNeverReadAndOnlyAFileIsMovedAside) {
    // Every make function returns 0 on success, like the system calls it wraps. Opening a FIFO for
    // reading normally waits for a writer and /dev/zero never ends, so a store that simply read
    // its path would hang here instead of failing.
    const struct {
        const char* name;
        int (*make)(const char* path);
        const char* said;
        bool aside;
    } cases[] = {
        {"a FIFO", [](const char* p) { return mkfifo(p, 0644); }, "cannot read", false},
        {"a link to /dev/zero", [](const char* p) { return symlink("/dev/zero", p); },
         "cannot read", false},
        {"a folder", [](const char* p) { return mkdir(p, 0755); }, "cannot read", false},
        {"a file over 1 MiB",
         [](const char* p) {
             const int fd = creat(p, 0644);
             // 1 << 21 is 2097152 bytes, or 2 MiB, twice the limit. ftruncate() sets that size
             // without writing any data.
             const int r = fd < 0 ? -1 : ftruncate(fd, 1 << 21);
             if (fd >= 0) close(fd);
             return r;
         },
         "damaged (larger than 1 MiB)", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(startOver());
        ASSERT_EQ(c.make(storePath().c_str()), 0);
        struct stat before;
        // lstat() describes the link itself and not /dev/zero, so the later comparison notices if
        // the link was replaced.
        ASSERT_EQ(lstat(storePath().c_str(), &before), 0);

        auto* ud = UserDefault::getInstance();
        EXPECT_EQ(ud->getIntegerForKey("coins", -5), -5);
        ASSERT_EQ(logs_.size(), 1u);
        EXPECT_NE(logs_[0].find(c.said), std::string::npos) << logs_[0];
        EXPECT_EQ(damagedFiles(dir_).size(), c.aside ? 1u : 0u);
        struct stat after;
        const bool there = lstat(storePath().c_str(), &after) == 0;
        EXPECT_EQ(there, !c.aside);
        if (there) {
            // The mode includes the file type, so a FIFO, link or folder replaced by a regular
            // store file would be caught here.
            EXPECT_EQ(after.st_mode, before.st_mode);
        }
    }
}

// The two damaged files turn up in starts that follow each other directly, so the names chosen for
// the kept copies must differ even then.
TEST_F(UserDefaultTest, SecondDamagedFileDoesNotReplaceTheFirstKeptAside) {
    writeAll(storePath(), "first damaged");
    // Getting the instance is enough to load the file and move it aside; no key has to be read.
    UserDefault::getInstance();
    UserDefault::destroyInstance();
    writeAll(storePath(), "second damaged");
    UserDefault::getInstance();
    auto aside = damagedFiles(dir_);
    ASSERT_EQ(aside.size(), 2u);
    std::vector<std::string> contents = {readAll(dir_ + "/" + aside[0]),
                                         readAll(dir_ + "/" + aside[1])};
    // The folder listing has no fixed order, so the contents are sorted before they are compared.
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents[0], "first damaged");
    EXPECT_EQ(contents[1], "second damaged");
}

// A write killed before its rename leaves its temporary behind; the next start removes it and
// reads the store it would have replaced.
TEST_F(UserDefaultTest, ATemporaryLeftByAKilledWriteIsRemovedAtStart) {
    UserDefault::getInstance()->setIntegerForKey("coins", 5);
    ASSERT_TRUE(UserDefault::getInstance()->flush());
    UserDefault::destroyInstance();
    // Imitates a write that was cut off: the temporary lies next to the store under its name plus
    // ".tmp", with contents that are not a complete store.
    writeAll(storePath() + ".tmp", "GHKV 1 40 0000");
    EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey("coins", 0), 5);
    // Only the store remains, so the leftover was deleted, neither kept aside as damaged nor taken
    // over.
    EXPECT_EQ(listDir(dir_), std::vector<std::string>{UserDefault::kFileName});
    EXPECT_TRUE(logs_.empty());
}

TEST_F(UserDefaultTest, UnwritableFolderFailsFlushOnceLoudlyAndKeepsValues) {
    // The writable "folder" sits under a regular file, so it can never be created.
    writeAll(dir_ + "/plainfile", "x");
    UserDefault::destroyInstance();
    // A path through a regular file fails for every user, while permission bits would not stop a
    // test run as root.
    engine::FileUtils::getInstance()->setWritablePath(dir_ + "/plainfile/data/");
    auto* ud = UserDefault::getInstance();
    ud->setIntegerForKey("coins", 77);
    EXPECT_FALSE(ud->flush());
    const size_t linesAfterFirstFailure = logs_.size();
    EXPECT_GE(linesAfterFirstFailure, 1u);
    EXPECT_FALSE(ud->flush());
    // The second failure adds no line, so a game that keeps flushing does not flood the log. The
    // value itself remains readable from memory.
    EXPECT_EQ(logs_.size(), linesAfterFirstFailure);
    EXPECT_EQ(ud->getIntegerForKey("coins", 0), 77);
}

TEST_F(UserDefaultTest, MissingWritableFolderIsCreatedOnFlush) {
    UserDefault::destroyInstance();
    // None of the three levels exists yet, so the flush has to create the whole chain and not just
    // the last folder.
    engine::FileUtils::getInstance()->setWritablePath(dir_ + "/a/b/c/");
    UserDefault::getInstance()->setBoolForKey("musicEnabled", false);
    ASSERT_TRUE(UserDefault::getInstance()->flush());
    UserDefault::destroyInstance();
    EXPECT_FALSE(UserDefault::getInstance()->getBoolForKey("musicEnabled", true));
}

// A writer is killed with SIGKILL at random moments, hundreds of times. After every kill the
// store must read back as one complete generation: every key carries the same generation
// number, which never goes backwards, and nothing is ever taken for damaged.
[[noreturn]] void writerLoop(int progressFd) {
    UserDefault::destroyInstance();
    auto* ud = UserDefault::getInstance();
    // Carries on from the generation found on disk, so the numbers keep rising from one round to
    // the next.
    int gen = ud->getIntegerForKey("gen", 0);
    for (;;) {
        ++gen;
        for (int k = 0; k < 20; ++k) ud->setIntegerForKey("k" + std::to_string(k), gen);
        // Vary the size so a torn write cannot look like a shorter valid file.
        ud->setStringForKey("blob",
                            std::string(static_cast<size_t>(gen % 500), 'x') + std::to_string(gen));
        // The blob set above changes length with gen: generation 7 gives seven x and then 7, while
        // 507 gives seven x and then 507.
        ud->setBoolForKey("odd", gen % 2 == 1);
        ud->setIntegerForKey("gen", gen);
        ud->flush();
        // The byte goes out only after flush() has returned, so each byte the parent reads stands
        // for one finished save.
        char byte = 1;
        if (::write(progressFd, &byte, 1) < 0) _exit(3);
    }
}

TEST_F(UserDefaultTest, KilledWriterAlwaysLeavesOneCompleteGeneration) {
    // The child inherits this setting. Writing to a pipe whose reader is gone then returns an
    // error, which writerLoop() turns into exit code 3, instead of raising SIGPIPE.
    signal(SIGPIPE, SIG_IGN);
    // A fixed seed repeats the same flush counts and spin lengths on every run, although the exact
    // point of each kill still depends on the machine.
    std::mt19937 rng(20261223);
    int previous = 0;
    for (int round = 0; round < 200; ++round) {
        // Dropped before the fork, so that the parent holds no old values while the child writes
        // and reads the file afresh after the kill.
        UserDefault::destroyInstance();
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // If the child kept its own copy of the read end, its writes would not fail after the
            // parent is gone.
            close(fds[0]);
            writerLoop(fds[1]);
        }
        // With the parent's write end closed, read() below returns 0 when the child dies early,
        // and the assertion fails instead of waiting forever.
        close(fds[1]);
        // Let the writer finish a random number of flushes, then kill it a random number of
        // spins later: most kills land inside a flush, where the time goes.
        int flushes = static_cast<int>(rng() % 4);
        for (int i = 0; i < flushes; ++i) {
            char byte;
            ASSERT_EQ(read(fds[0], &byte, 1), 1);
        }
        // volatile keeps the compiler from dropping a loop whose result is never used.
        volatile unsigned spin = 0;
        for (unsigned i = rng() % 400000; i > 0; --i) spin += i;
        kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        // Only death by signal is accepted; a writer that gave up with _exit(3) fails here.
        ASSERT_TRUE(WIFSIGNALED(status)) << "writer exited on its own, status " << status;
        close(fds[0]);

        auto* ud = UserDefault::getInstance();
        // If the last round ended at 10 and two flushes were confirmed, the writer has saved 11
        // and 12, so at least 12 must be read back. More is fine, as it ran on until the kill.
        const int gen = ud->getIntegerForKey("gen", 0);
        SCOPED_TRACE("round " + std::to_string(round) + " gen " + std::to_string(gen));
        // A flush that returned is on disk, whatever happens to the writer afterwards.
        ASSERT_GE(gen, previous + flushes);
        // Generation 0 means that the writer was killed before its first save took effect, so
        // there is nothing to compare yet.
        if (gen > 0) {
            for (int k = 0; k < 20; ++k) {
                ASSERT_EQ(ud->getIntegerForKey("k" + std::to_string(k), -1), gen) << k;
            }
            ASSERT_EQ(ud->getStringForKey("blob", ""),
                      std::string(static_cast<size_t>(gen % 500), 'x') + std::to_string(gen));
            // The fallback is the opposite of the expected value, so a missing key fails for odd
            // and even generations alike.
            ASSERT_EQ(ud->getBoolForKey("odd", gen % 2 == 0), gen % 2 == 1);
        }
        ASSERT_TRUE(damagedFiles(dir_).empty());
        previous = gen;
    }
    // Guards against a run in which no save ever got through and the checks above were skipped
    // each time.
    EXPECT_GT(previous, 0);
    // After the fork a child logs into its own copy of logs_, so this speaks for the loads made by
    // the parent.
    EXPECT_TRUE(logs_.empty());
}

}  // namespace
