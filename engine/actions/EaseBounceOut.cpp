/*
 * Eases progress along four parabolic arcs that meet at 1.
 */
#include "engine/actions/EaseBounceOut.h"

#include <cmath>

namespace engine {

EaseBounceOut* EaseBounceOut::create(ActionInterval* action) {
    auto* a = new EaseBounceOut();
    if (!a->initWithAction(action)) {
        delete a;
        return nullptr;
    }
    a->autorelease();
    return a;
}

float EaseBounceOut::ease(float t) const {
    if (t < 1 / 2.75f) return 7.5625f * t * t;
    if (t < 2 / 2.75f) {
        // Centres the second arc on its lowest point, 0.75. At its start t is -0.5 / 2.75, giving
        // 0.25 + 0.75 = 1, where the first arc ended.
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

}  // namespace engine
