#pragma once

#include <functional>
#include <set>

#include "engine/events/EventListener.h"

namespace engine {

class Event;
class Touch;

// Hears touches one at a time. A listener claims a touch by returning true from onTouchBegan;
// only claimed touches reach its onTouchMoved/Ended/Cancelled. With swallowing on, a claimed
// touch is hidden from the listeners below.
class EventListenerTouchOneByOne : public EventListener {
public:
    static EventListenerTouchOneByOne* create();

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

    void setSwallowTouches(bool swallow) { _swallow = swallow; }
    bool isSwallowTouches() const { return _swallow; }

    // The dispatcher's bookkeeping of claimed touch ids.
    bool hasClaimed(int touchId) const { return _claimed.count(touchId) != 0; }
    void claim(int touchId) { _claimed.insert(touchId); }
    void unclaim(int touchId) { _claimed.erase(touchId); }
    void unclaimAll() { _claimed.clear(); }

private:
    EventListenerTouchOneByOne() : EventListener(Type::TOUCH_ONE_BY_ONE) {}

    bool _swallow = false;
    std::set<int> _claimed;
};

}  // namespace engine
