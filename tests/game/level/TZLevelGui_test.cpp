/*
 * Drives the in-level HUD as a player would: touches go down, move, lift or get cancelled at world
 * points, frames are stepped, and the tests then read the hero, the fight state, the stored
 * settings or the drawn nodes. HudTest supplies a running level, or a bare scene around one node.
 * Walking buttons act while held; attack buttons, gauge and toggles act when the finger lifts. The
 * later part runs one table of touch targets through cancels, one-frame taps and modal covers. A
 * lift must reuse the finger id of its press.
 */
#include "level/TZLevelGui.h"

#include <string>
#include <vector>

#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"
#include "level/TZHealthBar.h"
#include "level/TZSoundButton.h"
#include "level/TZSuperModeIndicator.h"
#include "level/TZTouchableSprite.h"
#include "tests/game/level/LevelFixture.h"

using leveltest::centreOf;
using leveltest::LevelTest;
using leveltest::zoneOneLevel;

namespace {

// Width as drawn in the parent's units. Fills and gauge segments are sized by their horizontal
// scale, so the content size alone would not change with the value shown.
float scaledWidth(const engine::Node* n) {
    return n->getContentSize().width * n->getScaleX();
}

// The punch, kick and pause buttons live in menus; find one by its control code.
engine::MenuItemSprite* controlButton(TZLevelGui* gui, TZLevelGui::Controls code) {
    // The search goes just two levels down: menus directly under the gui, then tagged items
    // directly under a menu. A button nested deeper would not be found.
    for (engine::Node* child : gui->getChildren()) {
        if (auto* menu = dynamic_cast<engine::Menu*>(child)) {
            if (engine::Node* item = menu->getChildByTag(code)) {
                // The cast is unchecked, so whatever carries a control code as its tag inside a
                // menu has to be a MenuItemSprite.
                return static_cast<engine::MenuItemSprite*>(item);
            }
        }
    }
    return nullptr;
}

class HudTest : public LevelTest {
protected:
    // The road of 100000 keeps the finish far out of reach of the short walks below. The null
    // check is an EXPECT because a gtest ASSERT cannot be used in a function that returns a value.
    TZLevelGui* startWithHud() {
        startLevel(zoneOneLevel(100000));
        EXPECT_NE(level->getGui(), nullptr);
        return level->getGui();
    }
    // A node of the test's own in a fresh running scene, so its touch listener is live.
    template <typename T>
    T* show(T* node, const engine::Vec2& at) {
        engine::Scene* scene = engine::Scene::create();
        node->setPosition(at);
        scene->addChild(node);
        engine::Director::getInstance()->runWithScene(scene);
        // One frame lets the new scene take over before the caller sends touches or reads the
        // node.
        step(1);
        return node;
    }
};

// ---- walking buttons ----

TEST_F(HudTest, HoldingLeftWalksOnEveryFrameAndReleaseStopsOnce) {
    TZLevelGui* gui = startWithHud();
    const engine::Vec2 left = centreOf(gui->leftButton);

    // The hero is busy punching when the finger goes down: a single walking code would be
    // refused, so he only walks off afterwards because the code keeps coming every frame.
    level->control_onPressed(TZLevelGui::ControlPunch);
    // Guards the later isMoving check: if the hero were not attacking here, his standing still
    // under a held button would say nothing about refused walking codes.
    ASSERT_EQ(hero()->currentState, TZCharacter::Attack);
    touchDown(left, 1);
    step(1);
    EXPECT_TRUE(gui->leftPressed);
    // Pressing swaps two pictures by opacity: the plain button goes to 0 and the pressed look to
    // 200, and the release puts them back to 255 and 0. The button keeps receiving its touch at
    // opacity 0.
    EXPECT_EQ(gui->leftButton->getOpacity(), 0);
    EXPECT_EQ(gui->leftPressedLook->getOpacity(), 200);
    EXPECT_FALSE(hero()->isMoving);
    finishAttack();
    // The attack is over and no new touch was sent, so this walk can come only from the finger
    // that has been down since before.
    step(1);
    EXPECT_TRUE(hero()->isMoving);
    EXPECT_EQ(hero()->direction, TZCharacter::Left);
    const float x = hero()->getPositionX();
    step(5);
    EXPECT_LT(hero()->getPositionX(), x);

    touchUp(left, 1);
    step(1);
    EXPECT_FALSE(hero()->isMoving);
    EXPECT_FALSE(gui->leftPressed);
    EXPECT_EQ(gui->leftButton->getOpacity(), 255);
    EXPECT_EQ(gui->leftPressedLook->getOpacity(), 0);
    // The stop went out once: a walk started by the right button afterwards is not cut short.
    touchDown(centreOf(gui->rightButton), 2);
    step(3);
    EXPECT_TRUE(hero()->isMoving);
    EXPECT_EQ(hero()->direction, TZCharacter::Right);
}

TEST_F(HudTest, SlidingOffReleasesAndSlidingBackPressesAgain) {
    TZLevelGui* gui = startWithHud();
    const engine::Vec2 left = centreOf(gui->leftButton);
    // One full button height above the centre, which is half a height clear of the top edge. With
    // a button from y 20 to 120 the centre is 70 and this point 170.
    const engine::Vec2 above(left.x, left.y + gui->leftButton->getBoundingBox().size.height);

    touchDown(left, 1);
    step(2);
    EXPECT_TRUE(hero()->isMoving);
    // The finger stays on the screen with the same id, so the stop comes from leaving the button,
    // not from a lift.
    touchMove(above, 1);
    step(1);
    EXPECT_FALSE(hero()->isMoving);
    EXPECT_FALSE(gui->leftPressed);
    // Sliding back counts as a press because this touch began on the button; a finger that began
    // elsewhere would not press it.
    touchMove(left, 1);
    step(2);
    EXPECT_TRUE(hero()->isMoving);
    EXPECT_EQ(hero()->direction, TZCharacter::Left);
    // Lifted off the button after sliding away: nothing is held any more.
    touchMove(above, 1);
    touchUp(above, 1);
    step(1);
    EXPECT_FALSE(hero()->isMoving);
}

TEST_F(HudTest, OfTwoHeldWalkingButtonsTheOnePressedLastWins) {
    TZLevelGui* gui = startWithHud();
    // A finger: 'L' or 'R' going down ('+') or up ('-'); then how the hero walks.
    struct Move {
        const char* finger;
        bool moving;
        int direction;
    };
    struct Case {
        const char* name;
        std::vector<Move> moves;
    };
    const int L = TZCharacter::Left, R = TZCharacter::Right;
    // Third row traced: L+ walks left, R+ turns him right, R- falls back to left because that
    // finger is still down, and L- stops him. The direction in a stopping move is the last one
    // walked, since a stop does not turn the hero round.
    const Case cases[] = {
        {"right, then also left, let go of right",
         {{"R+", true, R}, {"L+", true, L}, {"R-", true, L}, {"L-", false, L}}},
        {"left, then also right, let go of left",
         {{"L+", true, L}, {"R+", true, R}, {"L-", true, R}, {"R-", false, R}}},
        {"left, then also right, let go of right",
         {{"L+", true, L}, {"R+", true, R}, {"R-", true, L}, {"L-", false, L}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const Move& m : c.moves) {
            SCOPED_TRACE(m.finger);
            const bool left = m.finger[0] == 'L';
            const engine::Vec2 at = centreOf(left ? gui->leftButton : gui->rightButton);
            // The id is bound to the button, so that "R-" lifts the same finger that "R+" put
            // down, whichever order the moves come in.
            const int id = left ? 1 : 2;
            if (m.finger[1] == '+') {
                touchDown(at, id);
            } else {
                touchUp(at, id);
            }
            step(2);
            EXPECT_EQ(hero()->isMoving, m.moving);
            EXPECT_EQ(hero()->direction, m.direction);
        }
        // Stopped between the cases, in the middle of the road.
        hero()->setPositionX(W() * 0.3f);
    }
}

// Two thumbs on one button (or a thumb that lands before the other has quite left): the button
// is held while any finger is on it, and every finger lifted over an attack button is a blow.
TEST_F(HudTest, AButtonHeldByTwoFingersStaysHeldUntilBothLift) {
    TZLevelGui* gui = startWithHud();
    const engine::Vec2 left = centreOf(gui->leftButton);
    touchDown(left, 1);
    touchDown(left, 2);
    step(2);
    ASSERT_TRUE(hero()->isMoving);
    // Both fingers are at the same point, so the id alone tells which of them lifts.
    touchUp(left, 1);
    step(2);
    EXPECT_TRUE(hero()->isMoving) << "the second finger still holds it";
    EXPECT_EQ(hero()->direction, TZCharacter::Left);
    EXPECT_TRUE(gui->leftPressed);
    touchUp(left, 2);
    step(1);
    EXPECT_FALSE(hero()->isMoving);
    EXPECT_FALSE(gui->leftPressed);

    engine::MenuItemSprite* punch = controlButton(gui, TZLevelGui::ControlPunch);
    engine::MenuItemSprite* kick = controlButton(gui, TZLevelGui::ControlKick);
    const engine::Vec2 at = centreOf(punch);
    touchDown(at, 3);
    touchDown(at, 4);
    // The blow is sent on the lift, not the press, and it goes out although finger 4 still keeps
    // the button selected.
    touchUp(at, 3);
    step(1);
    EXPECT_EQ(hero()->currentState, TZCharacter::Attack) << "the first lift punches";
    EXPECT_TRUE(punch->isSelected()) << "still pressed by the other finger";
    // Ends the first blow before the second lift. Otherwise the state would still read Attack from
    // the first one and the next check would pass without a second punch.
    finishAttack();
    touchUp(at, 4);
    step(1);
    EXPECT_EQ(hero()->currentState, TZCharacter::Attack) << "and so does the second";
    EXPECT_FALSE(punch->isSelected());
    finishAttack();

    // A thumb resting on punch does not keep the other from kicking.
    touchDown(at, 5);
    // Finger 5 has not lifted, so it has sent no punch; the Attack state checked next must come
    // from the kick.
    tap(centreOf(kick), 6);
    step(1);
    EXPECT_EQ(hero()->currentState, TZCharacter::Attack);
    EXPECT_TRUE(punch->isSelected());
    touchUp(at, 5);
}

TEST_F(HudTest, PunchKickAndPauseButtonsSendTheirCodes) {
    TZLevelGui* gui = startWithHud();
    tap(centreOf(controlButton(gui, TZLevelGui::ControlPunch)));
    step(1);
    EXPECT_EQ(hero()->currentState, TZCharacter::Attack);
    // Punch and kick both lead to the same Attack state, so the first has to be over for the next
    // check to be about the kick. Pause is tapped last because attack buttons do nothing while the
    // level is paused.
    finishAttack();
    tap(centreOf(controlButton(gui, TZLevelGui::ControlKick)));
    step(1);
    EXPECT_EQ(hero()->currentState, TZCharacter::Attack);
    finishAttack();
    tap(centreOf(gui->pauseButton));
    step(1);
    EXPECT_TRUE(level->fight().paused);
}

// ---- layout ----

TEST_F(HudTest, ControlsSitAlongTheBottomWithoutOverlapping) {
    TZLevelGui* gui = startWithHud();
    // Measured from the visible size in the settings, the same source the expected margins and
    // shares refer to. The local W hides the fixture's W() inside this test.
    const float W = TZAppSettings::instance()->visibleSize.width;
    const float H = TZAppSettings::instance()->visibleSize.height;
    engine::Node* punch = controlButton(gui, TZLevelGui::ControlPunch);
    engine::Node* kick = controlButton(gui, TZLevelGui::ControlKick);
    ASSERT_NE(punch, nullptr);
    ASSERT_NE(kick, nullptr);

    // On a screen 1280 wide the left button is 179.2 wide and spans x 10 to 189.2, punch ends at
    // 1270 and the gauge is centred on 640.
    EXPECT_FLOAT_EQ(scaledWidth(gui->leftButton), W * 0.14f);
    EXPECT_FLOAT_EQ(gui->leftButton->getBoundingBox().getMinX(), 10);
    EXPECT_FLOAT_EQ(gui->leftButton->getBoundingBox().getMinY(), 20);
    EXPECT_FLOAT_EQ(punch->getBoundingBox().getMaxX(), W - 10);
    EXPECT_FLOAT_EQ(gui->superModeIndicator->getPositionX(), W * 0.5f);

    // Left to right: left, right, gauge, kick, punch, each clear of the next.
    const engine::Rect gauge = gui->superModeIndicator->frame->getBoundingBox();
    // The frame's box is in the indicator's own space, so the indicator's x is added before
    // comparing it with the buttons. With W 1280 a frame starting at -150 begins at 490. This
    // holds while the indicator itself is not scaled.
    const float gaugeMinX = W * 0.5f + gauge.getMinX();
    const float gaugeMaxX = W * 0.5f + gauge.getMaxX();
    EXPECT_LT(gui->leftButton->getBoundingBox().getMaxX(),
              gui->rightButton->getBoundingBox().getMinX());
    EXPECT_LT(gui->rightButton->getBoundingBox().getMaxX(), gaugeMinX);
    // Kick and punch boxes are in their menu's space and are compared here without conversion,
    // which relies on the menus lying at the gui's origin.
    EXPECT_LT(gaugeMaxX, kick->getBoundingBox().getMinX());
    EXPECT_LT(kick->getBoundingBox().getMaxX(), punch->getBoundingBox().getMinX());

    // Top right: the pause button hangs under the sound button, the music button beside it.
    EXPECT_FLOAT_EQ(gui->soundButton->getContentSize().height * gui->soundButton->getScaleY(),
                    H * 0.15f);
    EXPECT_LT(gui->pauseButton->getPositionY(), gui->soundButton->getPositionY());
    EXPECT_LT(gui->musicButton->getPositionX(), gui->soundButton->getPositionX());
    EXPECT_FLOAT_EQ(gui->pauseButton->getPositionX(), gui->soundButton->getPositionX());

    // What is drawn and touched stays apart too: no toggle picture covers the pause button.
    auto onScreen = [](engine::Node* node) {
        // A bounding box is in the parent's space, and these nodes have different parents.
        // Converting two opposite corners brings them into one space and keeps the scale of their
        // ancestors; it assumes none of them is rotated.
        const engine::Rect box = node->getBoundingBox();
        const engine::Vec2 a = node->getParent()->convertToWorldSpace(box.origin);
        const engine::Vec2 b =
            node->getParent()->convertToWorldSpace(engine::Vec2(box.getMaxX(), box.getMaxY()));
        return engine::Rect(a.x, a.y, b.x - a.x, b.y - a.y);
    };
    const engine::Rect pause = onScreen(gui->pauseButton);
    // Taken from the picture, not the button node, because the picture is what hears the finger.
    // Its box is what must not reach over the pause button.
    const engine::Rect sound = onScreen(gui->soundButton->onPicture);
    const engine::Rect music = onScreen(gui->musicButton->onPicture);
    // The 0.01 absorbs float rounding from the conversions, so boxes that merely share an edge
    // count as apart.
    EXPECT_GE(sound.getMinY() + 0.01f, pause.getMaxY()) << "the pause button hangs below";
    EXPECT_GE(sound.getMinX() + 0.01f, music.getMaxX()) << "the music toggle stands beside";
    EXPECT_NEAR(sound.getMidX(), gui->soundButton->getPositionX(), 0.01f)
        << "a toggle is drawn centred on its position";
}

TEST_F(HudTest, ShopHudHasOnlyCoinsAndHealth) {
    // Passing false leaves out the controls. Their pointers must then be null, so code that works
    // with this gui has to check them first.
    TZLevelGui* gui = show(TZLevelGui::create(false), engine::Vec2(0, 0));
    EXPECT_FALSE(gui->withControls);
    EXPECT_EQ(gui->superModeIndicator, nullptr);
    EXPECT_EQ(gui->leftButton, nullptr);
    EXPECT_EQ(gui->soundButton, nullptr);
    EXPECT_EQ(gui->musicButton, nullptr);
    EXPECT_EQ(gui->pauseButton, nullptr);
    // An ASSERT, because the index 3 read below needs four children. The order matters too: the
    // coin panel is added first and the health bar last.
    ASSERT_EQ(gui->getChildrenCount(), 4u);
    EXPECT_EQ(gui->getChildren().at(0), gui->coinPanel);
    EXPECT_EQ(gui->getChildren().at(3), gui->healthBar);
    EXPECT_FLOAT_EQ(gui->getContentSize().height,
                    gui->healthBar->getContentSize().height * gui->healthBar->getScaleY());
    step(10);  // no per-frame reading of buttons that do not exist

    // The label starts as "0$" and changes when updateCoins runs; from then on it is the bare
    // total with no sign. The expected text uses totalCoins() and not 7, so coins already in the
    // purse do not upset it.
    EXPECT_EQ(gui->coinsLabel->getString(), "0$");
    TZPlayerInfo::instance()->addBoughtCoins(7);
    gui->updateCoins();
    EXPECT_EQ(gui->coinsLabel->getString(), std::to_string(TZPlayerInfo::instance()->totalCoins()));
}

// ---- health bar ----

TEST_F(HudTest, HealthBarFillsAgainstA190PointScale) {
    TZLevelGui* gui = startWithHud();
    TZHealthBar* bar = gui->healthBar;
    const float full = bar->fullWidth;
    // With a length of 0 the width checks below would compare 0 with 0 and pass.
    ASSERT_GT(full, 0);

    struct Case {
        float current, max;
        float fillWidth, capOffset;  // both as parts of the full length
    };
    // Fill is current/190 and cap is max/190, the fill held at the full length. So 50 of 100 gives
    // a fill of 0.263 and a cap at 0.526, not a half-full bar, and 250 of 190 still draws 1.0. The
    // scale stays at 190 whatever the hero's maximum is.
    const Case cases[] = {
        {250, 190, 1.0f, 1.0f},
        {50, 100, 50.0f / 190, 100.0f / 190},
        {190, 190, 1.0f, 1.0f},
        {0, 100, 0.0f, 100.0f / 190},
    };
    for (const Case& c : cases) {
        gui->updateHealth(c.current, c.max);
        EXPECT_NEAR(scaledWidth(bar->fill), c.fillWidth * full, 0.01f) << c.current;
        // Measured from the fill's left end, where the bar starts, so the result does not depend
        // on where the bar is placed.
        EXPECT_NEAR(bar->cap->getPositionX() - bar->fill->getPositionX(), c.capOffset * full, 0.01f)
            << c.max;
    }
    // 50 of 100 hit points: about a quarter of the frame, the cap just past its middle.
    gui->updateHealth(50, 100);
    // The frame's length is worked back from the fill's negative x, independently of fullWidth.
    // The fill is 0.263 of the full length and must come to between 0.23 and 0.27 of this frame.
    const float frame = bar->fill->getPositionX() / -0.955f;
    EXPECT_NEAR(scaledWidth(bar->fill) / frame, 0.25f, 0.02f);

    // Hit points can end below zero after a blow. Unclamped, -3 would give a negative scale and
    // mirror the fill to the left of its start. The cap follows maxHp and must not move.
    hero()->hp = -3;
    gui->updateHealth(hero());
    EXPECT_EQ(bar->fill->getScaleX(), 0.0f) << "an empty bar, never one drawn leftwards";
    EXPECT_NEAR(bar->cap->getPositionX() - bar->fill->getPositionX(), hero()->maxHp / 190 * full,
                0.01f);
}

// ---- rage gauge ----

TEST_F(HudTest, GaugeSegmentsAndCaptionFollowTheValue) {
    TZSuperModeIndicator* gauge = show(TZSuperModeIndicator::create(), engine::Vec2(640, 0));
    const float full = gauge->fullWidth;
    // About 0.342 of the gauge. On the 190-point scale that is 65 points, the amount a jump takes
    // in GaugeAsksForTheJumpWhenTheFingerLifts.
    const float threshold = 65.0f / 190.0f;
    ASSERT_GT(full, 0);

    struct Case {
        float value;
        float first, second;  // drawn widths as parts of the full gauge
        bool caption;
    };
    // The first segment grows up to the threshold and the second takes the rest: 0.5 gives 0.342
    // and 0.158, while 1.5 is cut to 1 and gives 0.342 and 0.658. At exactly the threshold the
    // caption is already up though the second segment is still empty, so the comparison must
    // include equality.
    const Case cases[] = {
        {0.0f, 0.0f, 0.0f, false},
        {0.2f, 0.2f, 0.0f, false},
        {threshold, threshold, 0.0f, true},
        {0.5f, threshold, 0.5f - threshold, true},
        {1.5f, threshold, 1.0f - threshold, true},
    };
    for (const Case& c : cases) {
        gauge->setValue(c.value);
        EXPECT_NEAR(scaledWidth(gauge->firstSegment), c.first * full, 0.01f) << c.value;
        EXPECT_NEAR(scaledWidth(gauge->secondSegment), c.second * full, 0.01f) << c.value;
        EXPECT_EQ(gauge->shootLabel != nullptr, c.caption) << c.value;
        // The joint is checked only where there is a second segment to draw; it must start where
        // the first ends, with no gap or overlap.
        if (c.second > 0) {
            EXPECT_FLOAT_EQ(gauge->secondSegment->getPositionX(),
                            gauge->firstSegment->getBoundingBox().getMaxX());
        }
    }
    EXPECT_FLOAT_EQ(gauge->value, 1.0f) << "1.5 is kept as a full gauge";

    // Down below the threshold the caption goes; back up a new one pulses again.
    gauge->setValue(0.5f);
    ASSERT_NE(gauge->shootLabel, nullptr);
    EXPECT_EQ(gauge->shootLabel->getString(), "press to shoot");
    gauge->setValue(0.2f);
    EXPECT_EQ(gauge->shootLabel, nullptr);
    // Counting children shows that the caption is really removed, not just forgotten by the
    // pointer: 5 without it, 6 with it. A caption left behind would make the later count 7.
    EXPECT_EQ(gauge->getChildrenCount(), 5u);
    gauge->setValue(0.5f);
    ASSERT_NE(gauge->shootLabel, nullptr);
    EXPECT_EQ(gauge->getChildrenCount(), 6u);
    // Read before any frame has run on the new caption, so this is its resting scale. The pulse
    // rises to 1.2 times that in 45 frames and is back after 90.
    const float scale = gauge->shootLabel->getScale();
    step(45);  // 0.75 s: the height of the pulse
    EXPECT_NEAR(gauge->shootLabel->getScale(), scale * 1.2f, scale * 0.02f);
    step(45);
    EXPECT_NEAR(gauge->shootLabel->getScale(), scale, scale * 0.02f);
}

TEST_F(HudTest, GaugeAsksForTheJumpWhenTheFingerLifts) {
    TZLevelGui* gui = startWithHud();
    // The points are set directly, so the gauge must be told to redraw. 100 is above the 65 a jump
    // needs.
    level->fight().superModePoints = 100;
    gui->updateSuperModePoints();
    const engine::Vec2 gauge = centreOf(gui->superModeIndicator->touchArea);

    touchDown(gauge, 3);
    step(20);
    EXPECT_EQ(level->fight().superModePoints, 100) << "holding the gauge asks for nothing";
    EXPECT_EQ(hero()->currentState, TZCharacter::Idle);
    // The finger slides away and is lifted somewhere else: that ends the tap.
    touchMove(engine::Vec2(gauge.x, gauge.y + 200), 3);
    // Unlike a walking button, which just lets go when the finger leaves it, the gauge takes the
    // end of the touch as its request even when the finger was not lifted over it.
    touchUp(engine::Vec2(gauge.x, gauge.y + 200), 3);
    step(1);
    EXPECT_EQ(level->fight().superModePoints, 35);
    EXPECT_EQ(hero()->currentState, TZCharacter::Attack);
    step(20);
    EXPECT_EQ(level->fight().superModePoints, 35) << "one tap, one request";
    // The test did not call updateSuperModePoints after the jump, so the gauge must have been
    // redrawn by the level. 35/190 is 0.184, below the threshold, so it all lies in the first
    // segment.
    EXPECT_NEAR(scaledWidth(gui->superModeIndicator->firstSegment),
                35.0f / 190 * gui->superModeIndicator->fullWidth, 0.01f);
}

TEST_F(HudTest, GaugeTappedThroughThePauseCoverStartsNothing) {
    TZLevelGui* gui = startWithHud();
    level->fight().superModePoints = 100;
    gui->updateSuperModePoints();
    level->control_onPressed(TZLevelGui::ControlPause);
    const engine::Vec2 gauge = centreOf(gui->superModeIndicator->touchArea);
    touchDown(gauge, 3);
    // Frames are run both while the finger is down and after it lifts, so a request made at either
    // moment would show as spent points or an attack.
    step(2);
    touchUp(gauge, 3);
    step(2);
    EXPECT_EQ(level->fight().superModePoints, 100);
    EXPECT_EQ(hero()->currentState, TZCharacter::Idle);
}

// ---- sound toggle ----

TEST_F(HudTest, SoundButtonFlipsOncePerTapAndTheSettingPersists) {
    // Must come before the button is created, since the button takes its state from the setting at
    // creation; the true passed below has to lose.
    TZAppSettings::instance()->setSoundEnabled(false);
    // The setting wins over what the caller passes.
    TZSoundButton* button =
        show(TZSoundButton::create(TZSoundButton::Sound, TZSoundButton::Color0, true),
             engine::Vec2(300, 300));
    EXPECT_FALSE(button->isOn);
    EXPECT_FALSE(button->onPicture->isVisible());
    EXPECT_TRUE(button->offPicture->isVisible());

    // The hidden "on" picture is the one that hears the finger.
    touchDown(engine::Vec2(300, 300), 4);
    step(10);
    EXPECT_FALSE(TZAppSettings::instance()->isSoundEnabled()) << "held: nothing yet";
    touchUp(engine::Vec2(300, 300), 4);
    step(1);
    EXPECT_TRUE(button->isOn);
    EXPECT_TRUE(button->onPicture->isVisible());
    EXPECT_FALSE(button->offPicture->isVisible());
    step(5);
    EXPECT_TRUE(TZAppSettings::instance()->isSoundEnabled());

    // Read back from the store, as the next level's button will.
    TZAppSettings::instance()->init();
    EXPECT_TRUE(TZAppSettings::instance()->isSoundEnabled());

    // A finger that slides off also completes a tap; two taps bring the first state back.
    touchDown(engine::Vec2(300, 300), 4);
    step(1);
    touchMove(engine::Vec2(600, 600), 4);
    step(1);
    touchUp(engine::Vec2(600, 600), 4);
    step(1);
    // The slide and the lift are two events but must flip the button once. If both did, isOn would
    // be true again here.
    EXPECT_FALSE(button->isOn);
    EXPECT_FALSE(TZAppSettings::instance()->isSoundEnabled());
    TZAppSettings::instance()->init();
    EXPECT_FALSE(TZAppSettings::instance()->isSoundEnabled());
}

// ---- every touch target: cancels, sub-frame taps, modal covers ----

namespace {

// A touch target of the HUD and what it has done so far: for the walking button whether the
// hero walks, for the gauge the rage points spent, for the toggles their setting.
struct Target {
    const char* name;
    // Looked up through the gui at the time of use, because a test may start several levels and
    // each has its own nodes.
    engine::Node* (*node)(TZLevelGui*);
    // Compared only with an earlier reading of the same target, so the meaning of the number does
    // not matter, just whether it changed.
    int (*reading)(TZLevel*);
    // True where the effect lasts as long as the finger is down. Such a target has to be read
    // before the lift, the others after it.
    bool actsWhileHeld;
};

// The lambdas capture nothing, so they convert to plain function pointers. Their return type is
// spelled out as engine::Node* because a lambda returning a derived pointer would not convert to
// that pointer type.
const Target kTargets[] = {
    {"left walking button", [](TZLevelGui* g) -> engine::Node* { return g->leftButton; },
     [](TZLevel* l) { return l->getHero()->isMoving ? 1 : 0; }, true},
    {"rage gauge", [](TZLevelGui* g) -> engine::Node* { return g->superModeIndicator->touchArea; },
     [](TZLevel* l) { return l->fight().superModePoints; }, false},
    {"sound toggle", [](TZLevelGui* g) -> engine::Node* { return g->soundButton->onPicture; },
     [](TZLevel*) { return TZAppSettings::instance()->isSoundEnabled() ? 1 : 0; }, false},
    {"music toggle", [](TZLevelGui* g) -> engine::Node* { return g->musicButton->onPicture; },
     [](TZLevel*) { return TZAppSettings::instance()->isMusicEnabled() ? 1 : 0; }, false},
};

}  // namespace

TEST_F(HudTest, EveryTouchTargetLetsGoOfACancelledTouchAndAnswersTheNextOne) {
    TZLevelGui* gui = startWithHud();
    for (const Target& t : kTargets) {
        SCOPED_TRACE(t.name);
        // Refilled on each pass, because the gauge's own pass spends points and a gauge below its
        // threshold would have nothing to answer with.
        level->fight().superModePoints = 100;
        gui->updateSuperModePoints();
        const int before = t.reading(level);
        const engine::Vec2 at = centreOf(t.node(gui));

        touchDown(at, 5);
        step(3);
        // Checked for both kinds of target: a walking button must stop as if released, while the
        // gauge and toggles must not take the end of the touch for a tap.
        harness().touchCancel(5);
        step(3);
        EXPECT_EQ(t.reading(level), before) << "a cancel is no tap, and nothing stays held";

        touchDown(at, 6);
        step(2);
        const int held = t.reading(level);
        touchUp(at, 6);
        step(2);
        // For the walking button before is 0 and held is 1, though after the lift it reads 0
        // again. For the gauge the reading drops from 100 to 35 after the lift.
        EXPECT_NE(t.actsWhileHeld ? held : t.reading(level), before) << "the next press works";
        // The gauge starts an attack. Waiting for it to end, up to 200 frames, keeps it from
        // reaching into the next target's pass.
        harness().stepUntil([this] { return hero()->currentState == TZCharacter::Idle; }, 200);
    }
}

TEST_F(HudTest, APressAndItsReleaseInOneFrameAreATap) {
    TZLevelGui* gui = startWithHud();
    for (const Target& t : kTargets) {
        // After such a short tap the walking reading is back at 0 and equals the one before, so
        // that button is judged by distance below.
        if (t.actsWhileHeld) continue;
        SCOPED_TRACE(t.name);
        level->fight().superModePoints = 100;
        gui->updateSuperModePoints();
        const int before = t.reading(level);
        tap(centreOf(t.node(gui)), 7);
        step(1);
        EXPECT_NE(t.reading(level), before);
        harness().stepUntil([this] { return hero()->currentState == TZCharacter::Idle; }, 200);
    }
    // On a walking button it is one frame of walking.
    const float x = hero()->getPositionX();
    tap(centreOf(gui->rightButton), 8);
    step(2);
    EXPECT_GT(hero()->getPositionX(), x);
    EXPECT_FALSE(hero()->isMoving);
}

TEST_F(HudTest, NothingUnderAModalCoverTakesTouches) {
    struct Overlay {
        const char* name;
        void (*open)(TZLevel*);
    };
    const Overlay overlays[] = {
        {"pause", [](TZLevel* l) { l->control_onPressed(TZLevelGui::ControlPause); }},
        {"death", [](TZLevel* l) { l->onHeroDeath(); }},
        {"win", [](TZLevel* l) { l->onWin(); }},
    };
    for (const Overlay& o : overlays) {
        SCOPED_TRACE(o.name);
        // A new level for each overlay, since none of them is closed here and a dead hero or a won
        // level cannot serve the next case.
        TZLevelGui* gui = startWithHud();
        level->fight().superModePoints = 100;
        gui->updateSuperModePoints();
        o.open(level);
        step(2);
        for (const Target& t : kTargets) {
            SCOPED_TRACE(t.name);
            // Read after the overlay is up, so that changes made by opening it are not blamed on
            // the touch.
            const int before = t.reading(level);
            const engine::Vec2 at = centreOf(t.node(gui));
            touchDown(at, 9);
            step(2);
            EXPECT_EQ(t.reading(level), before);
            touchUp(at, 9);
            step(2);
            EXPECT_EQ(t.reading(level), before);
        }
    }
}

// ---- touchable picture ----

TEST_F(HudTest, TouchablePictureClaimsOnlyTouchesThatBeginOnIt) {
    TZTouchableSprite* picture =
        show(TZTouchableSprite::create("textures/gui/left.png"), engine::Vec2(400, 300));
    // Hidden and fully transparent on purpose: a held walking button has opacity 0 and a toggle
    // that is off has its listening picture hidden, and both must go on receiving touches.
    picture->setTouchable(true);
    picture->setVisible(false);
    picture->setOpacity(0);
    const engine::Vec2 on(400, 300);
    // A full width right of the centre, so half a width beyond the edge.
    const engine::Vec2 off(400 + picture->getBoundingBox().size.width, 300);

    // No frames are stepped in this test: isTouched has to follow each touch event at once.
    touchDown(off, 1);
    touchMove(on, 1);
    EXPECT_FALSE(picture->isTouched()) << "a finger from outside never presses it";
    touchUp(on, 1);

    touchDown(on, 2);
    EXPECT_TRUE(picture->isTouched()) << "hidden and transparent, still pressed";
    // A touch that began on the picture stays claimed while it wanders, which is why coming back
    // presses it again.
    touchMove(off, 2);
    EXPECT_FALSE(picture->isTouched());
    touchMove(on, 2);
    EXPECT_TRUE(picture->isTouched());
    touchUp(on, 2);
    EXPECT_FALSE(picture->isTouched());

    picture->setTouchable(false);
    touchDown(on, 3);
    EXPECT_FALSE(picture->isTouched());
    touchUp(on, 3);
}

// A missing file yields a node of zero size and not null, so a caller can still add and position
// it. Making it touchable and tapping its position must also do no harm.
TEST_F(HudTest, MissingPictureGivesAnEmptyTouchablePicture) {
    TZTouchableSprite* picture = TZTouchableSprite::create("textures/gui/no_such_picture.png");
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->getContentSize().width, 0);
    picture->setTouchable(true);
    show(picture, engine::Vec2(10, 10));
    tap(engine::Vec2(10, 10));
    EXPECT_FALSE(picture->isTouched());
}

}  // namespace
