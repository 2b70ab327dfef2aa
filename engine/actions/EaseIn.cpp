/*
 * Eases progress by raising it to a power.
 */
#include "engine/actions/EaseIn.h"

#include <cmath>

namespace engine {

EaseIn* EaseIn::create(ActionInterval* action, float rate) {
    auto* a = new EaseIn();
    if (!a->initWithAction(action)) {
        delete a;
        return nullptr;
    }
    a->_rate = rate;
    a->autorelease();
    return a;
}

float EaseIn::ease(float t) const {
    // Rate 2 turns 0.5 into 0.25; rate 1 changes nothing.
    return std::pow(t, _rate);
}

}  // namespace engine
