/*
 * Maps the sequence's own progress onto child actions laid end to end. createWithList fixes each
 * child's start time; update walks the list from the front, starting, advancing or finishing
 * children until it meets one that is not due or not done. _actions, _starts and _state run in
 * parallel, one entry per child. Calls into a child may stop the sequence, so the state is changed
 * before calling out and checked again afterwards.
 */
#include "engine/actions/Sequence.h"

#include "engine/base/RefPtr.h"

namespace engine {

Sequence* Sequence::create(const Vector<FiniteTimeAction*>& actions) {
    return createWithList(actions.data());
}

Sequence* Sequence::createWithList(const std::vector<FiniteTimeAction*>& actions) {
    auto* s = new Sequence();
    double total = 0;
    for (FiniteTimeAction* a : actions) {
        if (!a) continue;
        s->_actions.pushBack(a);
        // Lengths of 0.1, 0 and 0.5 s give starts of 0, 0.1 and 0.1, and a total of 0.6.
        s->_starts.push_back(total);
        total += a->getDuration();
    }
    s->initWithDuration(static_cast<float>(total));
    s->_state.assign(s->_actions.size(), 0);
    s->autorelease();
    return s;
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _state.assign(_actions.size(), 0);
    _stopped = false;
}

void Sequence::stop() {
    for (size_t i = 0; i < _actions.size(); ++i) {
        if (_state[i] == 1) {
            _state[i] = 2;
            _actions.at(i)->stop();
        }
    }
    _stopped = true;
    ActionInterval::stop();
}

void Sequence::update(float t) {
    Node* target = _target;
    if (!target) return;
    double time = t >= 1.0f ? static_cast<double>(_duration) : static_cast<double>(t) * _duration;
    RefPtr<Sequence> keep(this);
    for (size_t i = 0; i < _actions.size() && !_stopped; ++i) {
        if (_state[i] == 2) continue;
        FiniteTimeAction* a = _actions.at(i);
        double start = _starts[i];
        double d = a->getDuration();
        if (time + kActionTimeEpsilon < start) break;
        if (_state[i] == 0) {
            _state[i] = 1;
            a->startWithTarget(target);
            if (_stopped) break;
        }
        if (time + kActionTimeEpsilon >= start + d) {
            a->update(1.0f);
            // If the update stopped the sequence, stop() has already marked and stopped this
            // child; the check prevents a second stop.
            if (_state[i] == 1) {
                _state[i] = 2;
                a->stop();
            }
            continue;
        }
        float local = d > 0 ? static_cast<float>((time - start) / d) : 1.0f;
        // The epsilon lets a child start slightly early, which makes the fraction negative.
        if (local < 0) local = 0;
        a->update(local);
        break;
    }
}

}  // namespace engine
