// Whole runs of the gravel-havoc executable, as a player or a script would start it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/backends/sdl/SdlBackend.h"
#include "engine/render/ImageDecoder.h"

// Starts the built host as a child process with chosen arguments and environment, then judges it
// by its exit code, its stderr and the picture files it leaves. Each test gets a fresh temporary
// folder, which holds the log and any screenshots and is deleted afterwards. A run blocks until
// the child has ended, so tests can read its files straight away. Pictures are decoded in this
// process, by the engine's own decoder, and sampled at single pixels.
extern char** environ;

namespace {

struct RunResult {
    // Stays -1 when the process could not be started, which no test accepts as a result.
    int exitCode = -1;
    std::string log;  // stderr
};

class HostRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::useSdlBackend();  // the screenshots are read back as the game reads pictures
        // A writable array, because mkdtemp replaces the X's in place.
        char pattern[] = "/tmp/gh-host-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        std::string cmd = "rm -rf '" + dir_ + "'";
        ASSERT_EQ(std::system(cmd.c_str()), 0);
    }

    // Runs the host with args; env entries ("NAME=value" or "NAME=" to remove) adjust its
    // environment.
    RunResult run(const std::vector<std::string>& args, const std::vector<std::string>& env = {}) {
        std::vector<std::string> envs;
        for (char** e = environ; *e; ++e) {
            std::string entry = *e;
            bool replaced = false;
            for (const auto& change : env) {
                // Compares the name together with its "=", from the start of the entry: "DISPLAY="
                // matches "DISPLAY=:0" but neither "WAYLAND_DISPLAY=..." nor "DISPLAYS=...".
                if (entry.compare(0, change.find('=') + 1, change, 0, change.find('=') + 1) == 0) {
                    replaced = true;
                }
            }
            if (!replaced) envs.push_back(entry);
        }
        for (const auto& change : env) {
            // An entry ending in "=" only removes: the inherited value was dropped above and
            // nothing takes its place.
            if (change.back() != '=') envs.push_back(change);
        }
        // Keeps SDL from turning SIGINT and SIGTERM into quit events in the child.
        envs.push_back("SDL_NO_SIGNAL_HANDLERS=1");
        std::vector<char*> envp;
        // Pointers are taken only once envs is complete; a later push_back could move the strings
        // and leave them dangling. The same holds for all and argv below.
        for (auto& e : envs) envp.push_back(&e[0]);
        envp.push_back(nullptr);

        std::vector<std::string> all = {GH_HOST_EXE};
        all.insert(all.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (auto& a : all) argv.push_back(&a[0]);
        argv.push_back(nullptr);

        const std::string logPath = dir_ + "/stderr.txt";
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // O_TRUNC makes each run start an empty log, so a second run in the same test does not see
        // the first one's text.
        posix_spawn_file_actions_addopen(&actions, 2, logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        RunResult r;
        pid_t pid = 0;
        // posix_spawn does not search PATH, so GH_HOST_EXE has to be a path to the executable.
        int err = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        if (err != 0) return r;
        int status = 0;
        waitpid(pid, &status, 0);
        // A child killed by a signal reports 128 plus its number, as shells do: an abort (6) gives
        // 134.
        r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        std::ifstream in(logPath);
        std::stringstream ss;
        ss << in.rdbuf();
        r.log = ss.str();
        return r;
    }

    static bool exists(const std::string& path) {
        struct stat st;
        return stat(path.c_str(), &st) == 0;
    }

    std::string dir_;
};

struct Rgb {
    int r, g, b;
};

// Rows are stored top first, four bytes a pixel; alpha is dropped. At width 640, (20, 150) starts
// at byte (150 * 640 + 20) * 4 = 384080. Coordinates are not checked, so callers confirm the
// picture's size first.
Rgb pixel(const std::vector<uint8_t>& rgba, int w, int x, int y) {
    const uint8_t* p = &rgba[(static_cast<size_t>(y) * w + x) * 4];
    return {p[0], p[1], p[2]};
}

TEST_F(HostRunTest, HeadlessRunWritesTheDemoPicture) {
    for (const char* renderer : {"software", "accelerated"}) {
        SCOPED_TRACE(renderer);
        const std::string shot = dir_ + "/" + renderer + ".png";
        RunResult r =
            run({"--demo", "--headless", "--renderer", renderer, "--frames", "30", "--fast",
                 "--size", "640x360", "--screenshot", shot, "--data-dir", dir_ + "/data"});
        ASSERT_EQ(r.exitCode, 0) << r.log;
        int w = 0, h = 0;
        std::vector<uint8_t> rgba;
        std::string error;
        ASSERT_TRUE(engine::ImageDecoder::decodeFile(shot, w, h, rgba, error)) << error;
        ASSERT_EQ(w, 640);
        ASSERT_EQ(h, 360);
        // Sky above (blue dominant), road below (grey-brown): the backdrop is drawn right way up.
        Rgb sky = pixel(rgba, w, 20, 150);
        Rgb road = pixel(rgba, w, 20, 340);
        EXPECT_GT(sky.b, sky.r + 80) << sky.r << "," << sky.g << "," << sky.b;
        EXPECT_NEAR(road.r, 90, 12);
        EXPECT_NEAR(road.g, 80, 12);
        EXPECT_NEAR(road.b, 70, 12);
    }
}

TEST_F(HostRunTest, EveryKthFrameIsSaved) {
    const std::string shots = dir_ + "/shots";
    // With 25 frames and a step of 10, only frames 10 and 20 are due. The test does not create the
    // folder, so the host has to.
    RunResult r = run({"--demo", "--headless", "--renderer", "software", "--frames", "25", "--fast",
                       "--size", "320x180", "--screenshot-every", "10", shots});
    ASSERT_EQ(r.exitCode, 0) << r.log;
    EXPECT_TRUE(exists(shots + "/frame_000010.png"));
    EXPECT_TRUE(exists(shots + "/frame_000020.png"));
    EXPECT_FALSE(exists(shots + "/frame_000030.png"));
}

TEST_F(HostRunTest, NoDisplayFallsBackToOffscreenAndKeepsGoing) {
    const std::string shot = dir_ + "/nodisplay.png";
    // Without --headless the host has to find out for itself that there is no display; an
    // inherited SDL_VIDEODRIVER is removed too, as it would decide the driver beforehand.
    RunResult r =
        run({"--demo", "--frames", "10", "--fast", "--size", "320x180", "--screenshot", shot},
            {"DISPLAY=", "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER=", "SDL_AUDIODRIVER=dummy"});
    ASSERT_EQ(r.exitCode, 0) << r.log;
    EXPECT_TRUE(exists(shot));
    EXPECT_NE(r.log.find("drawing off-screen"), std::string::npos) << r.log;
}

TEST_F(HostRunTest, NullRendererRunsWithoutAnyVideo) {
    RunResult r = run({"--demo", "--renderer", "null", "--frames", "20", "--fast"},
                      {"DISPLAY=", "SDL_AUDIODRIVER=dummy"});
    EXPECT_EQ(r.exitCode, 0) << r.log;
}

TEST_F(HostRunTest, CommandLineMistakesExitWithUsage) {
    RunResult bad = run({"--frames", "ten"});
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_NE(bad.log.find("usage:"), std::string::npos) << bad.log;
    // Only the exit code is checked here, since run sends stdout to /dev/null.
    EXPECT_EQ(run({"--help"}).exitCode, 0);
}

}  // namespace
