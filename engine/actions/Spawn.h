/*
 * Declares a parallel group of actions; the create overloads meet in createWithList, which drops
 * nulls and finds the duration.
 */
#pragma once

#include <type_traits>
#include <vector>

#include "engine/actions/ActionInterval.h"
#include "engine/base/Vector.h"

namespace engine {

// Runs actions together; lasts as long as the longest. Null arguments are skipped.
class Spawn : public ActionInterval {
public:
    // Takes part in overload resolution only if every argument converts to FiniteTimeAction*,
    // which nullptr does.
    template <typename... Args,
              typename = std::enable_if_t<(std::is_convertible_v<Args, FiniteTimeAction*> && ...)>>
    static Spawn* create(Args... actions) {
        return createWithList({static_cast<FiniteTimeAction*>(actions)...});
    }
    static Spawn* create(const Vector<FiniteTimeAction*>& actions);
    static Spawn* createWithList(const std::vector<FiniteTimeAction*>& actions);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    Vector<FiniteTimeAction*> _actions;
    // One flag per entry of _actions, cleared at each start.
    std::vector<unsigned char> _finished;
    bool _stopped = false;
};

}  // namespace engine
