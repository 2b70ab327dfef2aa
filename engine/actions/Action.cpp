/*
 * Gives actions their defaults: done at once, with no effect beyond setting and clearing the
 * target.
 */
#include "engine/actions/Action.h"

namespace engine {

void Action::startWithTarget(Node* target) {
    _target = target;
}
void Action::stop() {
    _target = nullptr;
}
bool Action::isDone() const {
    return true;
}
void Action::step(float) {}
void Action::update(float) {}

}  // namespace engine
