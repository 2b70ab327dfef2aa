#pragma once

#include "engine/events/Event.h"

namespace engine {

// The event passed with each touch callback.
class EventTouch : public Event {
public:
    EventTouch() : Event(Type::TOUCH) {}
};

}  // namespace engine
