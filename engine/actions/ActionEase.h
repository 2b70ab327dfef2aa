#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/RefPtr.h"

namespace engine {

// Runs an inner action with its progress passed through an easing curve. Every curve maps 0 to 0
// and 1 to exactly 1, so the inner action ends exactly where it would without easing. The
// curves are one table (ActionEase.cpp); the classes below name them.
class ActionEase : public ActionInterval {
public:
    enum class Curve {
        In,         // starts slowly: t^rate
        Out,        // ends slowly: t^(1/rate)
        BackOut,    // overshoots the end a little, then settles on it
        BounceOut,  // falls onto the end and bounces on it, lower each time
    };

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

    // The curve; t in 0..1.
    float ease(float t) const;

protected:
    template <typename Ease>
    static Ease* make(ActionInterval* action, Curve curve, float rate = 2) {
        auto* a = new Ease();
        if (!a->initWithAction(action, curve, rate)) {
            delete a;
            return nullptr;
        }
        a->autorelease();
        return a;
    }
    bool initWithAction(ActionInterval* action, Curve curve, float rate);

    RefPtr<ActionInterval> _inner;
    Curve _curve = Curve::In;
    float _rate = 2;
};

class EaseIn : public ActionEase {
public:
    static EaseIn* create(ActionInterval* action, float rate) {
        return make<EaseIn>(action, Curve::In, rate);
    }
};

class EaseOut : public ActionEase {
public:
    static EaseOut* create(ActionInterval* action, float rate) {
        return make<EaseOut>(action, Curve::Out, rate);
    }
};

class EaseBackOut : public ActionEase {
public:
    static EaseBackOut* create(ActionInterval* action) {
        return make<EaseBackOut>(action, Curve::BackOut);
    }
};

class EaseBounceOut : public ActionEase {
public:
    static EaseBounceOut* create(ActionInterval* action) {
        return make<EaseBounceOut>(action, Curve::BounceOut);
    }
};

}  // namespace engine
