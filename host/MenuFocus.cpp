/*
 * Lets keys and pads work menus made for touch: one button on screen has the focus and a frame
 * round it, and a select becomes a touch at its centre. onKey moves the focus or begins and ends
 * that touch; afterFrame, run between keys, drops a focus whose button has gone and keeps the
 * frame in place. Both ask targets for a fresh list of usable buttons, so no list outlives a call.
 * The focus, the frame node and the state of the touch are what lasts from one call to the next.
 */
#include "MenuFocus.h"

#include <algorithm>
#include <cmath>

#include "NodePlace.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Button.h"
#include "engine/scene/Director.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TransitionFade.h"

#if defined(GH_HAVE_GAME)
#include "level/TZLevel.h"
#include "level/TZSoundButton.h"
#include "menus/TZLevelMap.h"
#endif

namespace host {

namespace {

constexpr int kFrameZ = 100000;       // above everything a screen draws
constexpr float kFrameThickness = 4;  // points

// A hidden or fully transparent ancestor hides the node too, so the whole parent chain is checked.
bool shownAndRunning(const engine::Node* node) {
    for (const engine::Node* n = node; n; n = n->getParent()) {
        if (!n->isVisible() || n->getOpacity() == 0) return false;
    }
    return node->isRunning();
}

// Goes depth first and stops at the first control on each branch, so nothing inside a button
// becomes a target of its own.
void collect(engine::Node* node, std::vector<engine::Node*>& out) {
    if (!node->isVisible()) return;
    if (auto* item = dynamic_cast<engine::MenuItem*>(node)) {
        auto* menu = dynamic_cast<engine::Menu*>(item->getParent());
        // An enabled item in a disabled menu is no target; an item whose parent is not a Menu is
        // judged by itself.
        if (item->isEnabled() && (!menu || menu->isEnabled()) && shownAndRunning(item)) {
            out.push_back(item);
        }
        return;
    }
    if (auto* button = dynamic_cast<engine::Button*>(node)) {
        if (button->isEnabled() && shownAndRunning(button)) out.push_back(button);
        return;
    }
#if defined(GH_HAVE_GAME)
    if (auto* toggle = dynamic_cast<TZSoundButton*>(node)) {
        if (shownAndRunning(toggle)) out.push_back(toggle);
        return;
    }
#endif
    for (engine::Node* child : node->getChildren()) collect(child, out);
}

}  // namespace

MenuFocus::MenuFocus(const InputBindings& bindings) : _bindings(bindings) {}

MenuFocus::~MenuFocus() {
    // The frame hangs in a scene, which would go on showing it after this object has gone.
    hideFrame();
}

std::vector<engine::Node*> MenuFocus::targets() {
    std::vector<engine::Node*> out;
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    // During a fade the running scene is the transition itself, and there is nothing to choose
    // until it ends.
    if (!scene || dynamic_cast<engine::TransitionFade*>(scene)) return out;
#if defined(GH_HAVE_GAME)
    // In a level only an overlay's choices (pause, death, the win) are menus; the HUD and the
    // road are played, not navigated.
    if (TZLevel* level = TZLevel::_instance) {
        if (!level->isRunning()) return out;
        for (engine::Node* child : level->getChildren()) {
            // Overlays are found by elimination: a child of the level that is none of these four
            // layers counts as one.
            if (child != level->getBgLayer() && child != level->getCharactersLayer() &&
                child != level->getFgLayer() && child != level->getGuiLayer()) {
                collect(child, out);
            }
        }
        return out;
    }
#endif
    collect(scene, out);
    return out;
}

bool MenuFocus::onKey(const engine::KeyEvent& key) {
    using A = InputBindings;
    struct Way {
        A::Action action;
        engine::Vec2 direction;
    };
    static const Way kWays[] = {{A::MenuUp, engine::Vec2(0, 1)},
                                {A::MenuDown, engine::Vec2(0, -1)},
                                {A::MenuLeft, engine::Vec2(-1, 0)},
                                {A::MenuRight, engine::Vec2(1, 0)}};
    const bool select = _bindings.triggers(A::MenuSelect, key);
#if defined(GH_HAVE_GAME)
    // A screen with a way back takes the pause key (Escape, a pad's Start) and a pad's Back as
    // a tap on it, instead of the host quitting.
    if (_bindings.triggers(A::Pause, key) || key.key == engine::Key::PadBack) {
        // Let go after the screen has gone, the key is still the one that left it.
        if (!key.pressed && _backDown) {
            _backDown = false;
            return true;
        }
        for (engine::Node* target : targets()) {
            if (target->getName() != TZLevelMap::kBackName) continue;
            // Only the first press taps. Repeats and the release are still taken while the back
            // button is there, so they do not reach the host.
            if (key.pressed && !key.repeat) {
                const engine::Vec2 at = worldCentre(target);
                auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
                dispatcher->handleTouchesBegan({kBackTouchId}, {at});
                dispatcher->handleTouchesEnded({kBackTouchId}, {at});
                // The tap may have taken the screen and its back button away, so the release is
                // recognised by this flag and not by the button.
                _backDown = true;
            }
            return true;
        }
    }
#endif
    // Handled before the targets are looked up: a touch that was begun must be ended even when no
    // button is left on screen.
    if (select && !key.pressed && _fingerDown) {
        _fingerDown = false;
        auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
        // A pad pulled out while its select was held has chosen nothing.
        if (key.cancelled) {
            dispatcher->handleTouchesCancelled({kTouchId}, {_fingerAt});
        } else {
            dispatcher->handleTouchesEnded({kTouchId}, {_fingerAt});
        }
        return true;
    }
    const std::vector<engine::Node*> all = targets();
    if (all.empty()) return false;
    if (!key.pressed)
        return select || std::any_of(std::begin(kWays), std::end(kWays), [&](const Way& w) {
                   return _bindings.triggers(w.action, key);
               });
    // The focused button may have been hidden or disabled since the last frame; without a focus
    // this press starts afresh from the middle of the screen.
    if (_focus && std::find(all.begin(), all.end(), _focus.get()) == all.end()) _focus.reset();
    for (const Way& way : kWays) {
        if (_bindings.triggers(way.action, key)) {
            move(way.direction);
            showFrame();
            return true;
        }
    }
    if (!select) return false;
    if (!_focus) {
        move(engine::Vec2());  // the first select shows where the focus is
        showFrame();
        return true;
    }
    // One touch at a time: key repeats, or a second select key pressed while the first is held, do
    // not begin another.
    if (key.repeat || _fingerDown) return true;
    // Kept so that the touch ends where it began, even if the button or the focus has moved by
    // then.
    _fingerAt = worldCentre(_focus.get());
    _fingerDown = true;
    engine::Director::getInstance()->getEventDispatcher()->handleTouchesBegan({kTouchId},
                                                                              {_fingerAt});
    return true;
}

void MenuFocus::move(const engine::Vec2& direction) {
    const std::vector<engine::Node*> all = targets();
    if (all.empty()) return;
    const engine::Size screen = engine::Director::getInstance()->getVisibleSize();
    if (!_focus) {
        // The first press lands on the button nearest the middle of the screen.
        const engine::Vec2 middle(screen.width * 0.5f, screen.height * 0.5f);
        engine::Node* best = nullptr;
        float bestDistance = 0;
        for (engine::Node* n : all) {
            const float d = (worldCentre(n) - middle).length();
            // On a tie the button collected first wins.
            if (!best || d < bestDistance) {
                best = n;
                bestDistance = d;
            }
        }
        _focus = best;
        return;
    }
    // Otherwise the nearest button that way, straying sideways counting double.
    const engine::Vec2 from = worldCentre(_focus.get());
    engine::Node* best = nullptr;
    float bestCost = 0;
    for (engine::Node* n : all) {
        if (n == _focus.get()) continue;
        const engine::Vec2 d = worldCentre(n) - from;
        const float along = d.x * direction.x + d.y * direction.y;
        // Leaves out buttons behind the focus or less than about a point ahead, so pressing right
        // never picks one straight above.
        if (along <= 1.0f) continue;
        const float across = std::fabs(d.x * direction.y - d.y * direction.x);
        // Pressing right, a button 100 right and 10 up costs 100 + 2 * 10 = 120. It beats one 60
        // right and 40 up, which costs 60 + 2 * 40 = 140 although it is nearer.
        const float cost = along + 2.0f * across;
        if (!best || cost < bestCost) {
            best = n;
            bestCost = cost;
        }
    }
    // With nothing that way the focus stays put; it does not wrap round.
    if (best) _focus = best;
}

void MenuFocus::showFrame() {
    if (!_focus) {
        hideFrame();
        return;
    }
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return;
    // Built once and reused. The four bars carry the tags 0 to 3, by which the loop below finds
    // them.
    if (!_frame) {
        _frame = engine::Node::create();
        for (int i = 0; i < 4; ++i) {
            engine::Sprite* bar = engine::Sprite::create("textures/pixel.png");
            if (!bar) return;
            // With the anchor in the lower left corner, a bar's position is simply its rectangle's
            // origin.
            bar->setAnchorPoint(engine::Vec2(0, 0));
            bar->setColor(engine::Color3B(255, 226, 64));
            _frame->addChild(bar, 0, i);
        }
    }
    // After a change of scene the frame still belongs to the old one and has to leave it before it
    // can be added here.
    if (_frame->getParent() != scene) {
        _frame->removeFromParent();
        scene->addChild(_frame.get(), kFrameZ);
    }
    const engine::Rect box = worldBox(_focus.get());
    // The frame lies just outside the button: a 100 by 40 box at (50, 20) gets one from (46, 16)
    // that measures 108 by 48.
    const float t = kFrameThickness, x = box.getMinX() - t, y = box.getMinY() - t;
    const float w = box.size.width + 2 * t, h = box.size.height + 2 * t;
    const engine::Rect bars[4] = {
        {x, y, w, t}, {x, y + h - t, w, t}, {x, y, t, h}, {x + w - t, y, t, h}};
    for (int i = 0; i < 4; ++i) {
        engine::Node* bar = _frame->getChildByTag(i);
        const engine::Size px = bar->getContentSize();
        // A bar without a size would make the scale below divide by zero.
        if (px.width <= 0 || px.height <= 0) continue;
        bar->setPosition(bars[i].origin);
        bar->setScale(bars[i].size.width / px.width, bars[i].size.height / px.height);
    }
}

void MenuFocus::hideFrame() {
    // The node itself is kept, so showFrame can put it back without building the bars again.
    if (_frame) _frame->removeFromParent();
}

void MenuFocus::afterFrame() {
    if (!_focus) return;
    const std::vector<engine::Node*> all = targets();
    // Checked after each frame because a button can go away without a key being pressed.
    if (std::find(all.begin(), all.end(), _focus.get()) == all.end()) {
        _focus.reset();
        hideFrame();
        return;
    }
    showFrame();
}

}  // namespace host
