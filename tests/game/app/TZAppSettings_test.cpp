/*
 * Exercises the settings singleton and the level start that goes through it. Each test calls init
 * first when it needs the switches or the visible size, then checks both the in-memory getters and
 * the store file, which onDisk decodes afresh so that a value still held only in memory does not
 * count as saved. The gotoLevel tests depend on the shared level list, which outlives a single
 * test and is therefore emptied in SetUp.
 */
#include "app/TZAppSettings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "data/TLLevelLoader.h"
#include "data/TZEnemyDataLoader.h"
#include "engine/io/FileUtils.h"
#include "engine/io/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "sk/SWLevelUp.h"
#include "tests/support/TestHarness.h"
#include "tests/support/platform/RecordedPlatform.h"

namespace {

class TZAppSettingsTest : public ghtest::EngineTest {
protected:
    void SetUp() override {
        ghtest::EngineTest::SetUp();
        ghtest::recordedAudio();
        // gotoLevel fills this static list only when needed, so levels left over from an earlier
        // test would hide a load that failed or ran twice.
        TLLevelLoader::sharedLevels().clear();
        settings = TZAppSettings::instance();
    }

    // What the store file holds, read the way a fresh start would read it.
    static std::map<std::string, std::string> onDisk() {
        // Reading the file itself, not the UserDefault getters, is what proves that a setter wrote
        // through. A file that is absent or empty gives an empty map, which the first-launch test
        // relies on.
        std::ifstream in(engine::UserDefault::getInstance()->getFilePath(), std::ios::binary);
        const std::string bytes(std::istreambuf_iterator<char>(in), {});
        engine::UserDefault::Entries entries;
        std::map<std::string, std::string> out;
        if (!bytes.empty() && engine::UserDefault::decode(bytes, entries)) {
            for (const auto& [key, entry] : entries) out[key] = entry.text;
        }
        return out;
    }

    TZAppSettings* settings = nullptr;
};

TEST_F(TZAppSettingsTest, FirstLaunchTurnsBothSwitchesOnAndStoresThem) {
    ASSERT_TRUE(onDisk().empty());
    settings->init();
    EXPECT_TRUE(settings->isSoundEnabled());
    EXPECT_TRUE(settings->isMusicEnabled());
    EXPECT_EQ(onDisk(),
              (std::map<std::string, std::string>{{"musicEnabled", "1"}, {"soundEnabled", "1"}}));
    EXPECT_EQ(settings->fontName, "fonts/BD_Cartoon_Shout.ttf");
    EXPECT_EQ(settings->scale, 1.0f);
    EXPECT_EQ(settings->visibleSize, engine::Size(1280, 720));
}

TEST_F(TZAppSettingsTest, StoredSwitchesAreReadBack) {
    const struct {
        bool sound, music;
    } cases[] = {{false, false}, {false, true}, {true, false}, {true, true}};
    // The same settings object is initialised four times, so init has to replace the values of the
    // previous round. The first round also shows that a stored false wins over the first-launch
    // default of on.
    for (const auto& c : cases) {
        auto* store = engine::UserDefault::getInstance();
        store->setBoolForKey("soundEnabled", c.sound);
        store->setBoolForKey("musicEnabled", c.music);
        store->flush();
        settings->init();
        EXPECT_EQ(settings->isSoundEnabled(), c.sound);
        EXPECT_EQ(settings->isMusicEnabled(), c.music);
    }
}

TEST_F(TZAppSettingsTest, SettersPersistAtOnce) {
    settings->init();
    settings->setSoundEnabled(false);
    EXPECT_EQ(onDisk().at("soundEnabled"), "0");
    settings->setMusicEnabled(false);
    EXPECT_EQ(onDisk().at("musicEnabled"), "0");
    settings->setSoundEnabled(true);
    EXPECT_EQ(onDisk().at("soundEnabled"), "1");
}

TEST_F(TZAppSettingsTest, VisibleSizeFollowsTheViewWhenRecalculated) {
    settings->init();
    harness().view()->setFrameSize(engine::Size(800, 1200));
    // The size is cached: changing the frame to 800 by 1200 leaves 1280 by 720 in place until
    // recalcVisibleSize is called.
    EXPECT_EQ(settings->visibleSize, engine::Size(1280, 720));
    settings->recalcVisibleSize();
    EXPECT_EQ(settings->visibleSize, engine::Size(800, 1200));
}

TEST_F(TZAppSettingsTest, GotoLevelLoadsBothCataloguesOnlyOnce) {
    std::vector<TZLevelInfo> shipped;
    // The catalogue goes into a local list to learn the level count for SWLevelUp, leaving the
    // shared list empty so that gotoLevel has to load it.
    TLLevelLoader::loadInto(shipped);
    ASSERT_FALSE(shipped.empty());
    sk::SWLevelUp::shared()->init(static_cast<unsigned>(shipped.size()));
    sk::SWLevelUp::shared()->forceOpenAllLevels();

    settings->gotoLevel();
    settings->gotoLevel();
    // Loading appends, so a second load would leave twice shipped.size() entries here.
    EXPECT_EQ(TLLevelLoader::sharedLevels().size(), shipped.size());
    EXPECT_NE(TZEnemyDataLoader::shared()->getEnemyData("zombie"), nullptr);
    std::string log;
    for (const auto& line : harness().logLines()) log += line + "\n";
    // Each start is reported; the service itself refuses the second while the first runs.
    EXPECT_EQ(logCount("SWLevelUp: Started level with index: 0."), 1u) << log;
    EXPECT_EQ(logCount("level with index: 0."), 2u) << log;
    // Drop the scenes started here while this test's sound backend is still in place.
    engine::Director::getInstance()->reset();
}

TEST_F(TZAppSettingsTest, WithoutALevelCatalogueThePlayerStaysOnTheScene) {
    const std::string empty = harness().writablePath() + "assets";
    std::filesystem::create_directories(empty + "/data");
    engine::FileUtils::getInstance()->setSearchPaths({empty});
    auto* scene = engine::Scene::create();
    engine::Director::getInstance()->runWithScene(scene);

    // The null case has to come first, because it stands for a missing file and nothing deletes
    // the file once a later case has written it.
    for (const char* contents : {static_cast<const char*>(nullptr), "", "{\"levels\": [", "[]",
                                 "{\"levels\": 9}", "{\"levels\": []}"}) {
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // gotoLevel reads it.
        if (contents) std::ofstream(empty + "/data/levels.json") << contents;
        testing::internal::CaptureStdout();
        settings->gotoLevel();
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "couldn't load levels info\n")
            << (contents ? contents : "no file");
        step(60);
        EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), scene);
        EXPECT_TRUE(TLLevelLoader::sharedLevels().empty());
    }
}

}  // namespace
