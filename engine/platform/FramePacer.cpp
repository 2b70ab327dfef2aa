#include "engine/platform/FramePacer.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace engine {

FramePacer::FramePacer(Clock clock) : _clock(std::move(clock)) {
    if (!_clock.now) {
        _clock.now = [] {
            using C = std::chrono::steady_clock;
            return std::chrono::duration<double>(C::now().time_since_epoch()).count();
        };
    }
    if (!_clock.sleep) {
        _clock.sleep = [](double s) {
            std::this_thread::sleep_for(std::chrono::duration<double>(s));
        };
    }
    if (!_clock.yield) _clock.yield = [] { std::this_thread::yield(); };
}

double FramePacer::spinWindow() const {
    // Half as much again as the latest recent oversleep, so a sleep that wakes a little later
    // than that still ends before the deadline.
    return std::min(kMaxSpin, std::max(kMinSpin, _oversleep * 1.5 + 0.0001));
}

void FramePacer::waitForFrame() {
    if (_waited) return;
    _waited = true;
    const double start = _clock.now();
    if (!_started) {
        _started = true;
        _deadline = start;
        return;
    }
    if (start >= _deadline) {
        if (start - _deadline > _interval) _deadline = start;
        return;
    }
    double now = start;
    const double wake = _deadline - spinWindow();
    if (now < wake) {
        _clock.sleep(wake - now);
        now = _clock.now();
        // Forgotten over a few seconds of frames: one bad wake-up does not keep the spin long.
        _oversleep = std::max(std::max(0.0, now - wake), _oversleep * 0.99);
    }
    while (now < _deadline) {
        _clock.yield();
        now = _clock.now();
    }
}

void FramePacer::nextFrame(double interval) {
    waitForFrame();
    _interval = interval > 0 ? interval : _interval;
    _deadline += _interval;
    _waited = false;
}

}  // namespace engine
