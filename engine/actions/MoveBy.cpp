/*
 * Moves a node along a straight line while carrying along shifts made by others.
 */
#include "engine/actions/MoveBy.h"

#include "engine/scene/Node.h"

namespace engine {

MoveBy* MoveBy::create(float d, const Vec2& delta) {
    auto* a = new MoveBy();
    a->initWithDuration(d, delta);
    a->autorelease();
    return a;
}

bool MoveBy::initWithDuration(float d, const Vec2& delta) {
    ActionInterval::initWithDuration(d);
    _delta = delta;
    return true;
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = _previous = target->getPosition();
}

void MoveBy::update(float t) {
    if (!_target) return;
    Vec2 current = _target->getPosition();
    // Whatever moved the node since the last write shifts the whole path: written at x = 10 and
    // found at 13, _start moves by 3.
    _start += current - _previous;
    Vec2 next = t == 1.0f ? _start + _delta : _start + _delta * t;
    _target->setPosition(next);
    _previous = next;
}

}  // namespace engine
