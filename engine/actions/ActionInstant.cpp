/*
 * Calls update(1) once per start; _done is set first, so a step made from within update does
 * nothing.
 */
#include "engine/actions/ActionInstant.h"

namespace engine {

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    _done = false;
}

void ActionInstant::step(float) {
    if (_done) return;
    _done = true;
    update(1.0f);
}

}  // namespace engine
