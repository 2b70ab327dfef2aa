/*
 * Keeps a list of running actions, each tied to a node, and steps them in the order they were
 * added. Removal has two stages: an entry is marked dead and its action stopped, then compact()
 * drops it once no walk by update() is under way. _updating tells that such a walk is running,
 * _needsCompact that dead entries are waiting. beginFrame() has to come before update(), which
 * gives entries added between the two a first step of zero.
 */
#include "engine/scene/ActionManager.h"

#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/DeadEntries.h"
#include "engine/scene/Node.h"

namespace engine {

struct ActionManager::Entry {
    RefPtr<Action> action;
    Node* target = nullptr;  // not retained: a dying node removes its actions
    // Run after this frame's time advanced: its first step adds no time.
    bool fresh = true;
    bool dead = false;
};

// Defined here, not in the header, because destroying the unique_ptr entries needs the complete
// Entry type.
ActionManager::ActionManager() = default;
ActionManager::~ActionManager() = default;

void ActionManager::addAction(Action* action, Node* target) {
    if (!action || !target) return;
    for (const auto& e : _entries) {
        if (!e->dead && e->action.get() == action) return;  // already running
    }
    auto e = std::make_unique<Entry>();
    e->action = action;
    e->target = target;
    action->startWithTarget(target);
    _entries.push_back(std::move(e));
}

void ActionManager::removeAction(Action* action) {
    for (auto& e : _entries) {
        if (!e->dead && e->action.get() == action) {
            e->dead = true;
            _needsCompact = true;
            RefPtr<Action> keep(action);
            action->stop();
        }
    }
    if (!_updating) compact();
}

void ActionManager::removeAllActionsFromTarget(const Node* target) {
    for (size_t i = 0; i < _entries.size(); ++i) {
        Entry* e = _entries[i].get();
        if (!e->dead && e->target == target) {
            e->dead = true;
            _needsCompact = true;
            RefPtr<Action> keep(e->action);
            keep->stop();
        }
    }
    if (!_updating) compact();
}

void ActionManager::removeActionByTag(int tag, const Node* target) {
    for (size_t i = 0; i < _entries.size(); ++i) {
        Entry* e = _entries[i].get();
        if (!e->dead && e->target == target && e->action->getTag() == tag) {
            e->dead = true;
            _needsCompact = true;
            RefPtr<Action> keep(e->action);
            keep->stop();
            // Tags need not be unique: only the oldest live match is removed, the same one
            // getActionByTag() finds.
            break;
        }
    }
    if (!_updating) compact();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    for (const auto& e : _entries) {
        if (!e->dead && e->target == target && e->action->getTag() == tag) return e->action.get();
    }
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    size_t n = 0;
    for (const auto& e : _entries) {
        if (!e->dead && e->target == target) ++n;
    }
    return n;
}

void ActionManager::removeAllActions() {
    for (size_t i = 0; i < _entries.size(); ++i) {
        Entry* e = _entries[i].get();
        if (e->dead) continue;
        e->dead = true;
        RefPtr<Action> keep(e->action);
        keep->stop();
    }
    _needsCompact = true;
    if (!_updating) compact();
}

void ActionManager::compact() {
    if (!_needsCompact) return;
    // Cleared before dropping, as destroying an action may mark further entries dead and set it
    // again; the last line then makes another pass.
    _needsCompact = false;
    dropDeadEntries(_entries, _updating);
    if (_needsCompact && !_updating) compact();
}

void ActionManager::beginFrame() {
    for (auto& e : _entries) e->fresh = false;
}

void ActionManager::update(float dt) {
    bool outer = !_updating;
    _updating = true;
    // Fixed up front: an action added by a step waits for the next frame. By then beginFrame() has
    // cleared its fresh flag, so it advances by the full dt.
    const size_t count = _entries.size();
    for (size_t i = 0; i < count; ++i) {
        // The Entry lives on the heap, so e stays valid even if a step adds actions and the vector
        // reallocates.
        Entry* e = _entries[i].get();
        if (e->dead || !e->target->isRunning()) continue;
        RefPtr<Action> action(e->action);
        RefPtr<Node> target(e->target);
        float step = e->fresh ? 0.0f : dt;
        e->fresh = false;
        action->step(step);
        if (!e->dead && action->isDone()) {
            e->dead = true;
            _needsCompact = true;
            action->stop();
        }
    }
    if (outer) {
        _updating = false;
        compact();
    }
}

}  // namespace engine
