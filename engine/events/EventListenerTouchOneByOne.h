#pragma once

#include <functional>
#include <algorithm>
#include <vector>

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
    // A few fingers at most: a list keeps its room between touches, a set would allocate for
    // every claim.
    bool hasClaimed(int touchId) const {
        return std::find(_claimed.begin(), _claimed.end(), touchId) != _claimed.end();
    }
    void claim(int touchId) {
        if (!hasClaimed(touchId)) _claimed.push_back(touchId);
    }
    void unclaim(int touchId) {
        auto it = std::find(_claimed.begin(), _claimed.end(), touchId);
        if (it != _claimed.end()) _claimed.erase(it);
    }
    void unclaimAll() { _claimed.clear(); }

private:
    EventListenerTouchOneByOne() : EventListener(Type::TOUCH_ONE_BY_ONE) {}

    bool _swallow = false;
    std::vector<int> _claimed;
};

}  // namespace engine
