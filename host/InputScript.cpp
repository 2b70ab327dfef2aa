/*
 * Turns a line of text into timed key events and level actions, then plays them back frame by
 * frame. parse fills the step list once, in frame order; afterFrame then walks it with the cursor
 * next and hands each due step to run. Key steps go through KeyboardControls::onKey, while death,
 * rage and finish act on the level directly. A death can outlast its step: heroMustDie carries it
 * into later frames until tryToKillHero clears it.
 */
#include "InputScript.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include "KeyboardControls.h"
#include "engine/base/Log.h"

#if defined(GH_HAVE_GAME)
#include "level/TZHero.h"
#include "level/TZLevel.h"
#endif

using engine::Key;

namespace host {

namespace {

// Sets only which key it is; run fills in pressed. On an unknown name out has already been reset.
bool keyNamed(const std::string& name, engine::KeyEvent& out) {
    out = engine::KeyEvent();
    if (name == "left")
        out.key = Key::Left;
    else if (name == "right")
        out.key = Key::Right;
    else if (name == "space")
        out.key = Key::Space;
    else if (name == "escape")
        out.key = Key::Escape;
    else if (name == "a" || name == "d" || name == "j" || name == "k") {
        out.key = Key::Character;
        out.character = name[0];
    } else {
        return false;
    }
    return true;
}

// Without the game this is false for good, so afterFrame never starts counting and no step runs.
bool controlsShown() {
#if defined(GH_HAVE_GAME)
    return TZLevel::_instance && TZLevel::_instance->getGui();
#else
    return false;
#endif
}

}  // namespace

bool InputScript::parse(const std::string& text, InputScript& out, std::string& error) {
    out = InputScript();
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find(',', start);
        if (end == std::string::npos) end = text.size();
        const std::string item = text.substr(start, end - start);
        // After the last item start lies past the end and the loop stops. A trailing comma is
        // harmless, but an empty item between two commas is an error.
        start = end + 1;
        const size_t colon = item.find(':');
        // An empty number has to be caught here, since strtoull could read it as 0.
        if (colon == std::string::npos || colon == 0) {
            error = "script step \"" + item + "\" is not FRAME:ACTION";
            return false;
        }
        const std::string number = item.substr(0, colon);
        char* stop = nullptr;
        errno = 0;
        const unsigned long long frame = std::strtoull(number.c_str(), &stop, 10);
        // strtoull accepts a sign and would wrap "-1" to a huge number, so a leading one is
        // refused by hand. errno catches overflow, *stop leftovers as in "12x".
        if (errno != 0 || *stop != '\0' || number[0] == '-' || number[0] == '+') {
            error = "script step \"" + item + "\" has a bad frame number";
            return false;
        }
        std::string action = item.substr(colon + 1);
        Step step;
        step.frame = frame;
        if (action == "death") {
            step.kind = Kind::Death;
        } else if (action == "rage") {
            step.kind = Kind::Rage;
        } else if (action == "finish") {
            step.kind = Kind::Finish;
        } else {
            step.kind = Kind::Tap;
            // The sign comes off before the lookup: "left+" is a Press of "left", plain "left"
            // stays a Tap.
            if (!action.empty() && (action.back() == '+' || action.back() == '-')) {
                step.kind = action.back() == '+' ? Kind::Press : Kind::Release;
                action.pop_back();
            }
            if (!keyNamed(action, step.key)) {
                error = "script step \"" + item + "\" names no known key or action";
                return false;
            }
        }
        out.steps.push_back(step);
    }
    // Stable, so steps for the same frame run as written: in "5:left+,5:j" left is down before j
    // is tapped.
    std::stable_sort(out.steps.begin(), out.steps.end(),
                     [](const Step& a, const Step& b) { return a.frame < b.frame; });
    return true;
}

void InputScript::afterFrame(KeyboardControls& keys) {
    // Comes before the end-of-script check, so a death that was the last step still gets its later
    // tries.
    if (heroMustDie) tryToKillHero();
    if (next >= steps.size()) return;
    if (levelFrame < 0) {
        if (!controlsShown()) return;
        // The first frame with controls is frame 0, so a step "0:j" runs in this same call.
        levelFrame = 0;
    } else {
        ++levelFrame;
    }
    while (next < steps.size() &&
           steps[next].frame <= static_cast<unsigned long long>(levelFrame)) {
        run(steps[next], keys);
        ++next;
    }
}

void InputScript::run(const Step& step, KeyboardControls& keys) {
    engine::KeyEvent key = step.key;
    switch (step.kind) {
        case Kind::Press:
        case Kind::Release:
            key.pressed = step.kind == Kind::Press;
            keys.onKey(key);
            return;
        case Kind::Tap:
            key.pressed = true;
            // Both events come between the same two frames; KeyboardControls holds the release
            // back until a frame has run with the key down.
            keys.onKey(key);
            key.pressed = false;
            keys.onKey(key);
            return;
        case Kind::Death:
        case Kind::Rage:
        case Kind::Finish:
            break;
    }
#if defined(GH_HAVE_GAME)
    TZLevel* level = TZLevel::_instance;
    if (!level || !level->getHero()) return;
    if (step.kind == Kind::Death) {
        heroMustDie = true;
        tryToKillHero();
    } else if (step.kind == Kind::Rage) {
        level->addSuperModePoints(65);
    } else {
        // What the road's end does: the hero walks off to the right and the level completes.
        level->reachFinish();
    }
#else
    engine::log("host: script action needs the game; ignored");
#endif
}

void InputScript::tryToKillHero() {
#if defined(GH_HAVE_GAME)
    TZLevel* level = TZLevel::_instance;
    // Ends the wait when there is nobody left to kill; a death still pending could otherwise fall
    // on the next level's hero.
    if (!level || !level->getHero() || !level->getHero()->isAlive) {
        heroMustDie = false;
        return;
    }
    level->getHero()->setDamage(level->getHero()->hp, true);
    // The blow may have been ignored, so whether he still lives decides if afterFrame tries again.
    heroMustDie = level->getHero()->isAlive;
#else
    heroMustDie = false;
#endif
}

}  // namespace host
