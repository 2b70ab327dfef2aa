#pragma once

#include <string>

#include "engine/scene/Sprite.h"

namespace engine {
class EventListenerTouchOneByOne;
}

// A picture that can follow one finger and answers, every frame, whether that finger is on it.
// Only a touch that begins on the picture is claimed; sliding off lets go, sliding back on
// presses again. Visibility and opacity play no part: a hidden picture still reacts.
class TZTouchableSprite : public engine::Sprite {
public:
    static TZTouchableSprite* create(const std::string& file);

    void setTouchable(bool on);
    bool isTouchable() const { return touchable; }
    bool isTouched() const { return touchable && touched; }

    ~TZTouchableSprite() override;

    bool touchable = false;
    bool touched = false;
    int touchId = -1;

private:
    engine::EventListenerTouchOneByOne* listener = nullptr;  // held by the event dispatcher
};
