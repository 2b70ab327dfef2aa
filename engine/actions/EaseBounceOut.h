#pragma once

#include "engine/actions/ActionEase.h"

namespace engine {

// Reaches the end and bounces back on it a few times, each bounce smaller.
class EaseBounceOut : public ActionEase {
public:
    static EaseBounceOut* create(ActionInterval* action);
    float ease(float t) const override;
};

}  // namespace engine
