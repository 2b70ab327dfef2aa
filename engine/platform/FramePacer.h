#pragma once

#include <functional>

namespace engine {

// Puts frames on the screen on a fixed grid of deadlines, one animation interval apart, the way
// a display's refresh would. Each deadline is the previous one plus the interval (not the last
// frame's start plus the interval), so a late wake-up or a slow frame is made up by the frames
// after it instead of stretching every one that follows. A frame later than a whole interval
// has missed its slot: the grid moves to it rather than rushing a burst of frames to catch up.
//
// The wait sleeps until shortly before the deadline and spins the rest, so the frame leaves on
// time however late the system's sleep wakes; the spin window follows how late sleeps have
// woken recently and never exceeds kMaxSpin.
class FramePacer {
public:
    // Seconds on a steady clock; a sleep of about that long; a yield to other threads. Tests
    // give their own; empty members take the system's.
    struct Clock {
        std::function<double()> now;
        std::function<void(double seconds)> sleep;
        std::function<void()> yield;
    };
    static constexpr double kMinSpin = 0.0002;
    static constexpr double kMaxSpin = 0.001;

    explicit FramePacer(Clock clock = Clock());

    // Waits until the current frame is due. The first call of a frame waits; later calls in the
    // same frame return at once. The very first frame is due at once.
    void waitForFrame();
    // The current frame is done (waiting for it first if nothing did); the next is due one
    // interval after its deadline.
    void nextFrame(double interval);

    double now() const { return _clock.now(); }
    // A plain sleep on the pacer's clock, for waits that are not a frame's deadline.
    void sleep(double seconds) { _clock.sleep(seconds); }
    // When the current frame is due (meaningless before the first wait).
    double deadline() const { return _deadline; }

private:
    // How long before a deadline the sleep ends and the spin begins.
    double spinWindow() const;

    Clock _clock;
    double _deadline = 0;
    double _interval = 1.0 / 60.0;
    bool _started = false;
    bool _waited = false;
    // The latest a sleep has woken after its end, decaying slowly towards zero.
    double _oversleep = 0;
};

}  // namespace engine
