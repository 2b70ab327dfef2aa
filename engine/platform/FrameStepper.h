#pragma once

#include <array>

namespace engine {

// Turns the real time between shown frames into whole steps of the game, one animation interval
// each. The game moves things by the step, not by the second, so this is what keeps its speed
// the same on every screen: a 144 Hz display gets frames with no step, a 30 Hz one frames with
// two, and over any stretch of time the game takes as many steps as fit in it.
//
// A frame's callback runs a little early or late of its slot, and a display is rarely exactly
// 60 Hz, so now and then the time not yet stepped sits right at the edge where a step falls
// due; taken as it comes, the jitter would then make frames of no step and two steps in turn,
// a visible hitch. Smoothing takes the mean of the last frames' times instead (the sum over a
// run is the same, so no time is lost), and the time in hand starts a quarter step away from
// that edge, which holds whole-number rates (30, 60, 120 Hz) off it for good.
//
// After a stall (a dragged window, a long frame) at most kMaxSteps run for it and the rest of
// the lost time is dropped: the game slows for a moment rather than leaping ahead.
class FrameStepper {
public:
    static constexpr int kMaxSteps = 4;
    static constexpr int kSmoothing = 8;

    // The steps due for a frame at `now` (seconds, steady clock), smoothed or as the clock says.
    // The first frame after construction or restart() takes one step.
    int stepsFor(double now, double interval, bool smooth);
    // Seconds from `now` until the next step falls due (unsmoothed).
    double untilNextStep(double now, double interval) const;
    // Starts over: the next frame takes one step, whatever time went by (the game was away).
    void restart() { _started = false; }

private:
    bool _started = false;
    double _last = 0;
    double _pending = 0;  // real time not yet turned into steps
    std::array<double, kSmoothing> _recent{};
    int _recentCount = 0;
    int _recentNext = 0;
};

}  // namespace engine
