#pragma once

#include "engine/events/Event.h"

namespace engine {

// The event passed with each touch callback.
class EventTouch : public Event {
public:
    enum class Phase { BEGAN, MOVED, ENDED, CANCELLED };
    explicit EventTouch(Phase phase) : Event(Type::TOUCH), _phase(phase) {}
    Phase getPhase() const { return _phase; }

private:
    Phase _phase;
};

}  // namespace engine
