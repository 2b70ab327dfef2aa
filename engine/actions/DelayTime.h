#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Does nothing for d seconds; used inside a Sequence.
class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float d);
    void update(float t) override;
};

}  // namespace engine
