#pragma once

#include "engine/actions/ActionEase.h"

namespace engine {

// Starts slowly: progress t^rate.
class EaseIn : public ActionEase {
public:
    static EaseIn* create(ActionInterval* action, float rate);
    float ease(float t) const override;

private:
    float _rate = 2;
};

}  // namespace engine
