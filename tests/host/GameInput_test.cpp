// Keys and pad buttons through the bindings: a focus moved between a screen's buttons and
// pressed like a finger, the level played by the same pad, and a controls file that remaps them.
#include "GameInput.h"

#include <fstream>
#include <string>

#include "NodePlace.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "level/TZLevelGui.h"
#include "menus/TZLevelMap.h"
#include "menus/TZShop.h"
#include "menus/TZTitleScreen.h"
#include "tests/game/level/LevelFixture.h"
#include "tests/game/menus/MenuTestFixture.h"

using engine::Key;
using engine::KeyEvent;
using host::GameInput;
using host::InputBindings;

namespace {

KeyEvent pad(Key k, bool pressed) {
    KeyEvent e;
    e.key = k;
    e.pressed = pressed;
    return e;
}

std::string dataFolder() {
    return engine::FileUtils::getInstance()->getWritablePath();
}

void writeControls(const std::string& text) {
    std::ofstream(dataFolder() + "/" + InputBindings::kFileName) << text;
}

class PadInMenus : public menustest::MenuTest {
protected:
    void push(GameInput& input, Key k) {
        EXPECT_TRUE(input.onKey(pad(k, true))) << engine::keyName(k, 0);
        step(1);
        EXPECT_TRUE(input.onKey(pad(k, false)));
        step(1);
        input.afterFrame();
    }
};

TEST_F(PadInMenus, TheFocusWalksTheTitlesButtonsAndAPressOpensTheShop) {
    startWith(Progress());
    director()->runWithScene(TZTitleScreen::scene());
    TZTitleScreen* title = stepUntilShown<TZTitleScreen>();
    ASSERT_NE(title, nullptr);
    step(120);  // the items have slid in

    GameInput input(dataFolder());
    EXPECT_EQ(input.focus().focused(), nullptr) << "no focus until the pad is used";
    push(input, Key::PadDown);
    ASSERT_NE(input.focus().focused(), nullptr);
    // Down from wherever it starts, until "Shop", the lowest item, has it.
    engine::Node* shop = title->menu->getChildByTag(TZTitleScreen::Shop);
    ASSERT_NE(shop, nullptr);
    for (int i = 0; i < 4 && input.focus().focused() != shop; ++i) push(input, Key::PadDown);
    ASSERT_EQ(input.focus().focused(), shop);
    bool framed = false;
    for (engine::Node* child : director()->getRunningScene()->getChildren()) {
        framed = framed || child->getLocalZOrder() >= 100000;
    }
    EXPECT_TRUE(framed) << "the focus is drawn";

    push(input, Key::PadA);
    EXPECT_NE(stepUntilShown<TZShop>(), nullptr);
}

// A pad pulled out while its A is held (SdlGamepads lets go of it as cancelled) chooses
// nothing: before, the focused button was pressed as if the player had let go on it.
TEST_F(PadInMenus, APadPulledOutWhileItsSelectIsHeldChoosesNothing) {
    startWith(Progress());
    director()->runWithScene(TZTitleScreen::scene());
    TZTitleScreen* title = stepUntilShown<TZTitleScreen>();
    ASSERT_NE(title, nullptr);
    step(120);

    GameInput input(dataFolder());
    engine::Node* shop = title->menu->getChildByTag(TZTitleScreen::Shop);
    ASSERT_NE(shop, nullptr);
    for (int i = 0; i < 6 && input.focus().focused() != shop; ++i) push(input, Key::PadDown);
    ASSERT_EQ(input.focus().focused(), shop);

    input.onKey(pad(Key::PadA, true));
    step(1);
    KeyEvent pulled = pad(Key::PadA, false);
    pulled.cancelled = true;
    EXPECT_TRUE(input.onKey(pulled));
    step(60);
    input.afterFrame();
    EXPECT_EQ(shown<TZShop>(), nullptr);
    EXPECT_EQ(shown<TZTitleScreen>(), title) << "the title stays";
    push(input, Key::PadA);  // a pad plugged in again presses as before
    EXPECT_NE(stepUntilShown<TZShop>(), nullptr);
}

// On the level map Escape (and a pad's Back) lead back to the title instead of quitting, and
// the focus walks the map as it walks any menu.
TEST_F(PadInMenus, OnTheLevelMapEscapeGoesBackAndTheFocusWalksTheMap) {
    for (const Key back : {Key::Escape, Key::PadBack}) {
        SCOPED_TRACE(engine::keyName(back, 0));
        Progress progress;
        progress.started = true;
        progress.level = 2;
        startWith(progress);
        director()->runWithScene(TZLevelMap::scene());
        TZLevelMap* map = stepUntilShown<TZLevelMap>();
        ASSERT_NE(map, nullptr);
        step(40);  // the fade is over

        GameInput input(dataFolder());
        push(input, Key::PadDown);
        ASSERT_NE(input.focus().focused(), nullptr);
        for (int i = 0; i < 6 && input.focus().focused() != map->backButton; ++i) {
            push(input, Key::PadRight);
            push(input, Key::PadDown);
        }
        EXPECT_EQ(input.focus().focused(), map->backButton) << "the focus reaches \"back\"";

        push(input, back);
        EXPECT_NE(stepUntilShown<TZTitleScreen>(), nullptr);
        director()->reset();
    }
}

class PadInLevel : public leveltest::LevelTest {
protected:
    void frames(GameInput& input, int n) {
        for (int i = 0; i < n; ++i) {
            step(1);
            input.afterFrame();
        }
    }
};

TEST_F(PadInLevel, ThePadPlaysTheLevelAndNavigatesItsPauseChoices) {
    startLevel(leveltest::zoneOneLevel(100000));
    GameInput input(dataFolder());

    EXPECT_TRUE(input.onKey(pad(Key::PadStickRight, true)));
    frames(input, 3);
    EXPECT_TRUE(hero()->isMoving);
    EXPECT_EQ(hero()->direction, TZCharacter::Right);
    EXPECT_EQ(input.focus().focused(), nullptr) << "no menu focus while the level is played";
    input.onKey(pad(Key::PadStickRight, false));
    frames(input, 2);

    input.onKey(pad(Key::PadStart, true));
    frames(input, 1);
    input.onKey(pad(Key::PadStart, false));
    frames(input, 1);
    ASSERT_TRUE(level->fight().paused);

    // "resume" on the left, "main menu" on the right: the first push shows the focus, then
    // right, back left, and press.
    for (int i = 0; i < 2; ++i) {
        input.onKey(pad(Key::PadRight, true));
        input.onKey(pad(Key::PadRight, false));
    }
    engine::Node* right = input.focus().focused();
    ASSERT_NE(right, nullptr);
    input.onKey(pad(Key::PadLeft, true));
    input.onKey(pad(Key::PadLeft, false));
    engine::Node* left = input.focus().focused();
    ASSERT_NE(left, nullptr);
    EXPECT_LT(host::worldCentre(left).x, host::worldCentre(right).x);
    input.onKey(pad(Key::PadA, true));
    frames(input, 1);
    input.onKey(pad(Key::PadA, false));
    frames(input, 1);
    EXPECT_FALSE(level->fight().paused) << "resume was pressed";
}

// The walking keys are also the menus' left and right. One held while the pause opens and let
// go on the pause screen is let go of the walking button too: after resume the hero stands,
// and the next press walks.
TEST_F(PadInLevel, AWalkingKeyLetGoOnThePauseScreenLetsGoOfTheWalk) {
    KeyEvent d;
    d.key = Key::Character;
    d.character = 'd';
    const struct {
        const char* name;
        KeyEvent key;
    } cases[] = {
        {"D", d},
        {"right arrow", pad(Key::Right, false)},
        {"d-pad right", pad(Key::PadRight, false)},
        {"stick right", pad(Key::PadStickRight, false)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        startLevel(leveltest::zoneOneLevel(100000));
        GameInput input(dataFolder());
        KeyEvent down = c.key, up = c.key;
        down.pressed = true;
        up.pressed = false;
        input.onKey(down);
        frames(input, 3);
        ASSERT_TRUE(hero()->isMoving);

        input.onKey(pad(Key::Escape, true));
        frames(input, 1);
        input.onKey(pad(Key::Escape, false));
        frames(input, 1);
        ASSERT_TRUE(level->fight().paused);
        input.onKey(up);
        frames(input, 2);
        // Focus "resume" (left of "main menu") and press it.
        input.onKey(pad(Key::PadLeft, true));
        input.onKey(pad(Key::PadLeft, false));
        input.onKey(pad(Key::PadLeft, true));
        input.onKey(pad(Key::PadLeft, false));
        input.onKey(pad(Key::PadA, true));
        frames(input, 1);
        input.onKey(pad(Key::PadA, false));
        frames(input, 1);
        ASSERT_FALSE(level->fight().paused);

        const float x = hero()->getPositionX();
        frames(input, 10);
        EXPECT_FALSE(hero()->isMoving) << "nothing is held";
        EXPECT_FLOAT_EQ(hero()->getPositionX(), x);
        input.onKey(down);
        frames(input, 3);
        EXPECT_TRUE(hero()->isMoving) << "the next press walks";
        input.onKey(up);
        frames(input, 1);
    }
}

TEST_F(PadInLevel, AControlsFileRemapsTheButtons) {
    writeControls(R"({"punch": ["Pad Y"], "kick": ["Pad B", "L"]})");
    startLevel(leveltest::zoneOneLevel(100000));
    GameInput input(dataFolder());
    KeyEvent j;
    j.key = Key::Character;
    j.character = 'j';
    j.pressed = true;
    EXPECT_FALSE(input.onKey(j)) << "J no longer punches";
    EXPECT_TRUE(input.onKey(pad(Key::PadY, true)));
    frames(input, 1);
    input.onKey(pad(Key::PadY, false));
    frames(input, 1);
    EXPECT_EQ(hero()->currentState, TZCharacter::Attack);
}

// Punch and pause held as the pad is pulled out: neither happens, and the hero, walking with
// the same pad, stands.
TEST_F(PadInLevel, APadPulledOutMidFightLetsGoWithoutABlowOrAPause) {
    startLevel(leveltest::zoneOneLevel(100000));
    GameInput input(dataFolder());
    for (Key k : {Key::PadStickRight, Key::PadX, Key::PadStart}) input.onKey(pad(k, true));
    frames(input, 3);
    ASSERT_TRUE(hero()->isMoving);
    for (Key k : {Key::PadStickRight, Key::PadX, Key::PadStart}) {
        KeyEvent pulled = pad(k, false);
        pulled.cancelled = true;
        EXPECT_TRUE(input.onKey(pulled)) << engine::keyName(k, 0);
    }
    frames(input, 10);
    EXPECT_FALSE(hero()->isMoving);
    EXPECT_NE(hero()->currentState, TZCharacter::Attack);
    EXPECT_FALSE(level->fight().paused);
}

TEST(InputBindingsFile, BadPartsAreNamedAndLeaveTheDefaults) {
    const struct {
        const char* name;
        const char* text;
        const char* logged;  // part of the log line, or "" for none
        const char* punch;   // the first key that punches afterwards
        const char* kick;
    } cases[] = {
        {"a remap", R"({"punch": ["Pad Y", "U"]})", "", "Pad Y", "K"},
        {"not json", "punch = J", "not a JSON object", "J", "K"},
        {"a list", R"(["J"])", "not a JSON object", "J", "K"},
        {"unknown action", R"({"jump": ["W"], "kick": ["L"]})", "no action \"jump\"", "J", "L"},
        {"unknown key", R"({"punch": ["Pad Z"]})", "\"punch\" is not a list of key names", "J",
         "K"},
        {"not a list", R"({"punch": "J"})", "\"punch\" is not a list of key names", "J", "K"},
        {"an empty list", R"({"punch": []})", "", "", "K"},
        // The level's keys and the menus' overlap on purpose (Left, Space, Pad A); within
        // either group a key given to two actions works only the first.
        {"a key for two blows", R"({"kick": ["J", "L"]})",
         "\"J\" is given to both \"punch\" and \"kick\"; \"punch\" keeps it", "J", "J"},
        {"a key for two menu moves", R"({"menu_down": ["Down", "W"]})",
         "\"W\" is given to both \"menu_up\" and \"menu_down\"", "J", "K"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> lines;
        engine::setLogSink([&](const std::string& line) { lines.push_back(line); });
        const InputBindings b = InputBindings::fromText(c.text, "controls.json");
        engine::setLogSink(nullptr);
        if (*c.logged) {
            ASSERT_EQ(lines.size(), 1u);
            EXPECT_NE(lines[0].find(c.logged), std::string::npos) << lines[0];
            EXPECT_NE(lines[0].find("controls.json"), std::string::npos);
        } else {
            EXPECT_TRUE(lines.empty());
        }
        const auto& punch = b.keysFor(InputBindings::Punch);
        EXPECT_EQ(punch.empty() ? "" : engine::keyName(punch[0].key, punch[0].character), c.punch);
        const auto& kick = b.keysFor(InputBindings::Kick);
        ASSERT_FALSE(kick.empty());
        EXPECT_EQ(engine::keyName(kick[0].key, kick[0].character), c.kick);
    }
}

}  // namespace
