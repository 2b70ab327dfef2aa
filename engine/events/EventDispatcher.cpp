/*
 * Keeps one list of listeners, in registration order, and delivers custom events and touches to
 * them. Custom events go out at once or wait in a queue until deliverQueuedCustomEvents() runs.
 * Each finger is tracked from began to ended or cancelled, and a listener hears the later phases
 * only if it claimed the id at began. Callbacks may add or remove listeners, so delivery works on
 * held snapshots and checks each listener again just before calling it. Removal goes through
 * unregister(), which keeps the flags, claims and node count consistent.
 */
#include "engine/events/EventDispatcher.h"

#include <algorithm>
#include <unordered_map>

#include "engine/events/EventCustom.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/EventTouch.h"
#include "engine/events/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace engine {

EventDispatcher::EventDispatcher() = default;
EventDispatcher::~EventDispatcher() = default;

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    // A registered listener is refused, so it can be in the list only once and cannot switch nodes
    // without being removed first.
    if (!listener || !node || listener->isRegistered()) return;
    listener->setAssociatedNode(node);
    listener->setRegistered(true);
    _listeners.pushBack(listener);
    // Counts listeners tied to a node, which lets touch collection skip the scene walk and node
    // removal skip its scan when there are none.
    ++_nodeListenerCount;
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener) {
    if (!listener || listener->isRegistered()) return;
    // Having no node is what marks a listener as fixed priority: it is active whatever scene runs
    // and hears touches after the scene's listeners.
    listener->setAssociatedNode(nullptr);
    listener->setRegistered(true);
    _listeners.pushBack(listener);
}

void EventDispatcher::unregister(EventListener* listener) {
    // The list may hold the last reference, so this one keeps the listener alive until the
    // function returns.
    RefPtr<EventListener> keep(listener);
    listener->setRegistered(false);
    // Must be read before the node is cleared below, or the count would never go down.
    if (listener->getAssociatedNode() && _nodeListenerCount > 0) --_nodeListenerCount;
    listener->setAssociatedNode(nullptr);
    if (listener->getType() == EventListener::Type::TOUCH_ONE_BY_ONE) {
        // Drops its claims, so a listener registered again later does not react to fingers from
        // before.
        static_cast<EventListenerTouchOneByOne*>(listener)->unclaimAll();
    }
    _listeners.eraseObject(listener);
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (!listener || !listener->isRegistered()) return;
    unregister(listener);
}

void EventDispatcher::removeEventListenersForTarget(Node* node) {
    if (!node || _nodeListenerCount == 0) return;
    for (size_t i = 0; i < _listeners.size();) {
        EventListener* l = _listeners.at(i);
        if (l->getAssociatedNode() == node) {
            // Removal shifts the next listener into slot i, so i advances only when nothing was
            // removed.
            unregister(l);
        } else {
            ++i;
        }
    }
}

void EventDispatcher::removeAllEventListeners() {
    while (!_listeners.empty()) unregister(_listeners.back());
    _nodeListenerCount = 0;
}

bool EventDispatcher::isListenerActive(const EventListener* listener) const {
    if (!listener->isRegistered() || !listener->isEnabled()) return false;
    Node* node = listener->getAssociatedNode();
    // A listener with a node hears events only while that node is running; one without a node
    // needs only to be registered and enabled.
    return !node || node->isRunning();
}

// ---- custom events ----

EventListenerCustom* EventDispatcher::addCustomEventListener(
    const std::string& eventName, std::function<void(EventCustom*)> callback) {
    EventListenerCustom* l = EventListenerCustom::create(eventName, std::move(callback));
    addEventListenerWithFixedPriority(l);
    return l;
}

void EventDispatcher::removeCustomEventListeners(const std::string& eventName) {
    for (size_t i = 0; i < _listeners.size();) {
        EventListener* l = _listeners.at(i);
        if (l->getType() == EventListener::Type::CUSTOM &&
            static_cast<EventListenerCustom*>(l)->getEventName() == eventName) {
            unregister(l);
        } else {
            ++i;
        }
    }
}

void EventDispatcher::dispatchCustomEvent(const std::string& eventName, const Value& payload) {
    // Nothing is called here. The name and payload are stored, so the caller's own may go away
    // before delivery.
    _queue.push_back(QueuedEvent{eventName, payload});
}

// Listeners run before this returns, ahead of events that are still queued.
void EventDispatcher::dispatchCustomEventNow(const std::string& eventName, const Value& payload) {
    EventCustom event(eventName, payload);
    deliverCustom(event);
}

void EventDispatcher::deliverCustom(EventCustom& event) {
    // While disabled, events are dropped rather than kept, including those taken from the queue.
    if (!_enabled) return;
    // A copy: listeners may add and remove listeners while hearing the event.
    Vector<EventListener*> listeners;
    for (EventListener* l : _listeners) {
        if (l->getType() == EventListener::Type::CUSTOM &&
            static_cast<EventListenerCustom*>(l)->getEventName() == event.getEventName()) {
            listeners.pushBack(l);
        }
    }
    for (EventListener* l : listeners) {
        // Checked at the last moment, because an earlier listener may have removed or disabled
        // this one or stopped its node. Listeners added meanwhile are not in the copy and miss
        // this event.
        if (!isListenerActive(l)) continue;
        // Keeps the node alive if the callback removes it from the scene.
        RefPtr<Node> keepNode(l->getAssociatedNode());
        static_cast<EventListenerCustom*>(l)->invoke(&event);
        if (event.isStopped()) break;
    }
}

void EventDispatcher::deliverQueuedCustomEvents() {
    // Only events present at the start are delivered. With two queued and a listener queueing a
    // third, the third waits for the next call, so listeners that keep queueing cannot loop
    // forever.
    size_t n = _queue.size();
    // The empty check matters when a listener calls resetState(), which clears the queue mid-loop.
    for (size_t i = 0; i < n && !_queue.empty(); ++i) {
        // Moved out and popped before delivery, since listeners may push to the queue or clear it.
        QueuedEvent q = std::move(_queue.front());
        _queue.pop_front();
        EventCustom event(q.name, std::move(q.payload));
        deliverCustom(event);
    }
}

// ---- touches ----

void EventDispatcher::visitForListeners(Node* node, std::vector<EventListenerTouchOneByOne*>& out) {
    // Same order as drawing: children below zero, the node, the rest.
    node->sortAllChildren();
    const auto& children = node->getChildren();
    size_t i = 0;
    for (; i < children.size(); ++i) {
        Node* c = children.at(i);
        // Sorting put negative z-orders first, so the first child at zero or above ends this part,
        // and the last loop resumes from the same i.
        if (c->getLocalZOrder() >= 0) break;
        visitForListeners(c, out);
    }
    for (EventListener* l : _listeners) {
        if (l->getAssociatedNode() == node &&
            l->getType() == EventListener::Type::TOUCH_ONE_BY_ONE) {
            out.push_back(static_cast<EventListenerTouchOneByOne*>(l));
        }
    }
    for (; i < children.size(); ++i) visitForListeners(children.at(i), out);
}

void EventDispatcher::collectTouchListeners(std::vector<EventListenerTouchOneByOne*>& out) {
    out.clear();
    Director* director = Director::getInstance();
    Scene* scene = director->getRunningScene();
    if (scene && _nodeListenerCount > 0) {
        visitForListeners(scene, out);
        // A node with children at z -1, 0 and 1 is visited as -1, node, 0, 1 and reversed to 1, 0,
        // node, -1. Two listeners on one node are reversed too, so the later registered hears
        // first.
        std::reverse(out.begin(), out.end());  // topmost first
    }
    // Fixed listeners are added after the reversal, so they come last and in registration order.
    for (EventListener* l : _listeners) {
        if (!l->getAssociatedNode() && l->getType() == EventListener::Type::TOUCH_ONE_BY_ONE) {
            out.push_back(static_cast<EventListenerTouchOneByOne*>(l));
        }
    }
}

// Updates the tracked touch first, then offers the event to listeners from the topmost down. At
// began a listener may claim the id; later phases reach only those that did.
void EventDispatcher::dispatchTouch(Phase phase, int id, const Vec2& point) {
    auto it = std::find_if(_touches.begin(), _touches.end(),
                           [id](const RefPtr<Touch>& t) { return t->getID() == id; });
    RefPtr<Touch> touch;
    if (phase == Phase::BEGAN) {
        // A second began for a finger already down is ignored.
        if (it != _touches.end()) return;
        touch = new Touch(id, point);
        touch->release();  // the RefPtr holds the only reference
        _touches.push_back(touch);
    } else {
        // Covers fingers never seen and those forgotten because they began while touches were
        // blocked.
        if (it == _touches.end()) return;
        touch = *it;
        touch->moveTo(point);
        // The local RefPtr keeps the touch alive for the callbacks below. Erasing it now means
        // isTouchDown() is already false when they run.
        if (phase == Phase::ENDED || phase == Phase::CANCELLED) _touches.erase(it);
    }
    // While blocked, no callback runs, but an ending touch still loses its claims so that its id
    // can be reused. Touches already down stay tracked and their position is kept current.
    if (!_enabled || Director::getInstance()->isInTransition()) {
        if (phase == Phase::ENDED || phase == Phase::CANCELLED) {
            for (EventListener* l : _listeners) {
                if (l->getType() == EventListener::Type::TOUCH_ONE_BY_ONE) {
                    static_cast<EventListenerTouchOneByOne*>(l)->unclaim(id);
                }
            }
        }
        if (phase == Phase::BEGAN) {
            // Nobody claims a touch that starts now; forget it so its end is not replayed.
            auto again = std::find(_touches.begin(), _touches.end(), touch);
            // Searched afresh, because the earlier iterator was taken before the push_back.
            if (again != _touches.end()) _touches.erase(again);
        }
        return;
    }

    std::vector<EventListenerTouchOneByOne*> order;
    collectTouchListeners(order);
    // Hold every listener (and its node) for the whole delivery.
    Vector<EventListener*> held;
    for (auto* l : order) {
        held.pushBack(l);
        if (phase == Phase::BEGAN) l->unclaim(id);  // a new finger with a reused id
    }

    EventTouch event(phase == Phase::BEGAN   ? EventTouch::Phase::BEGAN
                     : phase == Phase::MOVED ? EventTouch::Phase::MOVED
                     : phase == Phase::ENDED ? EventTouch::Phase::ENDED
                                             : EventTouch::Phase::CANCELLED);
    for (EventListenerTouchOneByOne* l : order) {
        if (!isListenerActive(l)) {
            // An inactive listener gets no callback but must still let go of the finger.
            if (phase == Phase::ENDED || phase == Phase::CANCELLED) l->unclaim(id);
            continue;
        }
        RefPtr<Node> keepNode(l->getAssociatedNode());
        if (phase == Phase::BEGAN) {
            // Without an onTouchBegan callback a listener never claims, so its other touch
            // callbacks never run.
            bool claimed = l->onTouchBegan ? l->onTouchBegan(touch.get(), &event) : false;
            // The callback may have removed this listener, which already dropped its claims;
            // claiming now would leave a stale id on it.
            if (claimed && l->isRegistered()) {
                l->claim(id);
                // Listeners further down never see this began, so they hold no claim and miss the
                // finger's moves and end as well.
                if (l->isSwallowTouches()) break;
            }
        } else {
            if (!l->hasClaimed(id)) continue;
            if (phase == Phase::MOVED) {
                if (l->onTouchMoved) l->onTouchMoved(touch.get(), &event);
            } else if (phase == Phase::ENDED) {
                // Given up before the callback, so the claim is gone even if that code starts
                // other touch handling or removes the listener.
                l->unclaim(id);
                if (l->onTouchEnded) l->onTouchEnded(touch.get(), &event);
            } else {
                l->unclaim(id);
                if (l->onTouchCancelled) l->onTouchCancelled(touch.get(), &event);
            }
        }
        // Stopping at began also keeps later listeners from claiming; stopping at moved hides only
        // that one move from them.
        if (event.isStopped()) break;
    }
    if (phase == Phase::ENDED || phase == Phase::CANCELLED) {
        // Listeners skipped above (stopped propagation, inactive) must not keep the id.
        for (auto* l : order) l->unclaim(id);
    }
}

void EventDispatcher::handleTouchesBegan(const std::vector<int>& ids,
                                         const std::vector<Vec2>& points) {
    // Ids and points are paired by index, and surplus entries in the longer list are ignored.
    for (size_t i = 0; i < ids.size() && i < points.size(); ++i) {
        dispatchTouch(Phase::BEGAN, ids[i], points[i]);
    }
}

void EventDispatcher::handleTouchesMoved(const std::vector<int>& ids,
                                         const std::vector<Vec2>& points) {
    for (size_t i = 0; i < ids.size() && i < points.size(); ++i) {
        dispatchTouch(Phase::MOVED, ids[i], points[i]);
    }
}

void EventDispatcher::handleTouchesEnded(const std::vector<int>& ids,
                                         const std::vector<Vec2>& points) {
    for (size_t i = 0; i < ids.size() && i < points.size(); ++i) {
        dispatchTouch(Phase::ENDED, ids[i], points[i]);
    }
}

void EventDispatcher::handleTouchesCancelled(const std::vector<int>& ids,
                                             const std::vector<Vec2>& points) {
    for (size_t i = 0; i < ids.size() && i < points.size(); ++i) {
        dispatchTouch(Phase::CANCELLED, ids[i], points[i]);
    }
}

void EventDispatcher::cancelAllTouches() {
    std::vector<int> ids;
    std::vector<Vec2> points;
    // Ids and points are copied first because each cancel erases its entry from _touches, which
    // would upset a direct loop. The last known position is sent with each cancel.
    for (const auto& t : _touches) {
        ids.push_back(t->getID());
        points.push_back(t->getLocation());
    }
    handleTouchesCancelled(ids, points);
}

bool EventDispatcher::isTouchDown(int id) const {
    return std::any_of(_touches.begin(), _touches.end(),
                       [id](const RefPtr<Touch>& t) { return t->getID() == id; });
}

// Drops everything without telling listeners: queued events are lost and touches get no cancelled
// callback. Call cancelAllTouches() first if they need one.
void EventDispatcher::resetState() {
    _queue.clear();
    _touches.clear();
    removeAllEventListeners();
    _enabled = true;
}

}  // namespace engine
