/*
 * Calls per-frame updates first and then due timers, skipping targets that are not running.
 * Unscheduling only marks entries dead; compact removes them, at once when idle or after the
 * outermost update. Callbacks may therefore schedule and unschedule freely while the loops run.
 * beginFrame goes before update in a frame, so that timers made in between do not count that
 * frame's time.
 */
#include "engine/scene/Scheduler.h"

#include <algorithm>

#include "engine/actions/ActionInterval.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/DeadEntries.h"
#include "engine/scene/Node.h"

namespace engine {

struct Scheduler::UpdateEntry {
    Node* target = nullptr;
    bool dead = false;
};

struct Scheduler::Timer {
    std::function<void(float)> fn;
    Node* target = nullptr;
    std::string key;
    double interval = 0;
    double delay = 0;
    unsigned repeatsLeft = 0;  // after the next call
    double elapsed = 0;
    bool fresh = true;  // made after this frame's time advanced
    bool delayDone = false;
    bool dead = false;
};

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

void Scheduler::scheduleUpdate(Node* target) {
    if (!target || isUpdateScheduled(target)) return;
    auto e = std::make_unique<UpdateEntry>();
    e->target = target;
    _updates.push_back(std::move(e));
}

void Scheduler::unscheduleUpdate(Node* target) {
    for (auto& e : _updates) {
        if (e->target == target && !e->dead) {
            e->dead = true;
            _needsCompact = true;
        }
    }
    if (!_updating) compact();
}

bool Scheduler::isUpdateScheduled(const Node* target) const {
    for (const auto& e : _updates) {
        if (e->target == target && !e->dead) return true;
    }
    return false;
}

void Scheduler::schedule(std::function<void(float)> fn, Node* target, float interval,
                         unsigned repeat, float delay, const std::string& key) {
    // An empty function returns before the unschedule below, so an existing timer with this key
    // stays.
    if (!fn) return;
    unschedule(key, target);
    auto t = std::make_unique<Timer>();
    t->fn = std::move(fn);
    t->target = target;
    t->key = key;
    t->interval = interval > 0 ? interval : 0;
    // A negative delay means one interval: delay -1 with interval 2 first fires after 2 seconds.
    t->delay = delay >= 0 ? delay : t->interval;
    // Counts the calls after the first, so a repeat of 2 gives three calls in all.
    t->repeatsLeft = repeat;
    _timers.push_back(std::move(t));
}

void Scheduler::unschedule(const std::string& key, const Node* target) {
    for (auto& t : _timers) {
        if (!t->dead && t->target == target && t->key == key) {
            t->dead = true;
            _needsCompact = true;
        }
    }
    if (!_updating) compact();
}

bool Scheduler::isScheduled(const std::string& key, const Node* target) const {
    for (const auto& t : _timers) {
        if (!t->dead && t->target == target && t->key == key) return true;
    }
    return false;
}

void Scheduler::unscheduleAllForTarget(const Node* target) {
    for (auto& e : _updates) {
        if (e->target == target && !e->dead) {
            e->dead = true;
            _needsCompact = true;
        }
    }
    for (auto& t : _timers) {
        if (t->target == target && !t->dead) {
            t->dead = true;
            _needsCompact = true;
        }
    }
    if (!_updating) compact();
}

void Scheduler::unscheduleAll() {
    for (auto& e : _updates) e->dead = true;
    for (auto& t : _timers) t->dead = true;
    _needsCompact = true;
    if (!_updating) compact();
}

void Scheduler::compact() {
    if (!_needsCompact) return;
    // Cleared before dropping, because destroying a timer's function may release a captured node
    // whose destructor unschedules again. A mark made then sets the flag anew and leads to another
    // pass.
    _needsCompact = false;
    dropDeadEntries(_updates, _updating);
    dropDeadEntries(_timers, _updating);
    if (_needsCompact && !_updating) compact();
}

void Scheduler::beginFrame() {
    for (auto& t : _timers) t->fresh = false;
}

void Scheduler::update(float rawDt) {
    const double dt = static_cast<double>(rawDt) * _timeScale;
    const float fdt = static_cast<float>(dt);
    bool outer = !_updating;
    _updating = true;

    // Entries appended by a callback wait for the next update. The entries are separate heap
    // objects, so e stays valid even if the vector grows.
    const size_t updateCount = _updates.size();
    for (size_t i = 0; i < updateCount; ++i) {
        UpdateEntry* e = _updates[i].get();
        if (e->dead || !e->target->isRunning()) continue;
        // A node may remove itself from its parent inside update; this reference keeps it alive
        // until the call is over.
        RefPtr<Node> keep(e->target);
        e->target->update(fdt);
    }

    const size_t timerCount = _timers.size();
    for (size_t i = 0; i < timerCount; ++i) {
        Timer* t = _timers[i].get();
        if (t->dead) continue;
        if (t->target && !t->target->isRunning()) continue;
        if (!t->fresh) t->elapsed += dt;
        t->fresh = false;
        double due = t->delayDone ? t->interval : t->delay;
        // The epsilon lets a timer fire when rounding leaves the sum a hair short of the due time,
        // which is also why the remainder below is clamped at 0.
        if (t->elapsed + kActionTimeEpsilon < due) continue;
        // Keep the remainder so a repeating timer does not drift; never catch up more than a
        // frame's worth.
        double passed = t->elapsed;
        // With interval 0.1, an elapsed 0.12 carries 0.02 over. After a long frame of 0.35 the
        // remainder 0.25 exceeds the interval and is dropped, so there is one call, which receives
        // 0.35.
        t->elapsed = std::max(0.0, t->elapsed - due);
        if (t->elapsed > due) t->elapsed = 0;
        t->delayDone = true;
        bool last = t->repeatsLeft == 0;
        if (!last && t->repeatsLeft != kRepeatForever) --t->repeatsLeft;
        RefPtr<Node> keep(t->target);
        // Marked dead before the call, so the callback sees its key as free and can schedule it
        // again.
        if (last) {
            t->dead = true;
            _needsCompact = true;
        }
        // The function object stays alive until compaction, after the loop.
        t->fn(static_cast<float>(passed));
    }

    // A nested update must leave dead entries in place, since the outer loop still holds a pointer
    // to one and indexes the same vectors.
    if (outer) {
        _updating = false;
        compact();
    }
}

}  // namespace engine
