#include "KeyboardControls.h"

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
engine::Vec2 centreInWorld(const engine::Node* node) {
    const engine::Rect box = node->getBoundingBox();
    const engine::Vec2 mid(box.getMidX(), box.getMidY());
    return node->getParent() ? node->getParent()->convertToWorldSpace(mid) : mid;
}

// The punch and kick buttons are items of a menu in the HUD, found by their control code.
const engine::Node* menuItem(const TZLevelGui* gui, int code) {
    for (const engine::Node* child : gui->getChildren()) {
        if (const auto* menu = dynamic_cast<const engine::Menu*>(child)) {
            if (const engine::Node* item = menu->getChildByTag(code)) return item;
        }
    }
    return nullptr;
}
#endif

}  // namespace

int KeyboardControls::slotFor(const engine::KeyEvent& key) {
    switch (key.key) {
        case Key::Left:
            return ArrowLeft;
        case Key::Right:
            return ArrowRight;
        case Key::Space:
            return KeySpace;
        case Key::Escape:
            return KeyEscape;
        case Key::Character:
            switch (key.character) {
                case 'a':
                    return KeyA;
                case 'd':
                    return KeyD;
                case 'j':
                    return KeyJ;
                case 'k':
                    return KeyK;
                default:
                    return -1;
            }
        default:
            return -1;
    }
}

bool KeyboardControls::buttonCentre(int slot, engine::Vec2& out) {
#if defined(GH_HAVE_GAME)
    TZLevel* level = TZLevel::_instance;
    TZLevelGui* gui = level ? level->gui : nullptr;
    if (!gui || !gui->withControls) return false;
    const engine::Node* button = nullptr;
    switch (slot) {
        case ArrowLeft:
        case KeyA:
            button = gui->leftButton;
            break;
        case ArrowRight:
        case KeyD:
            button = gui->rightButton;
            break;
        case KeyJ:
            button = menuItem(gui, TZLevelGui::ControlPunch);
            break;
        case KeyK:
            button = menuItem(gui, TZLevelGui::ControlKick);
            break;
        case KeySpace:
            button = gui->superModeIndicator ? gui->superModeIndicator->touchArea : nullptr;
            break;
        case KeyEscape:
            button = gui->pauseButton;
            break;
        default:
            break;
    }
    if (!button || !button->getParent()) return false;
    out = centreInWorld(button);
    return true;
#else
    (void)slot;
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

bool KeyboardControls::onKey(const engine::KeyEvent& key) {
    const int slot = slotFor(key);
    if (slot < 0) return false;
    Finger& finger = fingers[slot];
    if (key.pressed) {
        if (key.repeat || finger.down) return true;
        engine::Vec2 at;
        if (!buttonCentre(slot, at)) return slot == KeyEscape ? levelExists() : false;
        finger.down = true;
        finger.liftAfterFrame = false;
        finger.downFrame = frame;
        finger.at = at;
        dispatcher()->handleTouchesBegan({kFirstTouchId + slot}, {at});
        return true;
    }
    if (!finger.down) return slot == KeyEscape ? levelExists() : false;
    if (finger.downFrame == frame) {
        finger.liftAfterFrame = true;
    } else {
        lift(slot);
    }
    return true;
}

void KeyboardControls::afterFrame() {
    ++frame;
    for (int slot = 0; slot < SlotCount; ++slot) {
        if (fingers[slot].liftAfterFrame) lift(slot);
    }
}

void KeyboardControls::releaseAll() {
    for (int slot = 0; slot < SlotCount; ++slot) {
        if (fingers[slot].down) lift(slot);
    }
}

void KeyboardControls::lift(int slot) {
    Finger& finger = fingers[slot];
    // Lifted where it went down: the button may have gone with its level, and a finger that
    // never moved is still on it.
    dispatcher()->handleTouchesEnded({kFirstTouchId + slot}, {finger.at});
    finger = Finger();
}

}  // namespace host
