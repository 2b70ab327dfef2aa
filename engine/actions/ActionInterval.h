#pragma once

#include "engine/actions/FiniteTimeAction.h"

namespace engine {

// Time within which two moments count as the same, so that sums of frame steps such as
// 6 x (1/60) reach 0.1 s despite rounding.
constexpr double kActionTimeEpsilon = 1e-5;

// An action spread over its duration. Elapsed time is kept in double; progress reaches exactly 1
// on the first step at which the duration has elapsed.
class ActionInterval : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    bool isDone() const override;
    void step(float dt) override;
    double getElapsed() const { return _elapsed; }

protected:
    ActionInterval() = default;
    bool initWithDuration(float duration);

    double _elapsed = 0;
};

}  // namespace engine
