#include "engine/scene/Menu.h"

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
    if (_selectedItem) {
        _selectedItem->unselected();
        _selectedItem.reset();
    }
    _trackedTouch = -1;
    if (_listener)
        Director::getInstance()->getEventDispatcher()->removeEventListener(_listener.get());
    Layer::onExit();
}

void Menu::removeChild(Node* child, bool cleanup) {
    if (child && child == _selectedItem.get()) {
        _selectedItem.reset();
        _trackedTouch = -1;
    }
    Layer::removeChild(child, cleanup);
}

void Menu::setEnabled(bool enabled) {
    _enabled = enabled;
    if (!enabled && _selectedItem) {
        _selectedItem->unselected();
        _selectedItem.reset();
        _trackedTouch = -1;
    }
}

MenuItem* Menu::itemForTouch(Touch* touch) {
    sortAllChildren();
    const auto& children = getChildren();
    // Topmost item first.
    for (size_t i = children.size(); i-- > 0;) {
        auto* item = dynamic_cast<MenuItem*>(children.at(i));
        if (!item || !item->isVisible() || !item->isEnabled()) continue;
        Vec2 local = item->convertToNodeSpace(touch->getLocation());
        const Size& s = item->getContentSize();
        if (Rect(0, 0, s.width, s.height).containsPoint(local)) return item;
    }
    return nullptr;
}

bool Menu::onTouchBegan(Touch* touch) {
    if (!_enabled || _trackedTouch != -1) return false;
    for (const Node* n = this; n; n = n->getParent()) {
        if (!n->isVisible()) return false;
    }
    MenuItem* item = itemForTouch(touch);
    if (!item) return false;
    _selectedItem = item;
    _trackedTouch = touch->getID();
    item->selected();
    return true;
}

void Menu::onTouchMoved(Touch* touch) {
    if (touch->getID() != _trackedTouch) return;
    MenuItem* item = _enabled ? itemForTouch(touch) : nullptr;
    if (item == _selectedItem.get()) return;
    if (_selectedItem) _selectedItem->unselected();
    _selectedItem = item;
    if (item) item->selected();
}

void Menu::onTouchEnded(Touch* touch) {
    if (touch->getID() != _trackedTouch) return;
    _trackedTouch = -1;
    RefPtr<MenuItem> item = std::move(_selectedItem);
    _selectedItem.reset();
    if (!item) return;
    item->unselected();
    // The finger must still be over the item when it is lifted.
    if (_enabled && item->getParent() == this && itemForTouch(touch) == item.get()) {
        item->activate();
    }
}

void Menu::onTouchCancelled(Touch* touch) {
    if (touch->getID() != _trackedTouch) return;
    _trackedTouch = -1;
    if (_selectedItem) _selectedItem->unselected();
    _selectedItem.reset();
}

void Menu::alignItemsVertically() {
    alignItemsVerticallyWithPadding(5.0f);
}

void Menu::alignItemsVerticallyWithPadding(float padding) {
    float height = -padding;
    for (Node* c : getChildren()) height += c->getContentSize().height * c->getScaleY() + padding;
    float y = height / 2.0f;
    for (Node* c : getChildren()) {
        float h = c->getContentSize().height * c->getScaleY();
        c->setPosition(0, y - h / 2.0f);
        y -= h + padding;
    }
}

void Menu::alignItemsHorizontally() {
    alignItemsHorizontallyWithPadding(5.0f);
}

void Menu::alignItemsHorizontallyWithPadding(float padding) {
    float width = -padding;
    for (Node* c : getChildren()) width += c->getContentSize().width * c->getScaleX() + padding;
    float x = -width / 2.0f;
    for (Node* c : getChildren()) {
        float w = c->getContentSize().width * c->getScaleX();
        c->setPosition(x + w / 2.0f, 0);
        x += w + padding;
    }
}

}  // namespace engine
