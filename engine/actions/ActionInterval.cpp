/*
 * Adds up frame time and passes it to update as progress.
 */
#include "engine/actions/ActionInterval.h"

namespace engine {

bool ActionInterval::initWithDuration(float duration) {
    setDuration(duration);
    _elapsed = 0;
    return true;
}

void ActionInterval::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    _elapsed = 0;
}

bool ActionInterval::isDone() const {
    return _elapsed + kActionTimeEpsilon >= _duration;
}

void ActionInterval::step(float dt) {
    _elapsed += dt;
    float t;
    // Tested before the division, so a duration of 0 never divides by zero; it gives t = 1 on the
    // first step.
    if (_elapsed + kActionTimeEpsilon >= _duration) {
        t = 1.0f;
    } else {
        t = static_cast<float>(_elapsed / _duration);
        if (t < 0) t = 0;
    }
    update(t);
}

}  // namespace engine
