#pragma once

#include "engine/actions/Action.h"

namespace engine {

// An action with a known length in seconds.
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return _duration; }
    void setDuration(float duration) { _duration = duration < 0 ? 0 : duration; }

protected:
    FiniteTimeAction() = default;
    float _duration = 0;
};

}  // namespace engine
