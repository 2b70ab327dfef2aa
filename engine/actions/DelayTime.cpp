/*
 * Lets the inherited interval clock run while update leaves the target alone.
 */
#include "engine/actions/DelayTime.h"

namespace engine {

DelayTime* DelayTime::create(float d) {
    auto* a = new DelayTime();
    a->initWithDuration(d);
    a->autorelease();
    return a;
}

void DelayTime::update(float) {}

}  // namespace engine
