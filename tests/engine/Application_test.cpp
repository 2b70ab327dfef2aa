#include "engine/platform/Application.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/backends/headless/NullGLView.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"
#include "engine/io/UserDefault.h"
#include "engine/scene/Button.h"
#include "engine/scene/Director.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Scene.h"
#include "tests/support/TestHarness.h"
#include "tests/support/platform/RecordedPlatform.h"

using namespace engine;

namespace {

class CountingApp : public Application {
public:
    bool launchResult = true;
    int attrs = 0, launches = 0, backgrounds = 0, foregrounds = 0;
    bool viewAtAttrs = true;

    void initGLContextAttrs() override {
        ++attrs;
        viewAtAttrs = Director::getInstance()->getOpenGLView() != nullptr;
    }
    bool applicationDidFinishLaunching() override {
        ++launches;
        if (!Director::getInstance()->getOpenGLView()) {
            Director::getInstance()->setOpenGLView(Application::createGLView("test"));
        }
        UserDefault::getInstance()->setIntegerForKey("launched", launches);
        Director::getInstance()->runWithScene(Scene::create());
        return launchResult;
    }
    void applicationDidEnterBackground() override {
        ++backgrounds;
        Director::getInstance()->stopAnimation();
    }
    void applicationWillEnterForeground() override {
        ++foregrounds;
        Director::getInstance()->startAnimation();
    }
};

class ApplicationTest : public ::testing::Test {
protected:
    void SetUp() override {
        harness_ = std::make_unique<ghtest::Harness>();
        // Start as a host would: no view yet, the factory decides what the game gets.
        Director::getInstance()->setOpenGLView(nullptr);
        Application::setViewFactory(
            [](const std::string&) -> GLView* { return NullGLView::create(Size(640, 360)); });
    }
    void TearDown() override {
        Application::setViewFactory(nullptr);
        harness_.reset();
    }
    std::unique_ptr<ghtest::Harness> harness_;
};

TEST_F(ApplicationTest, RunLaunchesOnceStepsTheFramesAndShutsDownCleanly) {
    CountingApp app;
    EXPECT_EQ(Application::getInstance(), &app);
    std::vector<uint64_t> frames;
    uint64_t directorFrames = 0;
    bool atEnd = false;
    Application::RunOptions o;
    o.frames = 5;
    o.fixedStep = true;
    o.afterFrame = [&](uint64_t f) {
        frames.push_back(f);
        return true;
    };
    o.atEnd = [&] {
        atEnd = true;
        directorFrames = Director::getInstance()->getTotalFrames();
        EXPECT_NE(Director::getInstance()->getRunningScene(), nullptr);
    };
    EXPECT_EQ(app.run(o), 0);
    EXPECT_EQ(app.attrs, 1);
    EXPECT_FALSE(app.viewAtAttrs);
    EXPECT_EQ(app.launches, 1);
    EXPECT_EQ(frames, (std::vector<uint64_t>{1, 2, 3, 4, 5}));
    EXPECT_TRUE(atEnd);
    EXPECT_EQ(directorFrames, 5u);
    EXPECT_EQ(Director::getInstance()->getRunningScene(), nullptr);
    EXPECT_EQ(Director::getInstance()->getOpenGLView(), nullptr);
    // The store was flushed on the way out.
    EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey("launched", 0), 1);
}

// A browser calls the frames one by one: the steps stop at the budget or when the hook says
// so, and finish shuts down as run() does.
TEST_F(ApplicationTest, StepsCalledFromOutsideRunTheSameFramesAsRun) {
    CountingApp app;
    std::vector<uint64_t> frames;
    Application::RunOptions o;
    o.frames = 3;
    o.fixedStep = true;
    o.afterFrame = [&](uint64_t f) {
        frames.push_back(f);
        return true;
    };
    ASSERT_TRUE(app.begin(o));
    EXPECT_TRUE(app.step());
    EXPECT_TRUE(app.step());
    EXPECT_FALSE(app.step());  // the third frame is the last
    EXPECT_FALSE(app.step());  // and no frame after it
    EXPECT_EQ(frames, (std::vector<uint64_t>{1, 2, 3}));
    EXPECT_EQ(app.finish(), 0);
    EXPECT_EQ(Director::getInstance()->getOpenGLView(), nullptr);

    CountingApp again;
    Application::RunOptions until;
    until.fixedStep = true;
    until.afterFrame = [](uint64_t f) { return f < 2; };
    ASSERT_TRUE(again.begin(until));
    EXPECT_TRUE(again.step());
    EXPECT_FALSE(again.step());
    EXPECT_EQ(again.finish(), 0);
}

TEST_F(ApplicationTest, AFailedLaunchEndsTheRunWithAnError) {
    CountingApp app;
    app.launchResult = false;
    EXPECT_EQ(app.run(), 1);
}

TEST_F(ApplicationTest, AfterFrameCanStopTheLoop) {
    CountingApp app;
    Application::RunOptions o;
    o.fixedStep = true;  // no frame budget: only the callback ends it
    o.afterFrame = [](uint64_t f) { return f < 3; };
    uint64_t seen = 0;
    o.atEnd = [&] { seen = Director::getInstance()->getTotalFrames(); };
    EXPECT_EQ(app.run(o), 0);
    EXPECT_EQ(seen, 3u);
}

TEST_F(ApplicationTest, BackgroundAndForegroundReachTheGameOncePerChange) {
    CountingApp app;
    app.enterForeground();  // already in front: nothing
    app.enterBackground();
    app.enterBackground();
    EXPECT_TRUE(app.isInBackground());
    EXPECT_TRUE(Director::getInstance()->isAnimationPaused());
    app.enterForeground();
    app.enterForeground();
    EXPECT_EQ(app.backgrounds, 1);
    EXPECT_EQ(app.foregrounds, 1);
    EXPECT_FALSE(Director::getInstance()->isAnimationPaused());
}

TEST_F(ApplicationTest, FramesInTheBackgroundNeitherUpdateNorDraw) {
    CountingApp app;
    Application::RunOptions o;
    o.frames = 6;
    o.fixedStep = true;
    o.afterFrame = [&](uint64_t f) {
        if (f == 2) app.enterBackground();
        if (f == 4) app.enterForeground();
        return true;
    };
    uint64_t seen = 0;
    o.atEnd = [&] { seen = Director::getInstance()->getTotalFrames(); };
    EXPECT_EQ(app.run(o), 0);
    EXPECT_EQ(seen, 4u);  // frames 3 and 4 ran paused
}

// A clock for run()'s pacing: sleeps wake late by `oversleep`, a yield takes 10 us, and the
// game's work moves time on by what the test says.
struct FakeTime {
    double t = 100.0;
    double oversleep = 0.0002;
    FramePacer::Clock clock() {
        return {[this] { return t; }, [this](double s) { t += s + oversleep; },
                [this] { t += 0.00001; }};
    }
};

// Each frame is shown on a grid of deadlines one interval apart whatever its drawing took and
// however late the sleeps wake: a late frame is made up by the next one, and a stall longer than
// an interval moves the grid instead of rushing frames after it.
TEST_F(ApplicationTest, FramesAreShownOnAFixedGridWhateverTheirWork) {
    constexpr double I = 1.0 / 60.0;
    constexpr double kTolerance = 0.00002;
    FakeTime time;
    std::vector<double> shown;
    auto work = [](uint64_t frame) {
        switch (frame) {
            case 5:
                return 0.009;
            case 6:
                return 0.014;
            case 10:
                return 0.025;  // late by half a frame
            case 14:
                return 0.060;  // a stall of several frames
            default:
                return 0.003;
        }
    };
    class WorkingApp : public CountingApp {
    public:
        std::function<void()> onFrame;
        bool applicationDidFinishLaunching() override {
            if (!CountingApp::applicationDidFinishLaunching()) return false;
            Director::getInstance()->getRunningScene()->schedule([this](float) { onFrame(); },
                                                                 "work");
            return true;
        }
    } app;
    app.onFrame = [&] { time.t += work(shown.size() + 1); };
    Application::RunOptions o;
    o.frames = 20;
    o.clock = time.clock();
    o.afterFrame = [&](uint64_t) {
        shown.push_back(time.t);  // the present has just happened
        return true;
    };
    EXPECT_EQ(app.run(o), 0);
    ASSERT_EQ(shown.size(), 20u);
    // shown[k] is frame k + 1.
    for (size_t k = 1; k < shown.size(); ++k) {
        const double interval = shown[k] - shown[k - 1];
        if (k == 9 || k == 10 || k == 13) continue;
        EXPECT_NEAR(interval, I, kTolerance) << "frame " << k + 1;
    }
    EXPECT_NEAR(shown[9] - shown[0], 9 * I + (0.025 - I), kTolerance);  // frame 10 late
    EXPECT_NEAR(shown[10] - shown[0], 10 * I, kTolerance);              // frame 11 back on the grid
    EXPECT_NEAR(shown[13] - shown[12], 0.060, kTolerance);              // frame 14 stalled
    EXPECT_NEAR(shown[19] - shown[13], 6 * I, kTolerance);  // and the grid moved with it
}

// Under a file-size limit a save that outgrows it must fail like any refused write: the game
// lives on, says so in one line, and the file on disk keeps its old contents. Run in a child
// process so the limit (and a kill, were it to come) stays there.
TEST_F(ApplicationTest, ASaveOverTheFileSizeLimitFailsAndPlayGoesOn) {
    UserDefault* store = UserDefault::getInstance();
    store->setIntegerForKey("coins", 7);
    ASSERT_TRUE(store->flush());
    const std::string path = store->getFilePath();
    const auto soundSize = std::filesystem::file_size(path);

    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        CountingApp app;
        const rlimit limit{soundSize + 64, soundSize + 64};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(10);
        Application::RunOptions o;
        o.frames = 5;
        o.fixedStep = true;
        int failures = 0;
        o.afterFrame = [&](uint64_t f) {
            if (f == 2) {
                UserDefault::getInstance()->setStringForKey("story", std::string(4096, 'x'));
                if (UserDefault::getInstance()->flush()) failures |= 1;
            }
            return true;
        };
        if (app.run(o) != 0) failures |= 2;
        if (harness_->logCount("cannot save") != 1 || !harness_->logContains("File too large")) {
            failures |= 4;
        }
        _exit(failures);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_FALSE(WIFSIGNALED(status)) << "killed by signal " << WTERMSIG(status);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: the save reported success, 2: the run failed, "
                                         "4: not one clear log line";
    UserDefault::destroyInstance();
    EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey("coins", 0), 7);
    EXPECT_FALSE(UserDefault::getInstance()->hasKey("story"));
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
}

// The app leaves while fingers are down and sound plays, in a running scene of the harness.
class BackgroundTest : public ghtest::EngineTest {
protected:
    EventDispatcher* dispatcher() { return Director::getInstance()->getEventDispatcher(); }
};

TEST_F(BackgroundTest, EveryTouchStillDownIsCancelledSoNothingStaysHeld) {
    CountingApp app;
    Scene* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    int activations = 0, clicks = 0;
    Menu* menu = Menu::create();
    scene->addChild(menu);
    auto* item = MenuItem::create([&](Ref*) { ++activations; });
    item->setContentSize(Size(100, 40));
    item->setPosition(200, 200);
    menu->addChild(item);
    Button* button = Button::create("textures/pixel.png");
    button->setScale(80);
    button->setPosition(500, 300);
    scene->addChild(button);
    button->addClickEventListener([&](Ref*) { ++clicks; });
    std::vector<int> cancelled;
    auto* plain = EventListenerTouchOneByOne::create();
    plain->onTouchBegan = [](Touch*, Event*) { return true; };
    plain->onTouchCancelled = [&](Touch* t, Event*) { cancelled.push_back(t->getID()); };
    dispatcher()->addEventListenerWithFixedPriority(plain);
    step(1);

    touchDown({200, 200}, 1);
    touchDown({500, 300}, 2);
    touchDown({900, 600}, 3);
    ASSERT_TRUE(item->isSelected());
    ASSERT_TRUE(button->isHighlighted());
    app.enterBackground();
    EXPECT_EQ(dispatcher()->activeTouchCount(), 0u);
    EXPECT_FALSE(item->isSelected());
    EXPECT_FALSE(button->isHighlighted());
    EXPECT_EQ(cancelled, (std::vector<int>{3}));

    // The lifts that come after the return belong to touches that are over.
    app.enterForeground();
    step(1);
    touchUp({200, 200}, 1);
    touchUp({500, 300}, 2);
    EXPECT_EQ(activations, 0);
    EXPECT_EQ(clicks, 0);
    // And the next press is an ordinary one.
    tap({200, 200}, 1);
    EXPECT_EQ(activations, 1);
    dispatcher()->removeEventListener(plain);  // it hears into this test's locals
}

TEST_F(BackgroundTest, SoundIsHeldInTheBackgroundAndGoesOnOnReturn) {
    CountingApp app;
    RecordingAudio& audio = ghtest::recordedAudio();
    const unsigned steps = Audio::playEffect("sounds/footstep_2.mp3", true);
    ASSERT_NE(steps, 0u);
    Audio::playBackgroundMusic("sounds/music_level.mp3", true);
    app.enterBackground();
    EXPECT_TRUE(audio.isPaused());
    app.enterForeground();
    EXPECT_FALSE(audio.isPaused());
    EXPECT_TRUE(Audio::isEffectPlaying(steps)) << "held and let go, never stopped";
    EXPECT_TRUE(Audio::isBackgroundMusicPlaying());
}

}  // namespace
