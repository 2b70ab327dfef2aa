// A run started as users start it ends on SIGTERM (a session's logout, `timeout`, a service
// manager), with any renderer: one that drew nothing on screen used to ignore it.

#include <gtest/gtest.h>

#include <signal.h>

#include <filesystem>
#include <string>

#include "HostProcess.h"

TEST(Signals, ATerminatedRunEndsWithEveryRenderer) {
    for (const char* renderer : {"null", "software"}) {
        SCOPED_TRACE(renderer);
        const std::filesystem::path dir =
            std::filesystem::temp_directory_path() / ("gh-signals-" + std::string(renderer));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        HostProcess host(GH_HOST_EXE,
                         {"--headless", "--autoplay", "--no-java", "--renderer", renderer,
                          "--data-dir", dir.string()},
                         (dir / "stderr.txt").string(), true);
        ASSERT_TRUE(host.started());
        std::string line;
        bool title = false;
        while (!title && host.readLine(line)) title = line.rfind("autoplay: title_ready", 0) == 0;
        ASSERT_TRUE(title) << "the title never came";
        host.signal(SIGTERM);
        const int status = host.waitFor(20000);
        EXPECT_NE(status, -1) << "still running 20 s after SIGTERM";
        if (status == -1) host.kill();
        host.wait();
        std::filesystem::remove_all(dir);
    }
}
