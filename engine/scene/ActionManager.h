#pragma once

#include <memory>
#include <vector>

namespace engine {

class Action;
class Node;

// Steps every running action once per frame, in the order they were started. An action of a
// node that is not running waits (its time does not advance). An action's clock starts when it
// is run: one run between frames (in init, a touch, an event) advances by the whole dt of the
// next frame; one run during a frame before the actions are stepped (an update, a timer) adds
// nothing that frame. So DelayTime(0.1) run from init fires on the 6th frame of 1/60 s, the frame
// whose update sees 0.1 s in total. Action and target are kept alive while the action steps, so
// an action may remove or release its own node.
class ActionManager {
public:
    ActionManager();
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    void addAction(Action* action, Node* target);
    void removeAction(Action* action);
    void removeAllActionsFromTarget(const Node* target);
    void removeActionByTag(int tag, const Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    void removeAllActions();

    // Called at the very start of each frame, when the frame's time advances.
    void beginFrame();
    void update(float dt);

private:
    struct Entry;
    void compact();

    std::vector<std::unique_ptr<Entry>> _entries;
    bool _needsCompact = false;
    bool _updating = false;
};

}  // namespace engine
