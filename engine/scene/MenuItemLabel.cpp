/*
 * Wraps one child node and shows state by scaling the whole item and recolouring the child. The
 * values to return to are saved just before each change, so repeated calls must not save an
 * already changed value.
 */
#include "engine/scene/MenuItemLabel.h"

namespace engine {

MenuItemLabel* MenuItemLabel::create(Node* label, Callback callback) {
    auto* item = new MenuItemLabel();
    item->initWithLabel(label, std::move(callback));
    item->autorelease();
    return item;
}

bool MenuItemLabel::initWithLabel(Node* label, Callback callback) {
    initWithCallback(std::move(callback));
    _originalScale = 1;
    setLabel(label);
    return true;
}

void MenuItemLabel::setLabel(Node* label) {
    if (_label) removeChild(_label, true);
    _label = label;
    if (!label) {
        setContentSize(Size::ZERO);
        return;
    }
    label->setAnchorPoint(Vec2(0, 0));
    label->setPosition(0, 0);
    addChild(label);
    setContentSize(label->getContentSize());
    _colorBackup = label->getColor();
}

void MenuItemLabel::setEnabled(bool enabled) {
    // Disabling twice would otherwise back up the disabled colour and lose the real one.
    if (enabled == _enabled) return;
    if (_label) {
        if (!enabled) {
            _colorBackup = _label->getColor();
            _label->setColor(_disabledColor);
        } else {
            _label->setColor(_colorBackup);
        }
    }
    MenuItem::setEnabled(enabled);
}

void MenuItemLabel::selected() {
    if (!_enabled) return;
    // Saved on the first call only: a second would store 1.2 as the original and grow the item to
    // 1.44.
    if (!_selected) _originalScale = getScale();
    MenuItem::selected();
    setScale(_originalScale * 1.2f);
}

void MenuItemLabel::unselected() {
    if (!_enabled) return;
    if (_selected) setScale(_originalScale);
    MenuItem::unselected();
}

}  // namespace engine
