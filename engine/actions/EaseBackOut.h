#pragma once

#include "engine/actions/ActionEase.h"

namespace engine {

// Overshoots the end a little, then settles on it.
class EaseBackOut : public ActionEase {
public:
    static EaseBackOut* create(ActionInterval* action);
    float ease(float t) const override;
};

}  // namespace engine
