/*
 * Drives an inner action with eased progress, starting and stopping it along with itself.
 */
#include "engine/actions/ActionEase.h"

namespace engine {

bool ActionEase::initWithAction(ActionInterval* action) {
    if (!action) return false;
    initWithDuration(action->getDuration());
    _inner = action;
    return true;
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _inner->startWithTarget(target);
}

void ActionEase::stop() {
    // An inner action without a target is not running and needs no stop.
    if (_inner->getTarget()) _inner->stop();
    ActionInterval::stop();
}

void ActionEase::update(float t) {
    // Both ends bypass the curve, whose rounding could miss them.
    if (t >= 1.0f) {
        _inner->update(1.0f);
    } else if (t <= 0.0f) {
        _inner->update(0.0f);
    } else {
        _inner->update(ease(t));
    }
}

}  // namespace engine
