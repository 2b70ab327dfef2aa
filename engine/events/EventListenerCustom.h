/*
 * Pairs one event name with one callback; the name is fixed at creation, since nothing here
 * changes it afterwards.
 */
#pragma once

#include <functional>
#include <string>

#include "engine/events/EventListener.h"

namespace engine {

class EventCustom;

// Hears custom events of one name.
class EventListenerCustom : public EventListener {
public:
    static EventListenerCustom* create(const std::string& eventName,
                                       std::function<void(EventCustom*)> callback);

    const std::string& getEventName() const { return _eventName; }
    // A listener created with an empty callback ignores the event, where calling an empty
    // std::function would throw.
    void invoke(EventCustom* event) {
        if (_callback) _callback(event);
    }

private:
    EventListenerCustom() : EventListener(Type::CUSTOM) {}

    std::string _eventName;
    std::function<void(EventCustom*)> _callback;
};

}  // namespace engine
