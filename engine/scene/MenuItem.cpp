/*
 * Keeps the callback and the enabled and selected flags of a pressable node; subclasses override
 * the state changes to alter the look.
 */
#include "engine/scene/MenuItem.h"

#include "engine/base/RefPtr.h"

namespace engine {

MenuItem::MenuItem() {
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setCascadeOpacityEnabled(true);
}

MenuItem* MenuItem::create(Callback callback) {
    auto* item = new MenuItem();
    item->initWithCallback(std::move(callback));
    item->autorelease();
    return item;
}

bool MenuItem::initWithCallback(Callback callback) {
    Node::init();
    _callback = std::move(callback);
    return true;
}

void MenuItem::setEnabled(bool enabled) {
    _enabled = enabled;
}

void MenuItem::activate() {
    if (!_enabled || !_callback) return;
    // Without this reference, a callback that removes the item from its menu could free it in
    // mid-call.
    RefPtr<MenuItem> keep(this);
    Callback cb = _callback;  // the callback may replace itself
    cb(this);
}

void MenuItem::selected() {
    _selected = true;
}
void MenuItem::unselected() {
    _selected = false;
}

}  // namespace engine
