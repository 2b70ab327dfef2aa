#pragma once

#include <vector>

#include "InputBindings.h"
#include "engine/base/RefPtr.h"
#include "engine/math/Rect.h"
#include "engine/math/Vec2.h"
#include "engine/platform/KeyEvent.h"
#include "engine/scene/Node.h"

namespace host {

// The keyboard and the pad in the menus: the menu actions move a visible focus between the
// buttons the running screen shows (the title's items, toggles and share buttons; the shop's
// tiers, "free coins" and "exit"; a level's pause, death and win choices) and select presses
// the focused one with a finger of its own, so the screens' touch rules stay the only way in.
// On a screen with a way back (the level map) the pause key and a pad's Back press it. While a
// level is played (no overlay up) the keys are the level's (KeyboardControls).
class MenuFocus {
public:
    static constexpr int kTouchId = 90;
    // The finger that taps a screen's way back for the pause key.
    static constexpr int kBackTouchId = 91;

    explicit MenuFocus(const InputBindings& bindings = InputBindings::defaults());
    ~MenuFocus();

    // True when the key acted on a menu.
    bool onKey(const engine::KeyEvent& key);
    // Call once after every frame: the focus frame follows its button (which may slide in or
    // go away with its screen).
    void afterFrame();

    // What has the focus now, or null.
    engine::Node* focused() const { return _focus.get(); }
    // The buttons of the running screen a focus may rest on, in world points; none while a
    // level is in play or a scene switch is under way.
    static std::vector<engine::Node*> targets();

private:
    void move(const engine::Vec2& direction);
    void showFrame();
    void hideFrame();

    InputBindings _bindings;
    engine::RefPtr<engine::Node> _focus;
    engine::RefPtr<engine::Node> _frame;  // four thin bars around the focused button
    bool _fingerDown = false;
    bool _backDown = false;  // the key that pressed a screen's way back is held
    engine::Vec2 _fingerAt;
};

}  // namespace host
