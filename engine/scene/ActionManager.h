#pragma once

#include <memory>
#include <vector>

namespace engine {

class Action;
class Node;

// Steps every running action once per frame, in the order they were started. An action of a
// node that is not running waits (its time does not advance). The first frame that sees an
// action starts its clock and adds no time; it then advances by each frame's dt. Action and
// target are kept alive while the action steps, so an action may remove or release its own node.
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

    void update(float dt);

private:
    struct Entry;
    void compact();

    std::vector<std::unique_ptr<Entry>> _entries;
    bool _needsCompact = false;
    bool _updating = false;
};

}  // namespace engine
