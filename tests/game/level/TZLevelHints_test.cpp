/*
 * Plays the opening of a level and checks its two guides: the hints, which go away once the player
 * has done what they show, and the progress line, which follows the distance walked.
 * FirstMinuteTest presses the real HUD buttons, so the level, the gui and the hints react together
 * as in play. Hints depend on the order of actions, so the long test is one continuous run, not
 * separate cases.
 */
#include "level/TZLevelHints.h"

#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "level/TZLevelGui.h"
#include "level/TZProgressLine.h"
#include "level/TZTouchableSprite.h"
#include "tests/game/level/LevelFixture.h"

using leveltest::LevelTest;
using leveltest::zoneOneLevel;

namespace {

// The middle is taken in the node's own space and then converted, so scale and parents are
// accounted for: a 100 by 60 node gives (50, 30) before conversion.
engine::Vec2 centreOf(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    return node->convertToWorldSpace(engine::Vec2(size.width * 0.5f, size.height * 0.5f));
}

engine::Node* controlButton(TZLevelGui* gui, TZLevelGui::Controls code) {
    for (engine::Node* child : gui->getChildren()) {
        if (auto* menu = dynamic_cast<engine::Menu*>(child)) {
            if (engine::Node* item = menu->getChildByTag(code)) return item;
        }
    }
    return nullptr;
}

class FirstMinuteTest : public LevelTest {
protected:
    // A finger on a button for `frames` frames, as a player presses it.
    void press(engine::Node* button, int frames = 1) {
        touchDown(centreOf(button), 3);
        step(frames);
        touchUp(centreOf(button), 3);
        // A frame after the lift, so that what the button sends on release has reached the hero
        // and the hints before the caller checks.
        step(1);
    }
    // One child per hint still on screen. A finished hint keeps its row while it fades, so the
    // count falls later than isDone turns true.
    size_t rowsLeft(const TZLevelHints* hints) { return hints->getChildrenCount(); }
};

TEST_F(FirstMinuteTest, EachHintGoesOnceThePlayerHasDoneItAndNoneTakesATouch) {
    startLevel(zoneOneLevel(100000));
    TZLevelGui* gui = level->getGui();
    TZLevelHints* hints = gui->hints;
    ASSERT_NE(hints, nullptr);
    EXPECT_TRUE(hints->isShown(TZLevelHints::Walk));
    EXPECT_FALSE(hints->isShown(TZLevelHints::Punch)) << "the blows come once he walks";
    EXPECT_FALSE(hints->isShown(TZLevelHints::Kick));

    // A punch thrown before walking: the button answers with the hints up, and its hint is
    // never shown.
    press(controlButton(gui, TZLevelGui::ControlPunch));
    EXPECT_EQ(hero()->currentState, TZCharacter::Attack);
    EXPECT_TRUE(hints->isDone(TZLevelHints::Punch));
    // The hero does not walk during an attack, so it has to be over before the walking presses
    // count.
    finishAttack();

    // A step is not yet walking; half a second of it is.
    press(gui->rightButton, 5);
    EXPECT_TRUE(hints->isShown(TZLevelHints::Walk));
    // At 60 frames a second the 5 frames before were under a tenth of a second; these 40 are about
    // 0.67 s and pass the half second on their own.
    press(gui->rightButton, 40);
    EXPECT_TRUE(hints->isDone(TZLevelHints::Walk));
    EXPECT_FALSE(hints->isShown(TZLevelHints::Punch));
    EXPECT_TRUE(hints->isShown(TZLevelHints::Kick));
    step(30);  // the walking hint has faded out
    EXPECT_EQ(rowsLeft(hints), 1u);

    press(controlButton(gui, TZLevelGui::ControlKick));
    EXPECT_EQ(hero()->currentState, TZCharacter::Attack);
    // Punch and kick share the Attack state; attackKind is what shows that this was the kick.
    EXPECT_EQ(hero()->attackKind, 1);
    EXPECT_TRUE(hints->isDone(TZLevelHints::Kick));
    step(30);
    EXPECT_EQ(rowsLeft(hints), 0u);
}

TEST_F(FirstMinuteTest, OnlyTheFirstLevelShowsHints) {
    // The catalogue is built by hand because a second entry is needed: the scene is opened at
    // index 1, the second level.
    TZLevel::_levels.clear();
    TZLevel::_levels.push_back(zoneOneLevel(100000));
    TZLevel::_levels.push_back(zoneOneLevel(100000));
    engine::Director::getInstance()->runWithScene(TZLevel::scene(1));
    // The level's objects arrive some frames after its scene, so the wait is for the hero too, not
    // just for the instance.
    harness().stepUntil([] { return TZLevel::_instance && TZLevel::_instance->getHero(); }, 200);
    ASSERT_NE(TZLevel::_instance, nullptr);
    ASSERT_NE(TZLevel::_instance->getGui(), nullptr);
    EXPECT_EQ(TZLevel::_instance->getGui()->hints, nullptr);
    EXPECT_NE(TZLevel::_instance->getGui()->progressLine, nullptr);
}

TEST_F(FirstMinuteTest, ProgressLineShowsTheRoadWalked) {
    // A road of 400, short enough to walk to its end in the test; progress is the distance divided
    // by it.
    startLevel(zoneOneLevel(400));
    TZProgressLine* line = level->getGui()->progressLine;
    ASSERT_NE(line, nullptr);
    EXPECT_FLOAT_EQ(line->getProgress(), 0);
    const float empty = line->fill->getBoundingBox().size.width;
    EXPECT_FLOAT_EQ(empty, 0);

    touchDown(centreOf(level->getGui()->rightButton), 3);
    harness().stepUntil([this] { return level->fight().distance >= 200; }, 2000);
    // Taken from the distance actually reached, since a frame's step can overshoot 200: at 203 the
    // line must show 0.5075, not 0.5.
    const float part = level->fight().distance / 400;
    EXPECT_NEAR(line->getProgress(), part, 1e-4);
    const float partWidth = line->fill->getBoundingBox().size.width;
    EXPECT_GT(partWidth, 0);
    // The finger is still down from before, so the hero simply walks on to the finish.
    harness().stepUntil([this] { return level->fight().finishReached; }, 2000);
    EXPECT_FLOAT_EQ(line->getProgress(), 1) << "full at the finish, never past it";
    // The fill must grow in proportion: a width of 100 at 0.5 means 200 when full. The check after
    // it keeps the full fill inside the line's own picture.
    EXPECT_NEAR(line->fill->getBoundingBox().size.width, partWidth / part, 0.01f);
    EXPECT_LT(line->fill->getBoundingBox().getMaxX(), line->getContentSize().width);
}

}  // namespace
