#include "engine/platform/FramePacer.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;

namespace {

constexpr double I = 1.0 / 60.0;

// Frames of 3 ms of work each, paced by a clock whose sleeps wake `oversleep` late; what each
// frame's wait spent spinning and how late it left after its deadline.
struct Paced {
    std::vector<double> spun, late;
};

Paced pace(double oversleep, int frames) {
    double t = 50.0, spinning = 0;
    FramePacer pacer({[&] { return t; }, [&](double s) { t += s + oversleep; },
                      [&] {
                          t += 0.00001;
                          spinning += 0.00001;
                      }});
    Paced run;
    for (int f = 0; f < frames; ++f) {
        t += 0.003;
        spinning = 0;
        pacer.waitForFrame();
        run.spun.push_back(spinning);
        run.late.push_back(t - pacer.deadline());
        pacer.nextFrame(I);
    }
    return run;
}

}  // namespace

// The sleep ends early enough that frames leave on their deadline when sleeps wake a little
// late; the spin is only the last moment and never longer than kMaxSpin, even when a sleep wakes
// far later than that; and then every frame is equally late, the grid does not drift.
TEST(FramePacerTest, SpinsOnlyTheLastMomentAndKeepsTheGrid) {
    struct Case {
        double oversleep;
        double lateAfterWarmUp;
    };
    for (const Case& c :
         {Case{0.0, 0.0}, Case{0.0003, 0.0}, Case{0.004, 0.004 - FramePacer::kMaxSpin}}) {
        SCOPED_TRACE(c.oversleep);
        const Paced run = pace(c.oversleep, 120);
        for (size_t f = 1; f < run.spun.size(); ++f) {
            EXPECT_LE(run.spun[f], FramePacer::kMaxSpin + 0.00002) << "frame " << f;
        }
        // The spin window learns from the first late wake-ups.
        for (size_t f = 5; f < run.late.size(); ++f) {
            EXPECT_NEAR(run.late[f], c.lateAfterWarmUp, 0.00002) << "frame " << f;
        }
    }
}

// Called again in the same frame (the renderer waited, then the loop), the wait is not repeated.
TEST(FramePacerTest, WaitsOncePerFrame) {
    double t = 0;
    int sleeps = 0;
    FramePacer pacer({[&] { return t; },
                      [&](double s) {
                          t += s;
                          ++sleeps;
                      },
                      [&] { t += 0.00001; }});
    pacer.waitForFrame();  // the first frame is due at once
    EXPECT_EQ(sleeps, 0);
    pacer.nextFrame(I);
    pacer.waitForFrame();
    EXPECT_EQ(sleeps, 1);
    const double shown = t;
    pacer.waitForFrame();
    pacer.nextFrame(I);
    EXPECT_EQ(sleeps, 1);
    EXPECT_EQ(t, shown);
}
