/*
 * Shows a button made of up to three child pictures and turns a touch into a click. The listener
 * built in init() follows a single finger, held in _trackedTouch: began claims it, moved switches
 * the pressed state as it slides off and back on, ended fires the click. Changes of state go
 * through updateLook(), which picks the picture and the zoom. onEnter() registers the listener and
 * onExit() removes it.
 */
#include "engine/scene/Button.h"

#include "engine/base/RefPtr.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"

namespace engine {

Button::Button() {
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setCascadeOpacityEnabled(true);
}

Button* Button::create(const std::string& normalFile, const std::string& pressedFile,
                       const std::string& disabledFile) {
    auto* b = new Button();
    b->init(normalFile, pressedFile, disabledFile);
    b->autorelease();
    return b;
}

bool Button::init(const std::string& normalFile, const std::string& pressedFile,
                  const std::string& disabledFile) {
    Node::init();
    loadTextureNormal(normalFile);
    loadTexturePressed(pressedFile);
    loadTextureDisabled(disabledFile);

    _listener = EventListenerTouchOneByOne::create();
    _listener->setSwallowTouches(true);
    _listener->onTouchBegan = [this](Touch* t, Event*) {
        // -1 means no finger is held; while one is, a second finger is refused.
        if (!_enabled || _trackedTouch != -1 || !hitTest(t)) return false;
        // A hidden parent hides the button without changing its own visible flag, so the whole
        // chain is checked.
        for (const Node* n = this; n; n = n->getParent()) {
            if (!n->isVisible()) return false;
        }
        _trackedTouch = t->getID();
        setPressed(true);
        return true;
    };
    _listener->onTouchMoved = [this](Touch* t, Event*) {
        if (t->getID() == _trackedTouch) setPressed(hitTest(t));
    };
    _listener->onTouchEnded = [this](Touch* t, Event*) {
        if (t->getID() != _trackedTouch) return;
        _trackedTouch = -1;
        bool inside = hitTest(t);
        setPressed(false);
        if (inside && _enabled && _click) {
            // The callback may remove the button or replace _click, so both the button and the
            // function being run are kept alive until it returns.
            RefPtr<Button> keep(this);
            ClickCallback cb = _click;
            cb(this);
        }
    };
    _listener->onTouchCancelled = [this](Touch* t, Event*) {
        if (t->getID() != _trackedTouch) return;
        _trackedTouch = -1;
        setPressed(false);
    };
    return true;
}

void Button::onEnter() {
    Node::onEnter();
    if (!_listener->isRegistered()) {
        Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
            _listener.get(), this);
    }
}

void Button::onExit() {
    // Once the listener is gone no end event will come, so the press is dropped here; a stale id
    // would make the button refuse touches after it re-enters.
    _trackedTouch = -1;
    setPressed(false);
    Director::getInstance()->getEventDispatcher()->removeEventListener(_listener.get());
    Node::onExit();
}

void Button::setSwallowTouches(bool swallow) {
    _listener->setSwallowTouches(swallow);
}

bool Button::hitTest(Touch* touch) const {
    Vec2 local = convertToNodeSpace(touch->getLocation());
    const Size& s = getContentSize();
    return Rect(0, 0, s.width, s.height).containsPoint(local);
}

void Button::setEnabled(bool enabled) {
    _enabled = enabled;
    if (!enabled) {
        // A finger already down is forgotten: lifting it later does not click, even if the button
        // is enabled again by then.
        _trackedTouch = -1;
        setPressed(false);
    }
    updateLook();
}

void Button::setPressed(bool pressed) {
    if (pressed == _pressed) return;
    _pressed = pressed;
    updateLook();
}

void Button::updateLook() {
    Sprite* shown = _normal;
    if (!_enabled && _disabled) {
        shown = _disabled;
    } else if (_pressed && _pressedImage) {
        shown = _pressedImage;
    }
    for (Sprite* s : {_normal, _pressedImage, _disabled}) {
        if (s) s->setVisible(s == shown);
    }
    // The zoom goes on the pictures so the button's own scale stays the caller's.
    float zoom = (_pressed && _pressedAction) ? 1.0f + kPressedZoom : 1.0f;
    const Size& size = getContentSize();
    for (Sprite* s : {_normal, _pressedImage, _disabled}) {
        if (!s) continue;
        s->setPosition(size.width / 2, size.height / 2);
        s->setScale(zoom);
    }
}

void Button::layoutImages() {
    // The normal picture alone sets the size, and so the touch area: at 120 x 40 the pictures are
    // placed at (60, 20). Without one the size is zero.
    setContentSize(_normal ? _normal->getContentSize() : Size::ZERO);
    updateLook();
}

static Sprite* replaceSprite(Node* parent, Sprite* old, const std::string& file) {
    // The button's picture fields are plain pointers and do not keep the old sprite alive, so the
    // caller must overwrite its field with the result.
    if (old) parent->removeChild(old, true);
    if (file.empty()) return nullptr;
    Sprite* s = Sprite::create(file);
    parent->addChild(s);
    return s;
}

void Button::loadTextureNormal(const std::string& file) {
    _normal = replaceSprite(this, _normal, file);
    layoutImages();
}

void Button::loadTexturePressed(const std::string& file) {
    _pressedImage = replaceSprite(this, _pressedImage, file);
    layoutImages();
}

void Button::loadTextureDisabled(const std::string& file) {
    _disabled = replaceSprite(this, _disabled, file);
    layoutImages();
}

}  // namespace engine
