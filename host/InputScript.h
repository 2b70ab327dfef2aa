#pragma once

#include <string>
#include <vector>

#include "engine/platform/KeyEvent.h"

namespace host {

class KeyboardControls;

// Scripted play for headless runs and screenshots: "FRAME:ACTION,FRAME:ACTION,...", frames
// counted from the first frame on which a level's controls exist. An action is a key of
// KeyboardControls (left, right, a, d, j, k, space, escape) held with "+", let go with "-",
// or tapped (down, up a frame later) without a sign; or "death" (the hero takes his own hit
// points as damage and dies as in a fight), "rage" (65 rage points, as kills would give) or
// "finish" (the end of the road is reached).
class InputScript {
public:
    // False with a reason for malformed text; an empty text is an empty script.
    static bool parse(const std::string& text, InputScript& out, std::string& error);
    bool empty() const { return steps.empty(); }
    // Call once after every frame, before KeyboardControls::afterFrame.
    void afterFrame(KeyboardControls& keys);

private:
    enum class Kind { Press, Release, Tap, Death, Rage, Finish };
    struct Step {
        unsigned long long frame = 0;
        Kind kind = Kind::Tap;
        engine::KeyEvent key;
    };
    void run(const Step& step, KeyboardControls& keys);
    // The hero shrugs off blows while he attacks or recoils; the scripted death waits for that.
    void tryToKillHero();

    std::vector<Step> steps;  // in frame order
    size_t next = 0;
    long long levelFrame = -1;  // frames since the controls appeared; -1 before
    bool heroMustDie = false;
};

}  // namespace host
