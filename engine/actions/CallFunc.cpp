/*
 * Wraps a function as an action; an empty one does nothing.
 */
#include "engine/actions/CallFunc.h"

#include "engine/base/RefPtr.h"

namespace engine {

CallFunc* CallFunc::create(std::function<void()> fn) {
    auto* a = new CallFunc();
    a->_fn = std::move(fn);
    a->autorelease();
    return a;
}

void CallFunc::update(float) {
    if (!_fn) return;
    // Keeps _fn alive while it runs, even if it releases this action.
    RefPtr<CallFunc> keep(this);
    _fn();
}

}  // namespace engine
