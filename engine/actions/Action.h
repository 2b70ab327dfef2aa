#pragma once

#include "engine/base/Ref.h"

namespace engine {

class Node;

// Something that changes a node over time. Run it with Node::runAction; the node's
// ActionManager steps it once per frame while the node is running. An action object runs on
// one node at a time; create a new one to run the same effect elsewhere.
class Action : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    // Called when the action starts (again, for repeats). Resets its progress.
    virtual void startWithTarget(Node* target);
    // Called when the action ends or is removed; it no longer touches the target after this.
    virtual void stop();
    virtual bool isDone() const;
    // Advances by dt seconds.
    virtual void step(float dt);
    // Applies progress t (0 at the start, 1 at the end; easings may overshoot).
    virtual void update(float t);

    Node* getTarget() const { return _target; }
    void setTag(int tag) { _tag = tag; }
    int getTag() const { return _tag; }

protected:
    Action() = default;

    Node* _target = nullptr;  // not retained: the action manager keeps both alive while stepping
    int _tag = INVALID_TAG;
};

}  // namespace engine
