#pragma once

#include <functional>

#include "engine/actions/ActionInstant.h"

namespace engine {

// Calls fn once when reached. fn may remove or release the node running the action.
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> fn);
    void update(float t) override;

private:
    std::function<void()> _fn;
};

}  // namespace engine
