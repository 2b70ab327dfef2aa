#pragma once

#include "engine/actions/FadeTo.h"

namespace engine {

// To full opacity over d seconds, from whatever the target has when it starts.
class FadeIn : public FadeTo {
public:
    static FadeIn* create(float d);
};

}  // namespace engine
