/*
 * Eases progress along a cubic that passes 1 and comes back to it.
 */
#include "engine/actions/EaseBackOut.h"

#include <cmath>

namespace engine {

EaseBackOut* EaseBackOut::create(ActionInterval* action) {
    auto* a = new EaseBackOut();
    if (!a->initWithAction(action)) {
        delete a;
        return nullptr;
    }
    a->autorelease();
    return a;
}

float EaseBackOut::ease(float t) const {
    const float overshoot = 1.70158f;
    // Shifts t to -1..0; an input of 0.5 gives about 1.088.
    t -= 1;
    return t * t * ((overshoot + 1) * t + overshoot) + 1;
}

}  // namespace engine
