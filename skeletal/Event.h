#pragma once

#include <string>

namespace skeletal {

// One event raised by an animation. The listener receives a reference that is valid only for
// the duration of the call; copy what you need to keep.
class Event {
public:
    std::string name;
    int intValue = 0;
    float floatValue = 0.0f;
    std::string stringValue;
    // Seconds from the start of the animation at which the event is keyed.
    float time = 0.0f;
};

}  // namespace skeletal
