/*
 * Lets fingers press, slide between and release the menu items held as children. Each finger that
 * lands on an item gets a Press record pairing its id with the item now under it, or with null
 * after it slides off. movePress() updates the items' selected state as these records change, and
 * endPress() removes a record before its item is activated. Leaving the scene or disabling the
 * menu clears the records, so later moves and releases of those fingers do nothing.
 */
#include "engine/scene/Menu.h"

#include <algorithm>

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/MenuItem.h"

namespace engine {

Menu::Menu() {
    setCascadeOpacityEnabled(true);
}

Menu* Menu::create() {
    return createWithList({});
}

Menu* Menu::createWithArray(const Vector<MenuItem*>& items) {
    auto* m = new Menu();
    if (!m->initWithArray(items)) {
        delete m;
        return nullptr;
    }
    m->autorelease();
    return m;
}

Menu* Menu::createWithList(const std::vector<MenuItem*>& items) {
    Vector<MenuItem*> v;
    for (MenuItem* item : items) {
        if (item) v.pushBack(item);
    }
    return createWithArray(v);
}

bool Menu::initWithArray(const Vector<MenuItem*>& items) {
    if (!Layer::init()) return false;
    setPosition(0, 0);
    int z = 0;
    // Rising z puts later items on top, where itemForTouch() looks first.
    for (MenuItem* item : items) addChild(item, z++);

    _listener = EventListenerTouchOneByOne::create();
    _listener->setSwallowTouches(true);
    _listener->onTouchBegan = [this](Touch* t, Event*) { return onTouchBegan(t); };
    _listener->onTouchMoved = [this](Touch* t, Event*) { onTouchMoved(t); };
    _listener->onTouchEnded = [this](Touch* t, Event*) { onTouchEnded(t); };
    _listener->onTouchCancelled = [this](Touch* t, Event*) { onTouchCancelled(t); };
    return true;
}

void Menu::onEnter() {
    Layer::onEnter();
    if (_listener && !_listener->isRegistered()) {
        Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
            _listener.get(), this);
    }
}

void Menu::onExit() {
    releaseAll();
    if (_listener)
        Director::getInstance()->getEventDispatcher()->removeEventListener(_listener.get());
    Layer::onExit();
}

void Menu::removeChild(Node* child, bool cleanup) {
    // The fingers on it are forgotten: what they do next presses nothing.
    _presses.erase(
        std::remove_if(_presses.begin(), _presses.end(),
                       [child](const Press& p) { return child && p.item.get() == child; }),
        _presses.end());
    Layer::removeChild(child, cleanup);
}

void Menu::setEnabled(bool enabled) {
    _enabled = enabled;
    if (!enabled) releaseAll();
}

// The pointer goes into _presses, so it is valid only until a record is added or erased.
Menu::Press* Menu::pressOf(int touch) {
    for (Press& press : _presses) {
        if (press.touch == touch) return &press;
    }
    return nullptr;
}

// Several fingers can hold one item, so it is unselected only when the last leaves. With fingers 1
// and 2 on A, moving 1 to B selects B while A stays selected. The record is changed first so that
// pressedBy() does not count the finger that moves.
void Menu::movePress(Press& press, MenuItem* item) {
    if (press.item.get() == item) return;
    RefPtr<MenuItem> old = std::move(press.item);
    press.item = item;
    auto pressedBy = [this](const MenuItem* it) {
        for (const Press& p : _presses) {
            if (p.item.get() == it) return true;
        }
        return false;
    };
    if (old && !pressedBy(old.get())) old->unselected();
    if (item && !item->isSelected()) item->selected();
}

void Menu::releaseAll() {
    for (Press& press : _presses) {
        // Two fingers may share an item; the check keeps it from being unselected twice.
        if (press.item && press.item->isSelected()) press.item->unselected();
    }
    _presses.clear();
}

MenuItem* Menu::itemForTouch(Touch* touch) {
    sortAllChildren();
    const auto& children = getChildren();
    // Topmost item first.
    for (size_t i = children.size(); i-- > 0;) {
        auto* item = dynamic_cast<MenuItem*>(children.at(i));
        // Hidden and disabled items are passed over, so a touch can reach an item beneath them.
        if (!item || !item->isVisible() || !item->isEnabled()) continue;
        Vec2 local = item->convertToNodeSpace(touch->getLocation());
        const Size& s = item->getContentSize();
        if (Rect(0, 0, s.width, s.height).containsPoint(local)) return item;
    }
    return nullptr;
}

bool Menu::onTouchBegan(Touch* touch) {
    if (!_enabled || (!_multiTouch && !_presses.empty()) || pressOf(touch->getID())) return false;
    for (const Node* n = this; n; n = n->getParent()) {
        if (!n->isVisible()) return false;
    }
    MenuItem* item = itemForTouch(touch);
    if (!item) return false;
    _presses.push_back({touch->getID(), nullptr});
    movePress(_presses.back(), item);
    return true;
}

void Menu::onTouchMoved(Touch* touch) {
    Press* press = pressOf(touch->getID());
    if (!press) return;
    // The record stays when no item is under the finger, so it can slide back on or to another
    // item.
    movePress(*press, _enabled ? itemForTouch(touch) : nullptr);
}

RefPtr<MenuItem> Menu::endPress(Press& press) {
    // Copied before movePress() clears it; the returned reference also keeps the item alive after
    // the record is gone.
    RefPtr<MenuItem> item = press.item;
    movePress(press, nullptr);
    _presses.erase(_presses.begin() + (&press - _presses.data()));
    return item;
}

void Menu::onTouchEnded(Touch* touch) {
    Press* press = pressOf(touch->getID());
    if (!press) return;
    RefPtr<MenuItem> item = endPress(*press);
    if (!item) return;
    // The finger must still be over the item when it is lifted.
    if (_enabled && item->getParent() == this && itemForTouch(touch) == item.get()) {
        item->activate();
    }
}

void Menu::onTouchCancelled(Touch* touch) {
    // The returned item is dropped, so a cancelled touch activates nothing.
    if (Press* press = pressOf(touch->getID())) endPress(*press);
}

}  // namespace engine
