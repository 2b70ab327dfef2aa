/*
 * Eases progress by taking a root of it.
 */
#include "engine/actions/EaseOut.h"

#include <cmath>

namespace engine {

EaseOut* EaseOut::create(ActionInterval* action, float rate) {
    auto* a = new EaseOut();
    if (!a->initWithAction(action)) {
        delete a;
        return nullptr;
    }
    a->_rate = rate;
    a->autorelease();
    return a;
}

float EaseOut::ease(float t) const {
    // Rate 2 turns 0.25 into 0.5; rate 0 would divide by zero.
    return _rate == 0 ? 1.0f : std::pow(t, 1.0f / _rate);
}

}  // namespace engine
