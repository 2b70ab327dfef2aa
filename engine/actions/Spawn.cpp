/*
 * Runs its children side by side on one clock, as long as the longest child. Starting the spawn
 * starts the children in list order; each update turns the shared progress into seconds and then
 * into each child's own fraction. _finished has one entry per child and makes sure a child that
 * has ended is neither updated nor stopped again.
 */
#include "engine/actions/Spawn.h"

#include "engine/base/RefPtr.h"

namespace engine {

Spawn* Spawn::create(const Vector<FiniteTimeAction*>& actions) {
    return createWithList(actions.data());
}

Spawn* Spawn::createWithList(const std::vector<FiniteTimeAction*>& actions) {
    auto* s = new Spawn();
    float longest = 0;
    for (FiniteTimeAction* a : actions) {
        if (!a) continue;
        s->_actions.pushBack(a);
        if (a->getDuration() > longest) longest = a->getDuration();
    }
    s->initWithDuration(longest);
    s->_finished.assign(s->_actions.size(), 0);
    s->autorelease();
    return s;
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _finished.assign(_actions.size(), 0);
    _stopped = false;
    for (FiniteTimeAction* a : _actions) {
        a->startWithTarget(target);
        // Starting a child may stop the spawn. stop() has then marked the whole list finished, so
        // a child started after that would not be stopped.
        if (_stopped) return;
    }
}

void Spawn::stop() {
    for (size_t i = 0; i < _actions.size(); ++i) {
        if (!_finished[i]) {
            _finished[i] = 1;
            _actions.at(i)->stop();
        }
    }
    _stopped = true;
    ActionInterval::stop();
}

void Spawn::update(float t) {
    if (!_target) return;
    double time = t >= 1.0f ? static_cast<double>(_duration) : static_cast<double>(t) * _duration;
    RefPtr<Spawn> keep(this);
    for (size_t i = 0; i < _actions.size() && !_stopped; ++i) {
        if (_finished[i]) continue;
        FiniteTimeAction* a = _actions.at(i);
        double d = a->getDuration();
        if (time + kActionTimeEpsilon >= d) {
            a->update(1.0f);
            // The update may have led to stop(), which has then stopped this child already.
            if (!_finished[i]) {
                _finished[i] = 1;
                a->stop();
            }
        } else {
            // In a spawn of 2 s, t = 0.125 is 0.25 s, so a child of 0.5 s gets 0.5. Zero-length
            // children take the branch above, which keeps d above zero here.
            a->update(static_cast<float>(time / d));
        }
    }
}

}  // namespace engine
