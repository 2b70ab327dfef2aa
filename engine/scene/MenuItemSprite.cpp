/*
 * Holds up to three child nodes as looks and shows one of them at a time. Every change of image or
 * state ends in updateLook, which picks the look from the flags kept by MenuItem, so the base
 * method has to run before it.
 */
#include "engine/scene/MenuItemSprite.h"

namespace engine {

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled,
                                       Callback callback) {
    auto* item = new MenuItemSprite();
    item->initWithNormalSprite(normal, selected, disabled, std::move(callback));
    item->autorelease();
    return item;
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Callback callback) {
    return create(normal, selected, nullptr, std::move(callback));
}

bool MenuItemSprite::initWithNormalSprite(Node* normal, Node* selected, Node* disabled,
                                          Callback callback) {
    initWithCallback(std::move(callback));
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
    return true;
}

// The slot is a reference to one of the three members, so assigning it changes the item itself. It
// is set before updateLook, which would otherwise still see the removed node.
void MenuItemSprite::replaceImage(Node*& slot, Node* image) {
    if (image == slot) return;
    if (slot) removeChild(slot, true);
    slot = image;
    if (image) {
        image->setAnchorPoint(Vec2(0, 0));
        image->setPosition(0, 0);
        addChild(image);
    }
    updateLook();
}

void MenuItemSprite::setNormalImage(Node* image) {
    replaceImage(_normal, image);
    // Runs even when replaceImage returns early, so setting the same node again picks up its new
    // size.
    setContentSize(_normal ? _normal->getContentSize() : Size::ZERO);
}

void MenuItemSprite::setSelectedImage(Node* image) {
    replaceImage(_selectedImage, image);
}
void MenuItemSprite::setDisabledImage(Node* image) {
    replaceImage(_disabled, image);
}

// A missing look falls back to the normal one: a disabled item without a disabled image shows
// normal, even if it is also selected.
void MenuItemSprite::updateLook() {
    Node* shown = _normal;
    if (!_enabled && _disabled) {
        shown = _disabled;
    } else if (_enabled && _selected && _selectedImage) {
        shown = _selectedImage;
    }
    if (_normal) _normal->setVisible(_normal == shown);
    if (_selectedImage) _selectedImage->setVisible(_selectedImage == shown);
    if (_disabled) _disabled->setVisible(_disabled == shown);
}

void MenuItemSprite::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    updateLook();
}

void MenuItemSprite::selected() {
    MenuItem::selected();
    updateLook();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    updateLook();
}

}  // namespace engine
