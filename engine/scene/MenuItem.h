#pragma once

#include <functional>

#include "engine/scene/Node.h"

namespace engine {

// Something a Menu can press. The callback gets the item as sender. Opacity cascades.
class MenuItem : public Node {
public:
    using Callback = std::function<void(Ref* sender)>;

    static MenuItem* create(Callback callback = nullptr);
    bool initWithCallback(Callback callback);

    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return _enabled; }
    bool isSelected() const { return _selected; }

    // Calls the callback when enabled; the item stays alive until it returns.
    virtual void activate();
    // The finger is on the item / left it.
    virtual void selected();
    virtual void unselected();
    // The item's rectangle in its parent's (the menu's) space.
    Rect rect() const { return getBoundingBox(); }

protected:
    MenuItem();

    Callback _callback;
    bool _enabled = true;
    bool _selected = false;
};

}  // namespace engine
