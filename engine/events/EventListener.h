#pragma once

#include "engine/base/Ref.h"

namespace engine {

class Node;

// Base of every listener. A listener tied to a node (scene-graph priority) hears events only
// while that node is running; one without a node always hears them.
class EventListener : public Ref {
public:
    enum class Type { TOUCH_ONE_BY_ONE, CUSTOM };

    Type getType() const { return _type; }
    void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }
    Node* getAssociatedNode() const { return _node; }
    bool isRegistered() const { return _registered; }

    // The dispatcher's bookkeeping.
    void setAssociatedNode(Node* node) { _node = node; }
    void setRegistered(bool registered) { _registered = registered; }

protected:
    explicit EventListener(Type type) : _type(type) {}

private:
    Type _type;
    bool _enabled = true;
    bool _registered = false;
    Node* _node = nullptr;  // not retained; the node unregisters its listeners when it dies
};

}  // namespace engine
