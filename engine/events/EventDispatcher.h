#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/base/Value.h"
#include "engine/base/Vector.h"
#include "engine/math/Vec2.h"

namespace engine {

class EventCustom;
class EventListener;
class EventListenerCustom;
class EventListenerTouchOneByOne;
class Node;
class Touch;

// Delivers touches and custom events. Main thread only (other threads go through
// Director::performFunctionInMainThread). Listeners may be added or removed, and their nodes
// removed or released, from inside any callback: a listener added during a delivery hears the
// next event, one removed hears nothing more, and every object in a running callback stays
// alive until it returns.
//
// Touch order follows drawing: the listener of the node drawn on top is asked first
// (visibility plays no part). Listeners with a node hear touches only while the node is in the
// running scene; touches are ignored while a scene transition runs.
class EventDispatcher {
public:
    EventDispatcher();
    ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    // The dispatcher keeps the listener until it is removed or its node dies.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    // Not tied to a node; heard in the order added, after node listeners for touches.
    void addEventListenerWithFixedPriority(EventListener* listener);
    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(Node* node);
    void removeAllEventListeners();
    void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }

    // ---- custom events ----
    EventListenerCustom* addCustomEventListener(const std::string& eventName,
                                                std::function<void(EventCustom*)> callback);
    void removeCustomEventListeners(const std::string& eventName);
    // Queued; delivered during the next mainLoop (after actions, before drawing).
    void dispatchCustomEvent(const std::string& eventName, const Value& payload = Value());
    // Delivered before returning.
    void dispatchCustomEventNow(const std::string& eventName, const Value& payload = Value());
    // Delivers what was queued before this call; events queued by listeners wait for the next.
    void deliverQueuedCustomEvents();

    // ---- touch input (desktop host, tests) ----
    // Points in world points, origin bottom-left; ids and points pair up by index. A began for
    // an id already down is ignored, as are moves/ends of ids not down.
    void handleTouchesBegan(const std::vector<int>& ids, const std::vector<Vec2>& points);
    void handleTouchesMoved(const std::vector<int>& ids, const std::vector<Vec2>& points);
    void handleTouchesEnded(const std::vector<int>& ids, const std::vector<Vec2>& points);
    void handleTouchesCancelled(const std::vector<int>& ids, const std::vector<Vec2>& points);
    // Cancels every touch that is down (window lost focus, scene reset).
    void cancelAllTouches();
    size_t activeTouchCount() const { return _touches.size(); }
    bool isTouchDown(int id) const;

    // Drops listeners, queued events and touches (Director::reset).
    void resetState();

private:
    enum class Phase { BEGAN, MOVED, ENDED, CANCELLED };
    struct QueuedEvent {
        std::string name;
        Value payload;
    };
    void dispatchTouch(Phase phase, int id, const Vec2& point);
    void deliverTouch(Phase phase, int id, Touch* touch);
    // Listeners added or removed while an event is delivered change the list once no delivery
    // runs any more: until then the list stays as it stood, and a delivery walks it in place.
    void beginDelivery() { ++_delivering; }
    void endDelivery();
    void collectTouchListeners(std::vector<EventListenerTouchOneByOne*>& out);
    void visitForListeners(Node* node, std::vector<EventListenerTouchOneByOne*>& out);
    bool isListenerActive(const EventListener* listener) const;
    void deliverCustom(EventCustom& event);
    void unregister(EventListener* listener);

    Vector<EventListener*> _listeners;  // in registration order
    Vector<EventListener*> _added;      // added during a delivery, joining _listeners after it
    int _delivering = 0;                // deliveries running, nested in each other's callbacks
    bool _removedDuring = false;        // a listener was removed during a delivery
    // The touch listeners in the order they are asked, one list per nested touch delivery,
    // kept with their room between touches.
    std::vector<std::vector<EventListenerTouchOneByOne*>> _touchOrders;
    // Touch objects of fingers that have lifted, for the next finger to go down.
    std::vector<RefPtr<Touch>> _spareTouches;
    std::deque<QueuedEvent> _queue;
    std::vector<RefPtr<Touch>> _touches;
    bool _enabled = true;
    unsigned _nodeListenerCount = 0;
};

}  // namespace engine
