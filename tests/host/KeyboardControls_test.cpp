// The desktop keyboard acting on a real level through its on-screen buttons.
#include "KeyboardControls.h"

#include <string>

#include "InputScript.h"
#include "level/TZLevelGui.h"
#include "level/TZSuperModeIndicator.h"
#include "tests/game/level/LevelFixture.h"

using engine::Key;
using engine::KeyEvent;
using host::InputScript;
using host::KeyboardControls;
using leveltest::LevelTest;
using leveltest::zoneOneLevel;

namespace {

// A non-character key leaves character at 0. The repeat flag is not set here, so a test that needs
// it sets it on its own copy.
KeyEvent key(Key k, bool pressed, char c = 0) {
    KeyEvent e;
    e.key = k;
    e.character = c;
    e.pressed = pressed;
    return e;
}
KeyEvent letter(char c, bool pressed) {
    return key(Key::Character, pressed, c);
}

// The fixture adds the keyboard to a level test. A press or release given to keys takes effect on
// the hero only as frames run, so the tests call frames() between an event and the check of its
// result.
class KeyboardTest : public LevelTest {
protected:
    // Frames as the host runs them: the keys hear about the end of each one.
    void frames(int n) {
        // The level steps first and the keys hear of it afterwards, once per step. Telling the
        // keys only after the whole loop would hide the frame boundaries that a quick tap depends
        // on.
        for (int i = 0; i < n; ++i) {
            step(1);
            keys.afterFrame();
        }
    }
    // Lives for one test but outlasts each startLevel() within it, so a key left down in one case
    // would still be held in the next.
    KeyboardControls keys;
};

TEST_F(KeyboardTest, HeldKeysAreFingersOnTheWalkingButtons) {
    startLevel(zoneOneLevel(100000));
    TZLevelGui* gui = level->getGui();

    struct Case {
        KeyEvent down;
        int direction;
    };
    const Case cases[] = {
        {key(Key::Right, true), TZCharacter::Right},
        {letter('d', true), TZCharacter::Right},
        {key(Key::Left, true), TZCharacter::Left},
        {letter('a', true), TZCharacter::Left},
    };
    // Every case ends with its key released and the hero standing, because all of them share one
    // level.
    for (const Case& c : cases) {
        EXPECT_TRUE(keys.onKey(c.down));
        frames(3);
        // The second case of each pair finds him already facing its way, so it is this check, not
        // the direction, that shows the key worked.
        EXPECT_TRUE(hero()->isMoving);
        EXPECT_EQ(hero()->direction, c.direction);
        EXPECT_TRUE(gui->leftPressed || gui->rightPressed) << "the button shows it is held";
        // Copying the press keeps the key and character the same, so the release matches the
        // finger that went down.
        KeyEvent up = c.down;
        up.pressed = false;
        EXPECT_TRUE(keys.onKey(up));
        frames(1);
        EXPECT_FALSE(hero()->isMoving);
    }

    // Nothing is held any more at this point, so letting go of everything must leave him standing.
    keys.releaseAll();
    frames(1);
    EXPECT_FALSE(hero()->isMoving);
}

TEST_F(KeyboardTest, OfTwoHeldWalkingKeysTheOneStillHeldWins) {
    startLevel(zoneOneLevel(100000));
    struct Case {
        const char* name;
        KeyEvent first, second;
        // For D then A, he goes left while both are down and still goes left once D is up, since A
        // is the key that remains.
        int whileBoth, afterFirstLetGo;
    };
    const int L = TZCharacter::Left, R = TZCharacter::Right;
    const Case cases[] = {
        {"D, A, let go of D", letter('d', true), letter('a', true), L, L},
        {"A, D, let go of A", letter('a', true), letter('d', true), R, R},
        {"right, left, let go of right", key(Key::Right, true), key(Key::Left, true), L, L},
        {"left, D, let go of left", key(Key::Left, true), letter('d', true), R, R},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from the same spot, so the walking done by earlier cases does not add
        // up and carry him to an edge.
        hero()->setPositionX(W() * 0.3f);
        keys.onKey(c.first);
        frames(2);
        keys.onKey(c.second);
        frames(2);
        EXPECT_EQ(hero()->direction, c.whileBoth) << "the key pressed last";
        // Releasing the older key must not lift the finger of the newer one, or he would stop here
        // with a key still down.
        KeyEvent up = c.first;
        up.pressed = false;
        keys.onKey(up);
        frames(3);
        EXPECT_TRUE(hero()->isMoving);
        EXPECT_EQ(hero()->direction, c.afterFirstLetGo);
        up = c.second;
        up.pressed = false;
        keys.onKey(up);
        frames(1);
        EXPECT_FALSE(hero()->isMoving) << "both let go: he stops";
    }
}

TEST_F(KeyboardTest, AScriptedTapActsLikeARealOne) {
    struct Case {
        const char* action;
        int direction;  // the way a walking tap moves him; -1 for the gauge
    };
    const Case cases[] = {
        {"right", TZCharacter::Right},
        {"d", TZCharacter::Right},
        {"left", TZCharacter::Left},
        {"a", TZCharacter::Left},
        {"space", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        startLevel(zoneOneLevel(100000));
        // The points are written directly, so the gui has to be told of them before the gauge is
        // tapped.
        level->fight().superModePoints = 100;
        level->getGui()->updateSuperModePoints();
        // Turned left first, he can only pass the later direction check for a right tap if the tap
        // itself turned him.
        if (c.direction == TZCharacter::Right) hero()->moveTo(TZCharacter::Left);
        // Ends any walk begun by moveTo(), so a change of position below comes from the tap.
        hero()->stopMoving();
        InputScript script;
        std::string error;
        // An action with no sign is a whole tap, as in "0:right", while "right+" and "right-" are
        // its two halves.
        ASSERT_TRUE(InputScript::parse(std::string("0:") + c.action, script, error)) << error;
        const float x = hero()->getPositionX();
        // As the host runs the frames: the script acts after a frame, then the keys hear of it.
        for (int frame = 0; frame < 4; ++frame) {
            step(1);
            script.afterFrame(keys);
            keys.afterFrame();
        }
        // The gauge case has no walk to check. One use takes 65 points, so 100 becomes 35.
        if (c.direction < 0) {
            EXPECT_EQ(level->fight().superModePoints, 35) << "the gauge saw the tap";
            continue;
        }
        EXPECT_EQ(hero()->direction, c.direction);
        EXPECT_NE(hero()->getPositionX(), x) << "he took a step";
        EXPECT_FALSE(hero()->isMoving) << "and stopped when the finger lifted";
    }
}

TEST_F(KeyboardTest, QuickTapsReachButtonsThatReadTheirFingerOncePerFrame) {
    startLevel(zoneOneLevel(100000));
    // Down and up between two frames, as a brisk key press arrives.
    keys.onKey(letter('j', true));
    // The release arrives before any frame has run, so the press must be remembered until the
    // button has had a frame to read it.
    keys.onKey(letter('j', false));
    frames(1);
    EXPECT_EQ(hero()->currentState, TZCharacter::Attack);
    // The first attack has to be over, or the same state check after the k key would pass because
    // of it.
    finishAttack();
    frames(1);
    // This press spans a frame, unlike the one before it, so both a quick and a slower tap are
    // covered.
    keys.onKey(letter('k', true));
    frames(1);
    keys.onKey(letter('k', false));
    frames(1);
    EXPECT_EQ(hero()->currentState, TZCharacter::Attack);
    finishAttack();
    frames(1);

    level->fight().superModePoints = 100;
    level->getGui()->updateSuperModePoints();
    keys.onKey(key(Key::Space, true));
    keys.onKey(key(Key::Space, false));
    frames(2);
    EXPECT_EQ(level->fight().superModePoints, 35) << "the gauge saw the tap and asked for the jump";
}

TEST_F(KeyboardTest, EscapePausesALevelAndIsLeftToTheHostElsewhere) {
    EXPECT_FALSE(keys.onKey(key(Key::Escape, true))) << "no level: the host may quit";
    EXPECT_FALSE(keys.onKey(key(Key::Escape, false)));
    EXPECT_FALSE(keys.onKey(letter('q', true))) << "keys without a button are not taken";

    startLevel(zoneOneLevel(100000));
    EXPECT_TRUE(keys.onKey(key(Key::Escape, true)));
    // A repeat from a held key is taken like the press, so the host never sees it as a request to
    // quit.
    KeyEvent repeat = key(Key::Escape, true);
    repeat.repeat = true;
    EXPECT_TRUE(keys.onKey(repeat));
    frames(1);
    EXPECT_TRUE(keys.onKey(key(Key::Escape, false)));
    frames(1);
    EXPECT_TRUE(level->fight().paused);
    EXPECT_EQ(effects("sounds/btn_onPress.mp3"), 0) << "the pause button itself makes no sound";
    // Pressed again on the pause overlay: still the level's, never a quit.
    EXPECT_TRUE(keys.onKey(key(Key::Escape, true)));
    EXPECT_TRUE(keys.onKey(key(Key::Escape, false)));
}

// The pause key closes the pause screen as its "resume" does; on the death screen, whose
// choices are to restart or leave, it chooses nothing.
TEST_F(KeyboardTest, EscapeOnThePauseScreenResumesAndOnTheDeathScreenDoesNothing) {
    for (Key pauseKey : {Key::Escape, Key::PadStart}) {
        SCOPED_TRACE(pauseKey == Key::Escape ? "Escape" : "the pad's Start");
        // Sounds from the previous key's round would otherwise be added to the count of one
        // expected below.
        ghtest::recordedAudio().clear();
        startLevel(zoneOneLevel(100000));
        auto tapEscape = [this, pauseKey] {
            EXPECT_TRUE(keys.onKey(key(pauseKey, true)));
            frames(1);
            EXPECT_TRUE(keys.onKey(key(pauseKey, false)));
            frames(1);
        };
        tapEscape();
        ASSERT_TRUE(level->fight().paused);
        // Counted with the pause screen up, so resuming must remove exactly one child.
        const size_t covered = level->getChildrenCount();
        tapEscape();
        EXPECT_FALSE(level->fight().paused) << "resumed";
        EXPECT_EQ(level->getChildrenCount(), covered - 1) << "the pause screen is gone";
        EXPECT_EQ(effects("sounds/btn_onPress.mp3"), 1) << "as the resume button sounds";
        tapEscape();
        EXPECT_TRUE(level->fight().paused) << "and pauses again";
        // Leaves the level running, which the first death case below relies on.
        tapEscape();
        ASSERT_FALSE(level->fight().paused);

        // Killed by a blow that lands during the pause: the death screen lies over the pause
        // screen, its "restart" over that "resume".
        for (bool duringPause : {false, true}) {
            SCOPED_TRACE(duringPause ? "died during the pause" : "died");
            // The plain death uses the level already running. The second case needs a new one,
            // since that hero is dead.
            if (duringPause) {
                startLevel(zoneOneLevel(100000));
                tapEscape();
                ASSERT_NE(level->getPauseOverlay(), nullptr);
            }
            level->onHeroDeath();
            frames(1);
            tapEscape();
            // Gives a restart or an exit time to show itself, as a new level instance or a running
            // scene change.
            frames(40);
            EXPECT_TRUE(level->fight().paused) << "still dead";
            EXPECT_EQ(TZLevel::_instance, level) << "neither restarted nor left";
            EXPECT_FALSE(engine::Director::getInstance()->isInTransition());
        }
    }
}

TEST(InputScriptTest, StepsAreFrameColonActionAndBadOnesAreRefused) {
    InputScript script;
    std::string error;
    EXPECT_TRUE(InputScript::parse("", script, error));
    EXPECT_TRUE(script.empty());
    // Steps need not be in frame order: 10 follows 300 here and is accepted.
    EXPECT_TRUE(InputScript::parse(
        "0:right+,300:j,10:right-,400:escape,450:rage,500:death,600:finish", script, error))
        << error;
    EXPECT_FALSE(script.empty());

    // In turn: no colon, a frame that is no number, a negative frame, an unknown action, no
    // action, no frame, and an empty step between two commas.
    for (const char* bad : {"right", "x:j", "-1:j", "10:jump", "10:", ":j", "5:j,,6:k"}) {
        EXPECT_FALSE(InputScript::parse(bad, script, error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
}

}  // namespace
