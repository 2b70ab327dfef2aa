/*
 * Tests opening web addresses, finding programs on PATH and showing message boxes, using real
 * files and child processes. Each test gets a fresh temporary folder and can point PATH at it, so
 * that a lookup finds just what the test put there. Log lines are captured through a sink. PATH
 * and the sinks are shared by the whole process, so teardown puts them back.
 */
#include "engine/platform/Platform.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Log.h"

namespace {

class PlatformTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/gh-platform-XXXXXX";
        // mkdtemp writes the chosen name over the X's, so the pattern must be a writable array and
        // is copied afterwards.
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        const char* path = std::getenv("PATH");
        oldPath_ = path ? path : "";
        engine::setLogSink([this](const std::string& line) { logs_.push_back(line); });
    }
    void TearDown() override {
        // PATH comes back first because the rm command below is found through it.
        setenv("PATH", oldPath_.c_str(), 1);
        engine::setLogSink(nullptr);
        engine::setMessageBoxSink(nullptr);
        std::string cmd = "rm -rf '" + dir_ + "'";
        ASSERT_EQ(std::system(cmd.c_str()), 0);
    }
    void writeFile(const std::string& name, const std::string& text, mode_t mode) {
        // The temporary stream closes at the end of this statement, so the text is on file before
        // chmod runs. An explicit chmod also sets the exact mode, whatever the umask.
        std::ofstream(dir_ + "/" + name) << text;
        chmod((dir_ + "/" + name).c_str(), mode);
    }
    std::string readFile(const std::string& name) {
        std::ifstream in(dir_ + "/" + name);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    // An opener that writes the argument it was given, byte for byte.
    void installFakeOpener() {
        // The script names its shell by full path and uses just printf, a builtin in common
        // shells, so it works with PATH reduced to the test folder. No newline is added, so the
        // output can be compared exactly.
        writeFile("xdg-open", "#!/bin/sh\nprintf '%s' \"$1\" > \"$GH_TEST_OPENED\"\n", 0755);
        setenv("GH_TEST_OPENED", (dir_ + "/opened.txt").c_str(), 1);
        setenv("PATH", dir_.c_str(), 1);
    }
    std::string dir_;
    std::string oldPath_;
    std::vector<std::string> logs_;
};

TEST_F(PlatformTest, OpenUrlWithoutAnOpenerFailsWithOneLine) {
    setenv("PATH", dir_.c_str(), 1);
    EXPECT_FALSE(engine::openURL("https://example.com/game"));
    ASSERT_EQ(logs_.size(), 1u);
    EXPECT_NE(logs_[0].find("xdg-open"), std::string::npos) << logs_[0];
}

TEST_F(PlatformTest, OpenUrlPassesTheAddressAsOneArgumentWithoutAShell) {
    installFakeOpener();
    // Shell syntax that would create a file or split words if a shell saw it.
    const std::string url =
        "https://example.com/p?a=1&b=$(touch${IFS}" + dir_ + "/pwned);c='x'\"y\"`id`|z";
    ASSERT_TRUE(engine::openURL(url));
    int status = 0;
    // The opener runs as a child process; waiting for it makes sure opened.txt is complete before
    // it is read.
    ASSERT_GT(waitpid(-1, &status, 0), 0);
    EXPECT_EQ(readFile("opened.txt"), url);
    struct stat st;
    EXPECT_NE(stat((dir_ + "/pwned").c_str(), &st), 0);
    EXPECT_TRUE(logs_.empty());
}

TEST_F(PlatformTest, OpenUrlRefusesWhatIsNotAPlainUrl) {
    installFakeOpener();
    // Covers a missing scheme, a scheme starting with a digit, text a program could take as an
    // option, blanks and control characters, and nothing after the colon. The entry with a zero
    // byte needs its length of 10 spelled out, or the string would end at that byte.
    const std::vector<std::string> bad = {
        "",           "example.com",        ":nothing",
        "-x",         "--help=https://a",   "1http://a",
        "http://a b", "http://a\nhttp://b", std::string("http://a\0b", 10),
        "http:"};
    for (const auto& url : bad) {
        logs_.clear();
        EXPECT_FALSE(engine::openURL(url)) << url;
        EXPECT_EQ(logs_.size(), 1u) << url;
    }
    struct stat st;
    EXPECT_NE(stat((dir_ + "/opened.txt").c_str(), &st), 0) << "the opener ran";
}

TEST_F(PlatformTest, FindExecutableSkipsWhatCannotRunAndEmptyPathEntries) {
    writeFile("tool", "#!/bin/sh\n", 0644);
    mkdir((dir_ + "/bin").c_str(), 0755);
    mkdir((dir_ + "/bin/tool").c_str(), 0755);  // a folder named like the program
    // The leading colon makes an empty entry, which by convention means the current directory.
    setenv("PATH", (":" + dir_ + ":" + dir_ + "/bin").c_str(), 1);
    EXPECT_EQ(engine::findExecutableOnPath("tool"), "");
    writeFile("tool", "#!/bin/sh\n", 0755);
    EXPECT_EQ(engine::findExecutableOnPath("tool"), dir_ + "/tool");
    // Joined to the bin entry, this name would lead to the runnable tool in the folder above, so
    // the empty result shows that such names are turned down.
    EXPECT_EQ(engine::findExecutableOnPath("../tool"), "");
}

TEST_F(PlatformTest, MessageBoxesGoToTheSinkAndOtherwiseToTheLogWithoutAWindowSystem) {
    std::vector<std::pair<std::string, std::string>> boxes;
    engine::setMessageBoxSink([&](const std::string& text, const std::string& title) {
        boxes.emplace_back(text, title);
    });
    engine::messageBox("Thanks for sharing!", "Gravel Havoc");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].first, "Thanks for sharing!");
    EXPECT_EQ(boxes[0].second, "Gravel Havoc");
    EXPECT_TRUE(logs_.empty());

    // With no sink, the text must turn up in the log instead.
    engine::setMessageBoxSink(nullptr);
    engine::messageBox("no video here", "Title");
    ASSERT_EQ(logs_.size(), 1u);
    EXPECT_NE(logs_[0].find("no video here"), std::string::npos);
}

}  // namespace
