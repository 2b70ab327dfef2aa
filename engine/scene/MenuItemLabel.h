#pragma once

#include "engine/scene/MenuItem.h"

namespace engine {

class Label;

// An item showing a label. While selected it is drawn 1.2 times larger; when disabled the
// label turns grey.
class MenuItemLabel : public MenuItem {
public:
    static MenuItemLabel* create(Node* label, Callback callback = nullptr);
    bool initWithLabel(Node* label, Callback callback);

    void setLabel(Node* label);

    void setEnabled(bool enabled) override;
    void selected() override;
    void unselected() override;

private:
    MenuItemLabel() = default;

    Node* _label = nullptr;  // a child
    float _originalScale = 1;
    Color3B _colorBackup;
    Color3B _disabledColor = Color3B(126, 126, 126);
};

}  // namespace engine
