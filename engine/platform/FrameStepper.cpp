#include "engine/platform/FrameStepper.h"

#include <algorithm>
#include <cmath>

namespace engine {

double FrameStepper::untilNextStep(double now, double interval) const {
    if (!_started) return 0;
    return std::max(0.0, interval - _pending - std::max(0.0, now - _last));
}

int FrameStepper::stepsFor(double now, double interval, bool smooth) {
    if (!_started) {
        _started = true;
        _last = now;
        _pending = interval * 0.25;
        _recentCount = 0;
        _recentNext = 0;
        return 1;
    }
    // Time past the cap is dropped before smoothing, or a stall would come back spread over
    // the frames after it.
    double elapsed = std::clamp(now - _last, 0.0, kMaxSteps * interval);
    _last = now;
    if (smooth) {
        _recent[_recentNext] = elapsed;
        _recentNext = (_recentNext + 1) % kSmoothing;
        _recentCount = std::min(_recentCount + 1, kSmoothing);
        double sum = 0;
        for (int i = 0; i < _recentCount; ++i) sum += _recent[i];
        elapsed = sum / _recentCount;
    }
    _pending += elapsed;
    // A hair under a whole step is a whole step: sums of intervals are not exact in binary.
    const int due = static_cast<int>(std::floor(_pending / interval + 1e-6));
    _pending = std::max(0.0, _pending - due * interval);
    return std::min(due, kMaxSteps);
}

}  // namespace engine
