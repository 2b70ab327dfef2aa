/*
 * Drives an inner interval action with bent progress. initWithAction copies the inner action's
 * duration, so both span the same time, and update turns outer progress into inner progress
 * through the curve that _curve picks from a table. The inner action is moved by update alone; its
 * step is not called here.
 */
#include "engine/actions/ActionEase.h"

#include <cmath>

namespace engine {

namespace {

float easeIn(float t, float rate) {
    return std::pow(t, rate);
}

float easeOut(float t, float rate) {
    // 1 / rate has no value at rate 0, so the curve jumps straight to the end.
    return rate == 0 ? 1.0f : std::pow(t, 1.0f / rate);
}

float backOut(float t, float) {
    const float overshoot = 1.70158f;
    t -= 1;
    // Peaks near 1.1 at about t = 0.58, so the inner action receives progress above 1 before it
    // settles.
    return t * t * ((overshoot + 1) * t + overshoot) + 1;
}

// Four arcs of one parabola, each lower than the last, meeting the end at 1/2.75, 2/2.75,
// 2.5/2.75 and 1.
float bounceOut(float t, float) {
    if (t < 1 / 2.75f) return 7.5625f * t * t;
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

// In the order of ActionEase::Curve.
float (*const kCurves[])(float, float) = {easeIn, easeOut, backOut, bounceOut};

}  // namespace

bool ActionEase::initWithAction(ActionInterval* action, Curve curve, float rate) {
    if (!action) return false;
    initWithDuration(action->getDuration());
    _inner = action;
    _curve = curve;
    _rate = rate;
    return true;
}

float ActionEase::ease(float t) const {
    return kCurves[static_cast<int>(_curve)](t, _rate);
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _inner->startWithTarget(target);
}

void ActionEase::stop() {
    if (_inner->getTarget()) _inner->stop();
    ActionInterval::stop();
}

void ActionEase::update(float t) {
    // The ends bypass the curve, so its rounding cannot leave the inner action short of exactly 1.
    if (t >= 1.0f) {
        _inner->update(1.0f);
    } else if (t <= 0.0f) {
        _inner->update(0.0f);
    } else {
        _inner->update(ease(t));
    }
}

}  // namespace engine
