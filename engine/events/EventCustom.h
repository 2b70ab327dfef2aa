#pragma once

#include <string>

#include "engine/base/Value.h"
#include "engine/events/Event.h"

namespace engine {

// A named event with a Value payload.
class EventCustom : public Event {
public:
    EventCustom(const std::string& name, Value payload = Value())
        : Event(Type::CUSTOM), _name(name), _payload(std::move(payload)) {}

    const std::string& getEventName() const { return _name; }
    // Valid for the duration of the listener call.
    Value* getUserData() { return &_payload; }

private:
    std::string _name;
    Value _payload;
};

}  // namespace engine
