/*
 * Loops one inner action by stopping and restarting it on the same target, and hands the overshoot
 * of one round to the next.
 */
#include "engine/actions/RepeatForever.h"

namespace engine {

RepeatForever* RepeatForever::create(ActionInterval* action) {
    if (!action) return nullptr;
    auto* r = new RepeatForever();
    r->initWithDuration(0);
    // _inner must be set before use: the start, stop and step methods call through it without a
    // null check.
    r->_inner = action;
    r->autorelease();
    return r;
}

void RepeatForever::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _inner->startWithTarget(target);
}

void RepeatForever::stop() {
    if (_inner->getTarget()) _inner->stop();
    ActionInterval::stop();
}

void RepeatForever::step(float dt) {
    Node* target = _target;
    if (!target) return;
    // The inner step may run code that drops the last reference to this action; this one keeps the
    // members readable until the loop ends.
    RefPtr<RepeatForever> keep(this);
    _inner->step(dt);
    // A few rounds at most per frame: a very short inner action must not spin here.
    for (int round = 0; round < 16 && _target && _inner->isDone(); ++round) {
        // An inner action of 0.5 s that has reached 0.7 s leaves 0.2 s for the new round.
        double over = _inner->getElapsed() - _inner->getDuration();
        _inner->stop();
        _inner->startWithTarget(target);
        if (over <= kActionTimeEpsilon || _inner->getDuration() <= 0) break;
        _inner->step(static_cast<float>(over));
    }
}

}  // namespace engine
