// The game's speed on screens of every rate: frames shown at the display's rate run as many
// steps of the game as real time asks for, on a fake clock.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/backends/headless/NullGLView.h"
#include "engine/base/RefPtr.h"
#include "engine/platform/Application.h"
#include "engine/platform/FrameStepper.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "tests/support/TestHarness.h"

using namespace engine;

namespace {

constexpr double I = 1.0 / 60.0;

// Counts the game's steps (scheduled updates) and lets a test put work into a step.
class SteppedApp : public Application {
public:
    int steps = 0;
    std::function<void(int step)> onStep;

    bool applicationDidFinishLaunching() override {
        Director::getInstance()->runWithScene(Scene::create());
        Director::getInstance()->getRunningScene()->schedule(
            [this](float) {
                ++steps;
                if (onStep) onStep(steps);
            },
            "count");
        return true;
    }
    void applicationDidEnterBackground() override { Director::getInstance()->stopAnimation(); }
    void applicationWillEnterForeground() override { Director::getInstance()->startAnimation(); }
};

struct FakeTime {
    double t = 100.0;
    int sleeps = 0;
    FramePacer::Clock clock() {
        return {[this] { return t; },
                [this](double s) {
                    ++sleeps;
                    t += s + 0.0001;  // sleeps wake a little late
                },
                [this] { t += 0.00001; }};
    }
};

// Up to `amplitude` early or late, the same sequence on every run: when a frame's callback
// actually runs.
double jitter(int frame, double amplitude) {
    const double x = std::sin(frame * 12.9898) * 43758.5453;
    return amplitude * (2 * (x - std::floor(x)) - 1);
}

// A display whose presents wait for its next refresh.
class VsyncRenderer : public NullRenderer {
public:
    VsyncRenderer(FakeTime& time, double hz) : _time(time), _hz(hz) {}
    int presents = 0;
    double slowPresentAt = -1;  // the first present after this moment also stalls
    void endFrame() override {
        NullRenderer::endFrame();
        ++presents;
        if (slowPresentAt >= 0 && _time.t >= slowPresentAt) {
            slowPresentAt = -1;
            _time.t += 0.3;
        }
        _time.t = (std::floor(_time.t * _hz + 1e-9) + 1) / _hz;
    }
    bool presentWaitsForDisplay() const override { return true; }

private:
    FakeTime& _time;
    double _hz;
};

class VsyncView : public GLView {
public:
    VsyncView(FakeTime& time, double hz) : renderer(time, hz) { autorelease(); }
    VsyncRenderer renderer;
    Size getFrameSize() const override { return Size(640, 360); }
    Renderer* getRenderer() override { return &renderer; }
    bool isOpenGLReady() const override { return true; }
    void pollEvents() override {}
    bool windowShouldClose() const override { return false; }
    void swapBuffers() override {}
    void end() override {}
};

class FrameSteppingTest : public ::testing::Test {
protected:
    void SetUp() override {
        harness_ = std::make_unique<ghtest::Harness>();
        Director::getInstance()->setOpenGLView(nullptr);
    }
    void TearDown() override {
        Application::setViewFactory(nullptr);
        harness_.reset();
    }
    // A browser's animation frames at `hz`: the steps and draws of each frame. Before each
    // frame `before` may do something to the game and say how much later than its slot the
    // frame comes (and every frame after it).
    struct Frames {
        std::vector<int> steps, draws;
        int total = 0;
    };
    using Before = std::function<double(int frame, Application& app)>;
    Frames browserFrames(double hz, int frames, double jitterAmplitude = 0.0004,
                         const Before& before = nullptr) {
        auto* view = NullGLView::create(Size(640, 360));
        Application::setViewFactory([view](const std::string&) -> GLView* { return view; });
        FakeTime time;
        SteppedApp app;
        Application::RunOptions o;
        o.clock = time.clock();
        EXPECT_TRUE(app.begin(o));
        const double start = time.t;
        Frames out;
        double late = 0;
        for (int f = 0; f < frames; ++f) {
            if (before) late += before(f, app);
            time.t = start + f / hz + jitter(f, jitterAmplitude) + late;
            const int stepsBefore = app.steps;
            const int drawsBefore = view->getNullRenderer()->framesDrawn();
            EXPECT_TRUE(app.step());
            out.steps.push_back(app.steps - stepsBefore);
            out.draws.push_back(view->getNullRenderer()->framesDrawn() - drawsBefore);
        }
        out.total = app.steps;
        EXPECT_EQ(time.sleeps, 0) << "a browser's frame must never sleep";
        app.finish();
        return out;
    }
    std::unique_ptr<ghtest::Harness> harness_;
};

}  // namespace

// Ten seconds of animation frames at each rate take ten seconds of steps, and a frame draws
// once when it steps and not at all when it does not. Where the rate is a whole multiple or half
// of the step's, every frame takes the same steps, jitter or not: no frame without a step
// followed by one with two.
TEST_F(FrameSteppingTest, AnimationFramesAtAnyRateStepTheGameByRealTime) {
    struct Case {
        double hz;
        std::vector<int> pattern;  // steps of each frame after the first, repeating; empty: any
    };
    for (const Case& c : {Case{30, {2}}, Case{60, {1}}, Case{90, {}}, Case{120, {1, 0}},
                          Case{144, {}}, Case{38, {}}}) {
        SCOPED_TRACE(c.hz);
        const int frames = static_cast<int>(c.hz * 10);
        const Frames run = browserFrames(c.hz, frames);
        EXPECT_NEAR(run.total, 600, 2);
        for (int f = 0; f < frames; ++f) {
            ASSERT_LE(run.steps[f], FrameStepper::kMaxSteps);
            EXPECT_EQ(run.draws[f], run.steps[f] > 0 ? 1 : 0) << "frame " << f;
        }
        if (c.pattern.empty()) continue;
        // The first frame steps at once; the pattern settles from the second on, in some phase.
        size_t phase = 0;
        while (phase < c.pattern.size() && run.steps[1] != c.pattern[phase]) ++phase;
        for (int f = 1; f < frames; ++f) {
            ASSERT_EQ(run.steps[f], c.pattern[(f - 1 + phase) % c.pattern.size()]) << "frame " << f;
        }
    }
}

// A display a little slower than the step (59.94 Hz) needs a frame of two steps every 16 s or
// so; with callbacks a millisecond early or late, the time in hand crosses that edge back and
// forth for a while each time, and each crossing taken as it came would be a hitch.
TEST_F(FrameSteppingTest, JitterAtTheEdgeOfAStepMakesFewHitches) {
    const Frames run = browserFrames(59.94, 3600, 0.001);
    int hitches = 0;
    for (size_t f = 1; f < run.steps.size(); ++f) hitches += run.steps[f] != 1;
    EXPECT_NEAR(run.total, 3600 * 60 / 59.94, 3);
    EXPECT_LE(hitches, 20) << hitches << "; the minute needs about four";
}

// A frame half a second late (a stall, a busy phone) runs a few steps more, not thirty, and the
// game goes on at its speed after it; one that comes back from the background takes one step.
TEST_F(FrameSteppingTest, AfterAStallTheGameSlowsRatherThanLeaps) {
    const Frames run = browserFrames(60, 120, 0.0004, [](int f, Application&) { return f == 60 ? 0.5 : 0.0; });
    int extra = 0;
    for (int f = 60; f < 120; ++f) {
        ASSERT_LE(run.steps[f], 2) << "frame " << f;
        extra += run.steps[f] - 1;
        if (f >= 60 + FrameStepper::kSmoothing) {
            EXPECT_EQ(run.steps[f], 1) << "frame " << f;
        }
    }
    EXPECT_EQ(extra, FrameStepper::kMaxSteps - 1);

    const Frames away = browserFrames(60, 20, 0.0004, [](int f, Application& app) {
        if (f != 5) return 0.0;
        app.enterBackground();
        app.enterForeground();
        return 30.0;  // a hidden page gets no frames
    });
    for (int f = 5; f < 20; ++f) EXPECT_EQ(away.steps[f], 1) << "frame " << f;
}

namespace {

// A run on a display of `hz` whose presents wait for its refresh: how many steps each shown
// frame had, and how long a step took on average after the first.
struct Shown {
    std::vector<int> stepsPerFrame;
    double secondsPerStep = 0;
    int presents = 0, draws = 0;
};

Shown runOnDisplay(double hz, int steps, double stallAfter = -1) {
    FakeTime time;
    // Kept past the run, which lets the Director's hold on it go.
    RefPtr<VsyncView> view(new VsyncView(time, hz));
    if (stallAfter >= 0) view->renderer.slowPresentAt = time.t + stallAfter;
    Application::setViewFactory([view](const std::string&) -> GLView* { return view.get(); });
    SteppedApp app;
    app.onStep = [&](int) { time.t += 0.002; };  // each step's work
    Application::RunOptions o;
    o.frames = static_cast<uint64_t>(steps);
    o.clock = time.clock();
    Shown out;
    double start = 0;
    int presentsSeen = 0, run = 0;
    o.afterFrame = [&](uint64_t f) {
        if (f == 1) start = time.t;
        ++run;
        if (view->renderer.presents != presentsSeen) {
            presentsSeen = view->renderer.presents;
            out.stepsPerFrame.push_back(run);
            run = 0;
        }
        return true;
    };
    EXPECT_EQ(app.run(o), 0);
    out.secondsPerStep = (time.t - start) / (steps - 1);
    out.presents = view->renderer.presents;
    out.draws = view->renderer.framesDrawn();
    return out;
}

}  // namespace

// On a display whose presents wait for its refresh, run() steps the game by real time: at 144 Hz
// as at 30 Hz, sixty steps a second, each shown frame drawn once and taking one step, two on a
// 30 Hz display. A present that stalls is followed by a frame of a few steps, not a leap.
TEST_F(FrameSteppingTest, PresentsThatWaitForTheDisplayStepTheGameByRealTime) {
    for (double hz : {30.0, 60.0, 90.0, 120.0, 144.0}) {
        SCOPED_TRACE(hz);
        const Shown run = runOnDisplay(hz, 600);
        EXPECT_NEAR(run.secondsPerStep, I, I * 0.01);
        EXPECT_EQ(run.presents, run.draws);
        const int each = hz < 60 ? 2 : 1;
        ASSERT_GT(run.stepsPerFrame.size(), 3u);
        // The first frame steps at once and the budget may cut the last one short.
        for (size_t f = 1; f + 1 < run.stepsPerFrame.size(); ++f) {
            ASSERT_EQ(run.stepsPerFrame[f], each) << "frame " << f;
        }
    }

    const Shown stalled = runOnDisplay(60, 180, 1.0);
    std::vector<int> expected(stalled.stepsPerFrame.size(), 1);
    for (size_t f = 0; f < expected.size(); ++f) {
        if (stalled.stepsPerFrame[f] != 1) {
            expected[f] = FrameStepper::kMaxSteps;
            break;
        }
    }
    EXPECT_EQ(stalled.stepsPerFrame, expected);
    EXPECT_NE(expected, std::vector<int>(expected.size(), 1)) << "no frame after the stall";
}
