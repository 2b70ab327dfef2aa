/*
 * Routes touches and named events to registered listeners. Touches go out as soon as they are fed
 * in, while custom events either run at once or wait in a queue for deliverQueuedCustomEvents().
 * Both paths run between beginDelivery() and endDelivery(), during which the listener list keeps
 * its size: additions wait in a second list, removals only mark the listener, and the outermost
 * endDelivery() settles both. A touch listener that accepts a touch's start claims its id, and
 * only that claim brings it the touch's later moves and its end or cancellation.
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
    if (!listener || !node || listener->isRegistered()) return;
    listener->setAssociatedNode(node);
    listener->setRegistered(true);
    (_delivering ? _added : _listeners).pushBack(listener);
    // Counts registered node listeners, including those waiting in _added, so that touch
    // collection and removal by node can skip their walks when there are none.
    ++_nodeListenerCount;
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener) {
    if (!listener || listener->isRegistered()) return;
    listener->setAssociatedNode(nullptr);
    listener->setRegistered(true);
    (_delivering ? _added : _listeners).pushBack(listener);
}

void EventDispatcher::endDelivery() {
    // When a callback dispatches again the depth goes 1, 2, 1, 0; only the drop to 0 may change
    // the list, since outer loops are still iterating over it.
    if (--_delivering > 0) return;
    if (_removedDuring) {
        _removedDuring = false;
        // Removed ones go; so do those removed and added again, which join at the end below.
        for (size_t i = _listeners.size(); i-- > 0;) {
            EventListener* l = _listeners.at(i);
            if (!l->isRegistered() || _added.contains(l)) _listeners.erase(i);
        }
    }
    for (EventListener* l : _added) {
        if (l->isRegistered()) _listeners.pushBack(l);
    }
    _added.clear();
}

// Outside a delivery the listener leaves the list at once; within one it is only marked, and
// isListenerActive() then keeps it from further calls.
void EventDispatcher::unregister(EventListener* listener) {
    RefPtr<EventListener> keep(listener);
    listener->setRegistered(false);
    // Must run before the node is cleared below, as the node is what tells a counted listener from
    // a fixed one.
    if (listener->getAssociatedNode() && _nodeListenerCount > 0) --_nodeListenerCount;
    listener->setAssociatedNode(nullptr);
    if (listener->getType() == EventListener::Type::TOUCH_ONE_BY_ONE) {
        // Claims would otherwise outlive the registration and give a listener that is added again
        // the moves of a finger it never accepted.
        static_cast<EventListenerTouchOneByOne*>(listener)->unclaimAll();
    }
    if (_delivering) {
        _removedDuring = true;  // it stays in the list, unregistered, until the delivery ends
    } else {
        _listeners.eraseObject(listener);
    }
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (!listener || !listener->isRegistered()) return;
    unregister(listener);
}

void EventDispatcher::removeEventListenersForTarget(Node* node) {
    if (!node || _nodeListenerCount == 0) return;
    for (Vector<EventListener*>* list : {&_listeners, &_added}) {
        // Backwards, because outside a delivery unregister() erases entry i and shifts only those
        // after it, which have been checked already.
        for (size_t i = list->size(); i-- > 0;) {
            EventListener* l = list->at(i);
            if (l->isRegistered() && l->getAssociatedNode() == node) unregister(l);
        }
    }
}

void EventDispatcher::removeAllEventListeners() {
    // Inside a delivery unregister() erases nothing, so looping until the list is empty would
    // never finish; marking is enough until endDelivery().
    if (_delivering) {
        for (EventListener* l : _listeners) {
            if (l->isRegistered()) unregister(l);
        }
        for (EventListener* l : _added) {
            if (l->isRegistered()) unregister(l);
        }
    } else {
        while (!_listeners.empty()) unregister(_listeners.back());
    }
    _nodeListenerCount = 0;
}

bool EventDispatcher::isListenerActive(const EventListener* listener) const {
    if (!listener->isRegistered() || !listener->isEnabled()) return false;
    Node* node = listener->getAssociatedNode();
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
    for (Vector<EventListener*>* list : {&_listeners, &_added}) {
        for (size_t i = list->size(); i-- > 0;) {
            EventListener* l = list->at(i);
            if (l->isRegistered() && l->getType() == EventListener::Type::CUSTOM &&
                static_cast<EventListenerCustom*>(l)->getEventName() == eventName) {
                unregister(l);
            }
        }
    }
}

void EventDispatcher::dispatchCustomEvent(const std::string& eventName, const Value& payload) {
    _queue.push_back(QueuedEvent{eventName, payload});
}

void EventDispatcher::dispatchCustomEventNow(const std::string& eventName, const Value& payload) {
    EventCustom event(eventName, payload);
    deliverCustom(event);
}

void EventDispatcher::deliverCustom(EventCustom& event) {
    // While disabled the event is lost, not postponed: a queued one has already left the queue by
    // now.
    if (!_enabled) return;
    beginDelivery();
    // Listeners are called in the order they joined the list; ones added by a callback sit in
    // _added and miss this event.
    for (EventListener* l : _listeners) {
        if (l->getType() != EventListener::Type::CUSTOM || !isListenerActive(l) ||
            static_cast<EventListenerCustom*>(l)->getEventName() != event.getEventName()) {
            continue;
        }
        // Keeps the node alive through the callback, which may remove it from its scene.
        RefPtr<Node> keepNode(l->getAssociatedNode());
        static_cast<EventListenerCustom*>(l)->invoke(&event);
        if (event.isStopped()) break;
    }
    endDelivery();
}

void EventDispatcher::deliverQueuedCustomEvents() {
    // The count is taken first, so events queued by listeners wait for the next call: with 2
    // queued and the first one's listener adding another, this call delivers 2 and leaves 1. The
    // empty check covers a listener that calls resetState().
    size_t n = _queue.size();
    for (size_t i = 0; i < n && !_queue.empty(); ++i) {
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
        // Children are sorted by z, so the first one at zero or above ends the part behind the
        // node. With children at -1, 0 and 2 the order is child -1, node, child 0, child 2, which
        // collectTouchListeners() then reverses.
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
        std::reverse(out.begin(), out.end());  // topmost first
    }
    // Fixed listeners are appended after the reversal, so they follow the node listeners and keep
    // the order they were added in.
    for (EventListener* l : _listeners) {
        if (!l->getAssociatedNode() && l->getType() == EventListener::Type::TOUCH_ONE_BY_ONE) {
            out.push_back(static_cast<EventListenerTouchOneByOne*>(l));
        }
    }
}

void EventDispatcher::dispatchTouch(Phase phase, int id, const Vec2& point) {
    auto it = std::find_if(_touches.begin(), _touches.end(),
                           [id](const RefPtr<Touch>& t) { return t->getID() == id; });
    RefPtr<Touch> touch;
    if (phase == Phase::BEGAN) {
        if (it != _touches.end()) return;
        if (!_spareTouches.empty()) {
            touch = std::move(_spareTouches.back());
            _spareTouches.pop_back();
            touch->restart(id, point);
        } else {
            touch = new Touch(id, point);
            touch->release();  // the RefPtr holds the only reference
        }
        _touches.push_back(touch);
    } else {
        if (it == _touches.end()) return;
        touch = *it;
        touch->moveTo(point);
        // Erased before delivery, so isTouchDown(id) is already false inside the end callbacks;
        // touch holds its own reference and outlives the entry.
        if (phase == Phase::ENDED || phase == Phase::CANCELLED) _touches.erase(it);
    }
    // A screen that has asked for the next one takes no new finger: two fingers landing in one
    // frame would press two of its buttons, each acting as if it alone had been pressed
    // (Continue and New game at once played level 1 with the progress wiped). Fingers already
    // down still move and lift as before.
    const Director* director = Director::getInstance();
    const bool leaving = phase == Phase::BEGAN && director->isSceneChangePending();
    if (!_enabled || director->isInTransition() || leaving) {
        // No touch callback runs on this path, yet an end still drops the claims on the id; a move
        // only updates the Touch's position.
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
            if (again != _touches.end()) _touches.erase(again);
        }
    } else {
        beginDelivery();
        deliverTouch(phase, id, touch.get());
        endDelivery();
    }
    // A lifted finger's object is kept for the next one, unless a listener still holds it.
    if (!isTouchDown(id) && touch->getReferenceCount() == 1) {
        _spareTouches.push_back(std::move(touch));
    }
}

void EventDispatcher::deliverTouch(Phase phase, int id, Touch* touch) {
    // Deliveries nest when a callback feeds a touch in; each depth has a list of its own.
    const size_t depth = static_cast<size_t>(_delivering - 1);
    // The outermost delivery has _delivering at 1 and uses list 0; a touch fed in by a custom
    // event's callback finds 2 and uses list 1, so a list still being walked further out is not
    // overwritten.
    if (_touchOrders.size() <= depth) _touchOrders.resize(depth + 1);
    std::vector<EventListenerTouchOneByOne*>& order = _touchOrders[depth];
    // The list holds every listener (unregistered ones stay until the delivery ends).
    collectTouchListeners(order);
    if (phase == Phase::BEGAN) {
        for (auto* l : order) l->unclaim(id);  // a new finger with a reused id
    }

    EventTouch event;
    for (EventListenerTouchOneByOne* l : order) {
        // Checked anew for each listener, since an earlier callback may have removed or disabled
        // this one or taken its node out of the scene.
        if (!isListenerActive(l)) {
            if (phase == Phase::ENDED || phase == Phase::CANCELLED) l->unclaim(id);
            continue;
        }
        RefPtr<Node> keepNode(l->getAssociatedNode());
        if (phase == Phase::BEGAN) {
            bool claimed = l->onTouchBegan ? l->onTouchBegan(touch, &event) : false;
            // A listener that removed itself in the callback has had its claims cleared, and
            // claiming here would leave one behind.
            if (claimed && l->isRegistered()) {
                l->claim(id);
                // Listeners further down never see this start, so they hold no claim and get no
                // later phase either.
                if (l->isSwallowTouches()) break;
            }
        } else {
            if (!l->hasClaimed(id)) continue;
            if (phase == Phase::MOVED) {
                if (l->onTouchMoved) l->onTouchMoved(touch, &event);
            } else if (phase == Phase::ENDED) {
                l->unclaim(id);
                if (l->onTouchEnded) l->onTouchEnded(touch, &event);
            } else {
                l->unclaim(id);
                if (l->onTouchCancelled) l->onTouchCancelled(touch, &event);
            }
        }
        if (event.isStopped()) break;
    }
    if (phase == Phase::ENDED || phase == Phase::CANCELLED) {
        // Listeners skipped above (stopped propagation, inactive) must not keep the id. A
        // nested delivery may have grown the lists of lists: this one is looked up again.
        for (auto* l : _touchOrders[depth]) l->unclaim(id);
    }
}

void EventDispatcher::handleTouchesBegan(const std::vector<int>& ids,
                                         const std::vector<Vec2>& points) {
    // Paired by position; when the lengths differ the surplus is ignored, so 3 ids with 2 points
    // start 2 touches.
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
    // Copied first, because each cancelled touch is erased from _touches while the ids are being
    // worked through. Each is cancelled at its last known place.
    std::vector<int> ids;
    std::vector<Vec2> points;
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

// Forgets touches and queued events without telling the listeners; cancelAllTouches() is the call
// that lets them see a cancellation.
void EventDispatcher::resetState() {
    _queue.clear();
    _touches.clear();
    _spareTouches.clear();
    removeAllEventListeners();
    _enabled = true;
}

}  // namespace engine
