/*
 * An instant action whose update takes the target node out of its parent, with cleanup.
 */
#include "engine/actions/RemoveSelf.h"

#include "engine/scene/Node.h"

namespace engine {

RemoveSelf* RemoveSelf::create() {
    auto* a = new RemoveSelf();
    a->autorelease();
    return a;
}

void RemoveSelf::update(float) {
    if (_target) _target->removeFromParentAndCleanup(true);
}

}  // namespace engine
