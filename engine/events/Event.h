#pragma once

namespace engine {

// Passed to listeners. stopPropagation() keeps the event from the listeners after this one.
class Event {
public:
    enum class Type { TOUCH, CUSTOM };

    explicit Event(Type type) : _type(type) {}
    virtual ~Event() = default;

    Type getType() const { return _type; }
    void stopPropagation() { _stopped = true; }
    bool isStopped() const { return _stopped; }

private:
    Type _type;
    bool _stopped = false;
};

}  // namespace engine
