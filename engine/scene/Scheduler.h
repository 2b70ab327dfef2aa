#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Node;

// Per-frame callbacks and timers. Entries that belong to a node run only while the node is
// running; entries without a node always run. Each frame runs the update entries (in the order
// they were added) and then the timers. Entries added during a frame start on the next one;
// entries removed during a frame never run again, even later in the same frame. A timer's clock
// starts when it is scheduled, counted in frame time as for actions (see ActionManager).
class Scheduler {
public:
    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    void scheduleUpdate(Node* target);
    void unscheduleUpdate(Node* target);
    bool isUpdateScheduled(const Node* target) const;

    // repeat: how many extra times after the first (kRepeatForever: no end). delay: before the
    // first call (the interval when negative). A key already used for the target replaces it.
    static constexpr unsigned kRepeatForever = 0xffffffffu;
    void schedule(std::function<void(float)> fn, Node* target, float interval, unsigned repeat,
                  float delay, const std::string& key);
    void unschedule(const std::string& key, const Node* target);
    bool isScheduled(const std::string& key, const Node* target) const;
    // Update entry and timers of the target.
    void unscheduleAllForTarget(const Node* target);
    void unscheduleAll();

    // Time scale applied to dt (1 by default).
    void setTimeScale(float scale) { _timeScale = scale; }

    // Called at the very start of each frame, when the frame's time advances.
    void beginFrame();
    void update(float dt);

private:
    struct UpdateEntry;
    struct Timer;
    void compact();

    std::vector<std::unique_ptr<UpdateEntry>> _updates;
    std::vector<std::unique_ptr<Timer>> _timers;
    bool _updating = false;
    bool _needsCompact = false;
    float _timeScale = 1.0f;
};

}  // namespace engine
