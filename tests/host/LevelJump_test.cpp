// --level: from the title screen straight into a catalogue level.
#include "LevelJump.h"

#include "data/TLLevelLoader.h"
#include "menus/TZTitleScreen.h"
#include "tests/game/level/LevelFixture.h"

using host::LevelJump;
using leveltest::LevelTest;

namespace {

class LevelJumpTest : public LevelTest {
protected:
    // Runs the title and the jump as the host does; the level that comes up, or null.
    TZLevel* jumpFromTitle(long long level,
                           host::LevelSource source = host::LevelSource::CommandLine) {
        engine::Director::getInstance()->runWithScene(TZTitleScreen::scene());
        // The level of an earlier jump goes with the scene it was in.
        harness().stepUntil([] { return TZLevel::_instance == nullptr; }, 10);
        EXPECT_EQ(TZLevel::_instance, nullptr);
        LevelJump jump(level, source);
        harness().stepUntil(
            [&] {
                jump.afterFrame();
                return TZLevel::_instance != nullptr;
            },
            180);
        return TZLevel::_instance;
    }
};

TEST_F(LevelJumpTest, StartsTheLevelAndMakesItTheReachedOne) {
    struct Case {
        long long asked;
        int started;
    };
    TLLevelLoader::loadInto(TZLevel::_levels);
    const int last = static_cast<int>(TZLevel::_levels.size()) - 1;
    ASSERT_GT(last, 2);
    for (const Case& c : {Case{2, 2}, Case{1000, last}}) {
        TZLevel* level = jumpFromTitle(c.asked);
        ASSERT_NE(level, nullptr) << c.asked;
        EXPECT_EQ(level->getLevelIndex(), c.started);
        EXPECT_EQ(TZPlayerInfo::instance()->lastOpenedLevel(), c.started);
    }
    EXPECT_TRUE(logContains("host: no level 1000"));
}

// A link can start the player's own level and nothing else: neither a later level nor an
// earlier one, and the stored progress stays as it was.
TEST_F(LevelJumpTest, FromAnAddressOnlyTheReachedLevelStarts) {
    struct Case {
        int reached;
        long long asked;
        bool starts;
    };
    TLLevelLoader::loadInto(TZLevel::_levels);
    const int last = static_cast<int>(TZLevel::_levels.size()) - 1;
    ASSERT_GT(last, 3);
    for (const Case& c : {Case{3, 3, true}, Case{0, 0, true}, Case{last, last, true},
                          Case{3, 0, false}, Case{3, 4, false}, Case{0, 1000, false},
                          Case{last, 1000, false}}) {
        TZPlayerInfo::instance()->lastOpenedLevel(c.reached);
        TZLevel* level = jumpFromTitle(c.asked, host::LevelSource::Address);
        const std::string which =
            "reached " + std::to_string(c.reached) + ", asked " + std::to_string(c.asked);
        if (c.starts) {
            ASSERT_NE(level, nullptr) << which;
            EXPECT_EQ(level->getLevelIndex(), c.reached) << which;
        } else {
            EXPECT_EQ(level, nullptr) << which;
        }
        EXPECT_EQ(TZPlayerInfo::instance()->lastOpenedLevel(), c.reached) << which;
    }
    EXPECT_TRUE(logContains("host: level 0 asked for, but level 3 is the one reached"));
}

TEST_F(LevelJumpTest, NoLevelAskedLeavesTheTitleAlone) {
    // A known value to compare with after the wait.
    TZPlayerInfo::instance()->lastOpenedLevel(1);
    EXPECT_EQ(jumpFromTitle(-1), nullptr);
    EXPECT_EQ(TZPlayerInfo::instance()->lastOpenedLevel(), 1);
}

}  // namespace
