#include "KeyboardControls.h"

#include "NodePlace.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Director.h"

#if defined(GH_HAVE_GAME)
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "level/TZLevel.h"
#include "level/TZLevelGui.h"
#include "level/TZSuperModeIndicator.h"
#include "level/TZTouchableSprite.h"
#endif

using engine::Key;

namespace host {

namespace {

engine::EventDispatcher* dispatcher() {
    return engine::Director::getInstance()->getEventDispatcher();
}

#if defined(GH_HAVE_GAME)
// The punch and kick buttons are items of a menu in the HUD, found by their control code; the
// pause screen's choices are items of a menu in the overlay, found by their tags.
const engine::Node* menuItem(const engine::Node* parent, int code) {
    for (const engine::Node* child : parent->getChildren()) {
        if (const auto* menu = dynamic_cast<const engine::Menu*>(child)) {
            if (const engine::Node* item = menu->getChildByTag(code)) return item;
        }
    }
    return nullptr;
}
#endif

}  // namespace

KeyboardControls::KeyboardControls(const InputBindings& bindings) {
    using A = InputBindings;
    for (A::Action action : {A::WalkLeft, A::WalkRight, A::Punch, A::Kick, A::Rage, A::Pause}) {
        for (const A::Binding& key : bindings.keysFor(action)) {
            Finger f;
            f.action = action;
            f.key = key;
            fingers.push_back(f);
        }
    }
}

int KeyboardControls::slotFor(const engine::KeyEvent& key) const {
    for (size_t i = 0; i < fingers.size(); ++i) {
        if (fingers[i].key.matches(key)) return static_cast<int>(i);
    }
    return -1;
}

bool KeyboardControls::buttonCentre(InputBindings::Action action, engine::Vec2& out) {
#if defined(GH_HAVE_GAME)
    TZLevel* level = TZLevel::_instance;
    TZLevelGui* gui = level ? level->getGui() : nullptr;
    if (!gui || !gui->withControls) return false;
    const engine::Node* button = nullptr;
    switch (action) {
        case InputBindings::WalkLeft:
            button = gui->leftButton;
            break;
        case InputBindings::WalkRight:
            button = gui->rightButton;
            break;
        case InputBindings::Punch:
            button = menuItem(gui, TZLevelGui::ControlPunch);
            break;
        case InputBindings::Kick:
            button = menuItem(gui, TZLevelGui::ControlKick);
            break;
        case InputBindings::Rage:
            button = gui->superModeIndicator ? gui->superModeIndicator->touchArea : nullptr;
            break;
        case InputBindings::Pause:
            // On the pause screen the pause key is its "resume"; on the death screen, even one
            // opened over the pause screen, it chooses nothing.
            if (level->deathShown()) return false;
            button =
                level->getPauseOverlay() ? menuItem(level->getPauseOverlay(), 0) : gui->pauseButton;
            break;
        default:
            break;
    }
    if (!button || !button->getParent()) return false;
    out = worldCentre(button);
    return true;
#else
    (void)action;
    (void)out;
    return false;
#endif
}

static bool levelExists() {
#if defined(GH_HAVE_GAME)
    return TZLevel::_instance != nullptr;
#else
    return false;
#endif
}

uint64_t KeyboardControls::framesRun() {
    return engine::Director::getInstance()->getTotalFrames();
}

bool KeyboardControls::onKey(const engine::KeyEvent& key) {
    const int slot = slotFor(key);
    if (slot < 0) return false;
    Finger& finger = fingers[static_cast<size_t>(slot)];
    // The pause key never leaves a level to the host, which would quit on Escape.
    const bool pauseKey = finger.action == InputBindings::Pause;
    // The engine cancels every touch when the window goes away; a key held through that has
    // lost its finger and presses again.
    if (finger.down && !dispatcher()->isTouchDown(kFirstTouchId + slot)) {
        finger.down = false;
        finger.liftAfterFrame = false;
    }
    if (key.pressed) {
        if (key.repeat || finger.down) return true;
        engine::Vec2 at;
        if (!buttonCentre(finger.action, at)) return pauseKey ? levelExists() : false;
        finger.down = true;
        finger.liftAfterFrame = false;
        finger.downFrame = framesRun();
        finger.at = at;
        dispatcher()->handleTouchesBegan({kFirstTouchId + slot}, {at});
        return true;
    }
    if (!finger.down) return pauseKey ? levelExists() : false;
    if (key.cancelled) {
        // Its pad went away: the button is let go of without being pressed (no blow, no pause).
        lift(slot, true);
        return true;
    }
    if (framesRun() == finger.downFrame) {
        finger.liftAfterFrame = true;
    } else {
        lift(slot);
    }
    return true;
}

void KeyboardControls::afterFrame() {
    // Lifted only once a frame has run with the finger down. A key pressed and let go in the
    // window's events has had that frame by now; one pressed after the frame (a script tap)
    // waits for the next.
    for (size_t slot = 0; slot < fingers.size(); ++slot) {
        Finger& finger = fingers[slot];
        if (finger.liftAfterFrame && framesRun() > finger.downFrame) lift(static_cast<int>(slot));
    }
}

void KeyboardControls::releaseAll() {
    for (size_t slot = 0; slot < fingers.size(); ++slot) {
        if (fingers[slot].down) lift(static_cast<int>(slot));
    }
}

void KeyboardControls::lift(int slot, bool cancelled) {
    Finger& finger = fingers[static_cast<size_t>(slot)];
    // Lifted where it went down: the button may have gone with its level, and a finger that
    // never moved is still on it.
    if (cancelled) {
        dispatcher()->handleTouchesCancelled({kFirstTouchId + slot}, {finger.at});
    } else {
        dispatcher()->handleTouchesEnded({kFirstTouchId + slot}, {finger.at});
    }
    finger.down = false;
    finger.liftAfterFrame = false;
}

}  // namespace host
