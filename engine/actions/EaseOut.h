#pragma once

#include "engine/actions/ActionEase.h"

namespace engine {

// Ends slowly: progress t^(1/rate).
class EaseOut : public ActionEase {
public:
    static EaseOut* create(ActionInterval* action, float rate);
    float ease(float t) const override;

private:
    float _rate = 2;
};

}  // namespace engine
