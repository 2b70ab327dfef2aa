#pragma once

#include <string>
#include <vector>

#include "engine/scene/Sprite.h"

namespace engine {
class EventListenerTouchOneByOne;
}

// A picture that follows the fingers on it and answers, every frame, whether any is. Only a
// touch that begins on the picture is claimed; sliding off lets go, sliding back on presses
// again. Several fingers may hold it at once (two thumbs on one button): it is let go when the
// last one leaves. Visibility and opacity play no part: a hidden picture still reacts.
//
// Owners read it once per frame. Between two frames a finger may go down and up again (a quick
// tap, a slow frame), which isTouched() never shows, so every press that ends by lifting or
// sliding off is also counted until the owner takes it. A cancelled touch (the app went to the
// background, the system took the finger) lets go without counting: it was no tap.
class TZTouchableSprite : public engine::Sprite {
public:
    static TZTouchableSprite* create(const std::string& file);

    void setTouchable(bool on);
    bool isTouchable() const { return touchable; }
    bool isTouched() const { return touchable && !fingers.empty(); }
    // Presses completed since the last call; the count starts again from 0.
    int takeTaps();
    // Touched now, or pressed and let go since the last call: a press however short is seen
    // for one reading. Clears that memory (not the taps).
    bool takeTouched();

    ~TZTouchableSprite() override;

    bool touchable = false;

private:
    bool holds(int id) const;
    void press(int id);
    void letGo(int id, bool completed);

    std::vector<int> fingers;  // the touches on the picture now, in the order they pressed
    engine::EventListenerTouchOneByOne* listener = nullptr;  // held by the event dispatcher
    int completedTaps = 0;
    bool pressedSinceRead = false;
};
