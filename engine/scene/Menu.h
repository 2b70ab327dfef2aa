#pragma once

#include <type_traits>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/base/Vector.h"
#include "engine/scene/Layer.h"

namespace engine {

class EventListenerTouchOneByOne;
class MenuItem;
class Touch;

// Holds menu items and presses them by touch. Anchor (0,0) at position (0,0) with content size
// = the visible size; items are positioned in the menu's space. One finger at a time unless
// setMultiTouch(true): a touch that begins on an enabled item (the menu and its parents
// visible) is claimed and swallowed, the item shows its selected look while a finger is on it,
// and its callback runs each time a finger is lifted over it. Opacity cascades to the items.
class Menu : public Layer {
public:
    static Menu* create();
    static Menu* createWithArray(const Vector<MenuItem*>& items);
    // Menu::create(item1, item2, nullptr)
    template <typename... Items,
              typename = std::enable_if_t<(std::is_convertible_v<Items, MenuItem*> && ...)>>
    static Menu* create(MenuItem* first, Items... rest) {
        return createWithList({first, static_cast<MenuItem*>(rest)...});
    }
    static Menu* createWithList(const std::vector<MenuItem*>& items);
    bool initWithArray(const Vector<MenuItem*>& items);

    // Turns touch handling off and on.
    void setEnabled(bool enabled);
    bool isEnabled() const { return _enabled; }
    // Several fingers at once, each pressing an item of its own or the same one (a game's
    // buttons under two thumbs). Off by default: a menu of choices takes one finger.
    void setMultiTouch(bool on) { _multiTouch = on; }

    void onEnter() override;
    void onExit() override;
    void removeChild(Node* child, bool cleanup = true) override;

protected:
    Menu();
    MenuItem* itemForTouch(Touch* touch);
    bool onTouchBegan(Touch* touch);
    void onTouchMoved(Touch* touch);
    void onTouchEnded(Touch* touch);
    void onTouchCancelled(Touch* touch);

    // A finger the menu claimed and the item under it now (none after sliding off).
    struct Press {
        int touch;
        RefPtr<MenuItem> item;
    };
    Press* pressOf(int touch);
    // Points the press at another item; the selected looks follow the fingers.
    void movePress(Press& press, MenuItem* item);
    // Forgets a lifted or cancelled finger; returns the item it was on, if any.
    RefPtr<MenuItem> endPress(Press& press);
    void releaseAll();

    bool _enabled = true;
    bool _multiTouch = false;
    std::vector<Press> _presses;
    RefPtr<EventListenerTouchOneByOne> _listener;
};

}  // namespace engine
