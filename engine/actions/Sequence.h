#pragma once

#include <type_traits>
#include <vector>

#include "engine/actions/ActionInterval.h"
#include "engine/base/Vector.h"

namespace engine {

// Runs actions one after the other. An action whose start time has been reached runs on that
// same frame, so instant actions after a delay fire on the first frame at which the delay has
// elapsed. Null arguments are skipped (the list may end with nullptr).
//     Sequence::create(DelayTime::create(0.1f), CallFunc::create([] { ... }), nullptr)
class Sequence : public ActionInterval {
public:
    template <typename... Args,
              typename = std::enable_if_t<(std::is_convertible_v<Args, FiniteTimeAction*> && ...)>>
    static Sequence* create(Args... actions) {
        return createWithList({static_cast<FiniteTimeAction*>(actions)...});
    }
    static Sequence* create(const Vector<FiniteTimeAction*>& actions);
    static Sequence* createWithList(const std::vector<FiniteTimeAction*>& actions);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    Vector<FiniteTimeAction*> _actions;
    std::vector<double> _starts;
    std::vector<unsigned char> _state;  // 0 waiting, 1 running, 2 finished
    bool _stopped = false;
};

}  // namespace engine
