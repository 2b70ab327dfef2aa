/*
 * Turns touch events into state that an owner polls. The listener callbacks keep the list of
 * finger ids on the picture through press and letGo, and takeTaps and takeTouched hand over what
 * has happened since the last reading and clear it. No touch arrives until setTouchable(true)
 * registers the listener; setTouchable(false) drops the listener and the gathered state together.
 */
#include "level/TZTouchableSprite.h"

#include <algorithm>

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"
#include "engine/scene/Director.h"

TZTouchableSprite* TZTouchableSprite::create(const std::string& file) {
    auto* sprite = new TZTouchableSprite();
    // A missing picture leaves an empty sprite that the engine has already logged; the HUD
    // that owns it goes on without a null to trip over.
    sprite->initWithFile(file);
    sprite->autorelease();
    return sprite;
}

TZTouchableSprite::~TZTouchableSprite() {
    if (listener)
        engine::Director::getInstance()->getEventDispatcher()->removeEventListener(listener);
}

namespace {

// The bounding box is in the parent's coordinates, so the point is converted to the parent's space
// and not to the node's own.
bool inside(const engine::Node* node, const engine::Vec2& worldPoint) {
    const engine::Node* parent = node->getParent();
    const engine::Vec2 point = parent ? parent->convertToNodeSpace(worldPoint) : worldPoint;
    return node->getBoundingBox().containsPoint(point);
}

}  // namespace

int TZTouchableSprite::takeTaps() {
    const int taps = completedTaps;
    completedTaps = 0;
    return taps;
}

// A press still held shows again at the next reading through isTouched(); a finished one shows
// once, because only the flag remembers it.
bool TZTouchableSprite::takeTouched() {
    const bool seen = isTouched() || pressedSinceRead;
    pressedSinceRead = false;
    return touchable && seen;
}

bool TZTouchableSprite::holds(int id) const {
    return std::find(fingers.begin(), fingers.end(), id) != fingers.end();
}

void TZTouchableSprite::press(int id) {
    if (!holds(id)) fingers.push_back(id);
    pressedSinceRead = true;
}

// A completed release is counted even when the id is not in the list, so callers check holds()
// first.
void TZTouchableSprite::letGo(int id, bool completed) {
    fingers.erase(std::remove(fingers.begin(), fingers.end(), id), fingers.end());
    if (completed) {
        ++completedTaps;
    } else {
        pressedSinceRead = false;  // a cancelled press is no press at all
    }
}

void TZTouchableSprite::setTouchable(bool on) {
    touchable = on;
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    if (!on) {
        if (listener) dispatcher->removeEventListener(listener);
        listener = nullptr;
        // With the listener gone, no end event will come for fingers still down, so they are
        // forgotten here without counting as taps.
        fingers.clear();
        completedTaps = 0;
        pressedSinceRead = false;
        return;
    }
    // A repeated call keeps the one listener: the field can remember only one, and a second would
    // leave the first registered with nothing to remove it by.
    if (listener) return;
    listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event*) {
        if (!touchable || !inside(this, touch->getLocation())) return false;
        press(touch->getID());
        return true;
    };
    listener->onTouchMoved = [this](engine::Touch* touch, engine::Event*) {
        if (!touchable) return;
        const int id = touch->getID();
        const bool over = inside(this, touch->getLocation());
        // Leaving the picture completes a tap at once, so down, off, back on and lift makes two
        // taps.
        if (holds(id) && !over) letGo(id, true);
        // A finger that slides back onto the picture presses it again.
        if (!holds(id) && over) press(id);
    };
    listener->onTouchEnded = [this](engine::Touch* touch, engine::Event*) {
        // A finger that slid off was counted then and is no longer held, so lifting it outside
        // adds nothing.
        if (touchable && holds(touch->getID())) letGo(touch->getID(), true);
    };
    listener->onTouchCancelled = [this](engine::Touch* touch, engine::Event*) {
        if (touchable && holds(touch->getID())) letGo(touch->getID(), false);
    };
    dispatcher->addEventListenerWithSceneGraphPriority(listener, this);
}
