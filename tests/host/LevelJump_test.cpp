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
    TZLevel* jumpFromTitle(long long level) {
        engine::Director::getInstance()->runWithScene(TZTitleScreen::scene());
        LevelJump jump(level);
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

TEST_F(LevelJumpTest, NoLevelAskedLeavesTheTitleAlone) {
    TZPlayerInfo::instance()->lastOpenedLevel(1);
    EXPECT_EQ(jumpFromTitle(-1), nullptr);
    EXPECT_EQ(TZPlayerInfo::instance()->lastOpenedLevel(), 1);
}

}  // namespace
