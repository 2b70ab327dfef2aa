// A game controller's buttons and stick arrive as keys. Driven through SDL's own virtual
// controller, so the events take the same road as a pad plugged into the machine.
#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/backends/sdl/SdlGamepads.h"

using engine::Key;
using engine::KeyEvent;
using engine::SdlGamepads;

namespace {

// Sets a virtual pad's state, lets SDL turn it into events, and collects the keys SdlGamepads
// makes of them. Each helper pumps before it returns, so a test can look at the keys straight
// away.
class SdlGamepadsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Keeps SDL from using a joystick thread of its own, so that changes show up when pump
        // asks for them. It has to be set before the joystick code starts.
        SDL_SetHint(SDL_HINT_JOYSTICK_THREAD, "0");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0);
        // Made before the pad is attached, so the pad arrives as a newly plugged-in device through
        // the pump below.
        pads = std::make_unique<SdlGamepads>();
        SDL_VirtualJoystickDesc desc;
        SDL_zero(desc);
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "test pad";
        device = SDL_JoystickAttachVirtualEx(&desc);
        ASSERT_GE(device, 0) << SDL_GetError();
        pump();
        ASSERT_TRUE(keys.empty());
        // SDL finds a joystick by instance id only once it is open, so a non-null result proves
        // that SdlGamepads opened the pad on its arrival event.
        joystick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(device));
        ASSERT_NE(joystick, nullptr) << "the pad was not opened";
    }
    void TearDown() override {
        pads.reset();
        SDL_JoystickDetachVirtual(device);
        SDL_QuitSubSystem(SDL_INIT_EVENTS);
    }
    // Setting a virtual button or axis only stores the value. SDL_JoystickUpdate compares it with
    // the last state and queues the events, which the loop then hands over.
    void pump() {
        SDL_JoystickUpdate();
        SDL_Event e;
        while (SDL_PollEvent(&e)) pads->handleEvent(e, [this](const KeyEvent& k) { keys.push_back(k); });
    }
    void button(int b, bool down) {
        SDL_JoystickSetVirtualButton(joystick, b, down ? 1 : 0);
        pump();
    }
    // The value must fit a signed 16-bit axis, -32768 to 32767, or the cast changes it.
    void axis(int a, int value) {
        SDL_JoystickSetVirtualAxis(joystick, a, static_cast<Sint16>(value));
        pump();
    }

    std::unique_ptr<SdlGamepads> pads;
    // An index into SDL's present device list, not the instance id; SetUp goes from one to the
    // other.
    int device = -1;
    SDL_Joystick* joystick = nullptr;
    std::vector<KeyEvent> keys;
};

TEST_F(SdlGamepadsTest, ButtonsArePressedAndLetGoAsKeys) {
    const struct {
        int button;
        Key key;
    } cases[] = {
        {SDL_CONTROLLER_BUTTON_A, Key::PadA},          {SDL_CONTROLLER_BUTTON_X, Key::PadX},
        {SDL_CONTROLLER_BUTTON_START, Key::PadStart},  {SDL_CONTROLLER_BUTTON_DPAD_LEFT, Key::PadLeft},
        {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, Key::PadRightShoulder},
    };
    for (const auto& c : cases) {
        keys.clear();
        button(c.button, true);
        button(c.button, false);
        ASSERT_EQ(keys.size(), 2u) << static_cast<int>(c.key);
        EXPECT_EQ(keys[0].key, c.key);
        EXPECT_TRUE(keys[0].pressed);
        EXPECT_EQ(keys[1].key, c.key);
        EXPECT_FALSE(keys[1].pressed);
        EXPECT_FALSE(keys[1].cancelled) << "the player let go";
    }
}

// Two thresholds keep a stick near the border from flickering. 12000 lies between a quarter (about
// 8192) and half (about 16384) of full travel, so from rest it presses nothing, but after 20000 it
// still counts as held.
TEST_F(SdlGamepadsTest, TheStickIsPushedPastHalfWayAndLetGoBelowAQuarter) {
    axis(SDL_CONTROLLER_AXIS_LEFTX, 12000);  // not yet
    EXPECT_TRUE(keys.empty());
    axis(SDL_CONTROLLER_AXIS_LEFTX, 20000);
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_EQ(keys[0].key, Key::PadStickRight);
    EXPECT_TRUE(keys[0].pressed);
    axis(SDL_CONTROLLER_AXIS_LEFTX, 12000);  // resting near the threshold: still held
    EXPECT_EQ(keys.size(), 1u);
    axis(SDL_CONTROLLER_AXIS_LEFTX, -20000);  // straight across: right let go, left pushed
    // One axis event yields two keys, and the new direction is pressed before the old one is let
    // go.
    ASSERT_EQ(keys.size(), 3u);
    EXPECT_EQ(keys[1].key, Key::PadStickLeft);
    EXPECT_TRUE(keys[1].pressed);
    EXPECT_EQ(keys[2].key, Key::PadStickRight);
    EXPECT_FALSE(keys[2].pressed);
}

TEST_F(SdlGamepadsTest, APadPulledOutOrAWindowLeftLetsGoOfWhatItHeld) {
    button(SDL_CONTROLLER_BUTTON_X, true);
    axis(SDL_CONTROLLER_AXIS_LEFTX, -30000);
    keys.clear();
    pads->releaseAll([this](const KeyEvent& k) { keys.push_back(k); });
    // Releases only, as the presses were cleared away above: one for the button and one for the
    // stick.
    ASSERT_EQ(keys.size(), 2u);
    for (const KeyEvent& k : keys) {
        EXPECT_FALSE(k.pressed);
        EXPECT_TRUE(k.cancelled) << "the player never let go: nothing is chosen by it";
    }

    // SDL itself lets go of a pulled pad's button and recentres its stick before it says the
    // pad is gone.
    button(SDL_CONTROLLER_BUTTON_Y, true);
    axis(SDL_CONTROLLER_AXIS_LEFTX, 30000);
    keys.clear();
    SDL_JoystickDetachVirtual(device);
    pump();
    // Y and the stick, in either order. X is still down on the virtual pad, but releaseAll has
    // already let go of it, so it must not be released a second time.
    ASSERT_EQ(keys.size(), 2u);
    for (const KeyEvent& k : keys) {
        EXPECT_TRUE(k.key == Key::PadY || k.key == Key::PadStickRight) << static_cast<int>(k.key);
        EXPECT_FALSE(k.pressed);
        EXPECT_TRUE(k.cancelled);
    }
}

TEST(KeyNames, EveryKeyReadsBackFromItsName) {
    // Walks the enum by number, so it reaches just the keys from Left to PadStickRight. Character
    // is left out because its name depends on the letter that goes with it.
    for (int k = static_cast<int>(Key::Left); k <= static_cast<int>(Key::PadStickRight); ++k) {
        const Key key = static_cast<Key>(k);
        if (key == Key::Character) continue;
        Key back = Key::Unknown;
        char c = 1;
        ASSERT_TRUE(engine::keyFromName(engine::keyName(key, 0), back, c)) << engine::keyName(key, 0);
        EXPECT_EQ(back, key);
    }
    Key key;
    char c = 0;
    ASSERT_TRUE(engine::keyFromName("j", key, c));
    EXPECT_EQ(key, Key::Character);
    EXPECT_EQ(c, 'j');
    // Letters are read as lower case and shown as capitals. Longer names are matched without
    // regard to case, as the next check shows.
    EXPECT_EQ(engine::keyName(key, c), "J");
    EXPECT_TRUE(engine::keyFromName("pad stick left", key, c));
    EXPECT_EQ(key, Key::PadStickLeft);
    // An unknown name, an empty one and a bare prefix must all be refused, not matched to the
    // nearest key.
    EXPECT_FALSE(engine::keyFromName("Pad Z", key, c));
    EXPECT_FALSE(engine::keyFromName("", key, c));
    EXPECT_FALSE(engine::keyFromName("Pad", key, c));
}

}  // namespace
