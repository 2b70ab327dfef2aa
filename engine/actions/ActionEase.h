#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/RefPtr.h"

namespace engine {

// Runs an inner action with its progress passed through an easing curve. Every curve maps 0 to 0
// and 1 to exactly 1, so the inner action ends exactly where it would without easing.
class ActionEase : public ActionInterval {
public:
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    ActionInterval* getInnerAction() const { return _inner.get(); }

    // The curve; t in 0..1.
    virtual float ease(float t) const = 0;

protected:
    bool initWithAction(ActionInterval* action);

    RefPtr<ActionInterval> _inner;
};

}  // namespace engine
