#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/math/Vec2.h"

namespace engine {

// Moves the target by delta over d seconds. Moves made by others meanwhile (the game's own
// per-frame movement, other move actions) are kept and added to.
class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float d, const Vec2& delta);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    MoveBy() = default;
    bool initWithDuration(float d, const Vec2& delta);

    Vec2 _delta;
    Vec2 _start;
    Vec2 _previous;
};

}  // namespace engine
