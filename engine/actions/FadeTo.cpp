/*
 * Blends opacity from the value found at the start to a fixed end value.
 */
#include "engine/actions/FadeTo.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

FadeTo* FadeTo::create(float d, uint8_t opacity) {
    auto* a = new FadeTo();
    a->initWithDuration(d, opacity);
    a->autorelease();
    return a;
}

bool FadeTo::initWithDuration(float d, uint8_t opacity) {
    ActionInterval::initWithDuration(d);
    _to = opacity;
    return true;
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Read on every start, so a repeat begins from the current opacity.
    _from = target->getOpacity();
}

void FadeTo::update(float t) {
    if (!_target) return;
    if (t == 1.0f) {
        _target->setOpacity(_to);
        return;
    }
    // From 200 to 100, t = 0.25 gives 175. An overshooting easing can leave 0..255, hence the
    // limits before the cast.
    float v = std::round(_from + (static_cast<float>(_to) - _from) * t);
    if (v < 0) v = 0;
    if (v > 255) v = 255;
    _target->setOpacity(static_cast<uint8_t>(v));
}

}  // namespace engine
