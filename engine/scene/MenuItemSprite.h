#pragma once

#include "engine/scene/MenuItem.h"

namespace engine {

// An item with a normal look and optional selected and disabled looks (any nodes; usually
// sprites). Content size follows the normal look.
class MenuItemSprite : public MenuItem {
public:
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled = nullptr,
                                  Callback callback = nullptr);
    static MenuItemSprite* create(Node* normal, Node* selected, Callback callback);
    bool initWithNormalSprite(Node* normal, Node* selected, Node* disabled, Callback callback);

    Node* getNormalImage() const { return _normal; }
    Node* getSelectedImage() const { return _selectedImage; }
    Node* getDisabledImage() const { return _disabled; }
    void setNormalImage(Node* image);
    void setSelectedImage(Node* image);
    void setDisabledImage(Node* image);

    void setEnabled(bool enabled) override;
    void selected() override;
    void unselected() override;

protected:
    MenuItemSprite() = default;
    void updateLook();
    void replaceImage(Node*& slot, Node* image);

    Node* _normal = nullptr;  // children of the item
    Node* _selectedImage = nullptr;
    Node* _disabled = nullptr;
};

}  // namespace engine
