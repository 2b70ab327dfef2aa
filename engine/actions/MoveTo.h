#pragma once

#include "engine/actions/MoveBy.h"

namespace engine {

// Moves the target to an end position over d seconds, ending exactly there unless something
// else moved the target meanwhile (that movement is kept, as with MoveBy).
class MoveTo : public MoveBy {
public:
    static MoveTo* create(float d, const Vec2& position);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    Vec2 _end;
    Vec2 _origin;
};

}  // namespace engine
