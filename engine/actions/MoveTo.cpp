#include "engine/actions/MoveTo.h"

#include "engine/scene/Node.h"

namespace engine {

MoveTo* MoveTo::create(float d, const Vec2& position) {
    auto* a = new MoveTo();
    a->initWithDuration(d, Vec2());
    a->_end = position;
    a->autorelease();
    return a;
}

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    _origin = target->getPosition();
    _delta = _end - _origin;
}

void MoveTo::update(float t) {
    MoveBy::update(t);
    // origin + (end - origin) can miss end by a rounding step; land on it exactly.
    if (_target && t == 1.0f && _start == _origin) {
        _target->setPosition(_end);
        _previous = _end;
    }
}

}  // namespace engine
