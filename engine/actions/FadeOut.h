#pragma once

#include "engine/actions/FadeTo.h"

namespace engine {

// To opacity 0 over d seconds.
class FadeOut : public FadeTo {
public:
    static FadeOut* create(float d);
};

}  // namespace engine
