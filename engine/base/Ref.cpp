/*
 * Changes an object's count one reference at a time, asserting first that the object is still
 * alive.
 */
#include "engine/base/Ref.h"

#include <cassert>

#include "engine/base/AutoreleasePool.h"

namespace engine {

Ref::~Ref() = default;

void Ref::retain() {
    assert(_referenceCount > 0 && "retain of a dead object");
    ++_referenceCount;
}

void Ref::release() {
    assert(_referenceCount > 0 && "release of a dead object");
    if (--_referenceCount == 0) delete this;
}

Ref* Ref::autorelease() {
    // The count stays as it is until the pool's clear() releases the object.
    AutoreleasePool::getInstance()->addObject(this);
    return this;
}

}  // namespace engine
