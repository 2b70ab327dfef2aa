/*
 * Builds a fade whose end value is the full 255.
 */
#include "engine/actions/FadeIn.h"

namespace engine {

FadeIn* FadeIn::create(float d) {
    auto* a = new FadeIn();
    a->initWithDuration(d, 255);
    a->autorelease();
    return a;
}

}  // namespace engine
