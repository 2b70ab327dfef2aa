// The player's progress and the switches must survive the end of the process, even one that
// ends without any shutdown: a first run of the game changes them and dies at once, a second
// run on the same data folder finds them.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/GameApplication.h"
#include "app/TZAppSettings.h"
#include "data/TZPlayerInfo.h"
#include "engine/io/FileUtils.h"
#include "engine/io/UserDefault.h"
#include "tests/support/TestHarness.h"
#include "tests/support/platform/RecordedPlatform.h"

namespace {

// Starts the game with its data in dataDir, as the host would.
void launch(GameApplication& app, const std::string& dataDir) {
    ghtest::recordedAudio();
    engine::UserDefault::destroyInstance();
    engine::FileUtils::getInstance()->setWritablePath(dataDir);
    app.initGLContextAttrs();
    app.applicationDidFinishLaunching();
}

// The first run, in a child process: play a little, change everything, then die.
[[noreturn]] void firstRun(const std::string& dataDir) {
    ghtest::Harness harness;
    GameApplication app;
    launch(app, dataDir);
    harness.step(2);
    TZAppSettings::instance()->setSoundEnabled(false);
    TZPlayerInfo* info = TZPlayerInfo::instance();
    info->isGameStarted(true);
    info->addLevelCoins(3);
    info->lastOpenedLevel(2);
    info->saveLevelCoins();
    info->addBoughtCoins(4);
    info->setUpgradeTier(TZUpgrade::Kick, TZUpgrade::Tier3);
    info->addLevelCoins(50);  // picked up in an attempt that is never finished
    _exit(0);                 // no destructors, no final flush
}

TEST(RestartTest, ProgressAndSwitchesSurviveTheProcess) {
    char dir[] = "/tmp/gh_restart_XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    const std::string dataDir = std::string(dir) + "/";

    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) firstRun(dataDir);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    {
        ghtest::Harness harness;
        GameApplication app;
        launch(app, dataDir);
        harness.step(2);
        EXPECT_FALSE(TZAppSettings::instance()->isSoundEnabled());
        EXPECT_TRUE(TZAppSettings::instance()->isMusicEnabled());
        TZPlayerInfo* info = TZPlayerInfo::instance();
        EXPECT_TRUE(info->isGameStarted());
        EXPECT_EQ(info->lastOpenedLevel(), 2);
        EXPECT_EQ(info->coins, 3);
        EXPECT_EQ(info->boughtCoins, 4);
        EXPECT_EQ(info->levelCoins, 0);
        EXPECT_EQ(info->totalCoins(), 7);
        EXPECT_EQ(info->upgradeTiers.at(TZUpgrade::Attack), TZUpgrade::Tier1);
        EXPECT_EQ(info->upgradeTiers.at(TZUpgrade::Kick), TZUpgrade::Tier3);
        EXPECT_EQ(info->upgradeTiers.at(TZUpgrade::Armor), TZUpgrade::Tier1);
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
