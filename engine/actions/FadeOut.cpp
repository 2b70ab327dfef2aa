/*
 * Builds a fade whose end value is 0, fully transparent.
 */
#include "engine/actions/FadeOut.h"

namespace engine {

FadeOut* FadeOut::create(float d) {
    auto* a = new FadeOut();
    a->initWithDuration(d, 0);
    a->autorelease();
    return a;
}

}  // namespace engine
