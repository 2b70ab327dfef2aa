/*
 * Loads a sprite for each picture file given and leaves showing and switching them to
 * MenuItemSprite.
 */
#include "engine/scene/MenuItemImage.h"

#include "engine/scene/Sprite.h"

namespace engine {

MenuItemImage* MenuItemImage::create(const std::string& normalFile, const std::string& selectedFile,
                                     Callback callback) {
    return create(normalFile, selectedFile, "", std::move(callback));
}

MenuItemImage* MenuItemImage::create(const std::string& normalFile, const std::string& selectedFile,
                                     const std::string& disabledFile, Callback callback) {
    auto* item = new MenuItemImage();
    item->initWithFiles(normalFile, selectedFile, disabledFile, std::move(callback));
    item->autorelease();
    return item;
}

bool MenuItemImage::initWithFiles(const std::string& normalFile, const std::string& selectedFile,
                                  const std::string& disabledFile, Callback callback) {
    // The normal file gets no test for an empty name, unlike the other two, so callers are
    // expected to give one.
    Node* normal = Sprite::create(normalFile);
    // A null node stands for a missing look, and updateLook then shows the normal sprite in that
    // state.
    Node* selected = selectedFile.empty() ? nullptr : Sprite::create(selectedFile);
    Node* disabled = disabledFile.empty() ? nullptr : Sprite::create(disabledFile);
    return initWithNormalSprite(normal, selected, disabled, std::move(callback));
}

}  // namespace engine
