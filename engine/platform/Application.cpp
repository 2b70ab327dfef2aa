#include "engine/platform/Application.h"

#include <algorithm>
#include <csignal>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/audio/Audio.h"
#include "engine/backends/headless/NullGLView.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/io/UserDefault.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"

namespace engine {

namespace {

Application* g_app = nullptr;

Application::ViewFactory& viewFactory() {
    static Application::ViewFactory factory;
    return factory;
}

}  // namespace

Application::Application() {
    g_app = this;
    // Under a file-size limit (ulimit -f, quotas) the kernel would kill the game in the middle
    // of a save; ignored, the write fails with EFBIG and the save fails like any other, while
    // the old file stays and play goes on.
    std::signal(SIGXFSZ, SIG_IGN);
}

Application::~Application() {
    if (g_app == this) g_app = nullptr;
}

Application* Application::getInstance() {
    return g_app;
}

void Application::setViewFactory(ViewFactory factory) {
    viewFactory() = std::move(factory);
}

GLView* Application::createGLView(const std::string& title) {
    GLView* view = viewFactory() ? viewFactory()(title) : nullptr;
    if (!view) {
        log("view: no window could be opened; running without drawing");
        view = NullGLView::create(Size(1280, 720));
    }
    return view;
}

void Application::enterBackground() {
    if (_inBackground) return;
    _inBackground = true;
    // A finger (or a held key) that is down now will never be seen lifted: whatever it holds
    // lets go before the frame loop stops.
    if (EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher()) {
        dispatcher->cancelAllTouches();
    }
    Audio::pauseAll();
    applicationDidEnterBackground();
}

void Application::enterForeground() {
    if (!_inBackground) return;
    _inBackground = false;
    // The time away is not the game's: its first frame back takes one step.
    _stepper.restart();
    applicationWillEnterForeground();
    Audio::resumeAll();
}

bool Application::begin(const RunOptions& options) {
    g_app = this;
#if defined(__GLIBC__)
    // Pictures come and go with the zones. A fixed threshold keeps every picture-sized block in
    // memory of its own that goes back to the system when freed; glibc would otherwise raise the
    // threshold after the first free and keep later pictures in a heap that never shrinks.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
    _run = options;
    _frame = 0;
    _pacer = FramePacer(options.clock);
    _stepper = FrameStepper();
    Director* director = Director::getInstance();
    initGLContextAttrs();
    if (!applicationDidFinishLaunching()) {
        log("application: launch failed");
        return false;
    }
    if (!director->getOpenGLView()) director->setOpenGLView(createGLView("Gravel Havoc"));
    director->getOpenGLView()->setLifecycleCallback([this](bool foreground) {
        if (foreground) {
            enterForeground();
        } else {
            enterBackground();
        }
    });
    return true;
}

bool Application::frame(Pace pace) {
    Director* director = Director::getInstance();
    GLView* view = director->getOpenGLView();
    if (!view || (_run.frames != 0 && _frame >= _run.frames)) return false;
    view->pollEvents();
    if (view->windowShouldClose() || director->isEnded()) return false;
    const double interval = director->getAnimationInterval();
    if (_run.fixedStep) pace = Pace::Fixed;
    switch (pace) {
        case Pace::Fixed:
            return runSteps(1, static_cast<float>(interval));
        case Pace::Grid: {
            double dt = interval;
            const double start = _pacer.now();
            if (_frame > 0) {
                dt = start - _lastStart;
                if (dt > 0.25) dt = 0.25;  // after a stall (debugger, dragged window) do not leap
            }
            _lastStart = start;
            return runSteps(1, static_cast<float>(dt));
        }
        case Pace::Display:
        case Pace::Outside:
            break;
    }
    // Frames called from outside come when the page's animation frames come and cannot wait:
    // their times are smoothed. Here the frame that comes before its step is due waits for it,
    // which takes up the jitter; showing the same picture again would only draw it twice.
    const bool outside = pace == Pace::Outside;
    const double now = _pacer.now();
    int steps = _stepper.stepsFor(now, interval, outside);
    if (steps == 0 && !outside) {
        _pacer.sleep(_stepper.untilNextStep(now, interval));
        steps = _stepper.stepsFor(_pacer.now(), interval, false);
    }
    return runSteps(steps, static_cast<float>(interval));
}

bool Application::runSteps(int steps, float dt) {
    Director* director = Director::getInstance();
    if (_run.frames != 0) {
        steps = static_cast<int>(std::min<uint64_t>(static_cast<uint64_t>(steps), _run.frames - _frame));
    }
    for (int i = 0; i < steps; ++i) {
        // A shown frame draws once, after its last step. A single step leaves drawing as the
        // host set it (the browser's --fast draws only the last of many frames itself).
        if (steps > 1) director->setDrawing(i + 1 == steps);
        ++_frame;
        director->mainLoop(dt);
        if (_run.afterFrame && !_run.afterFrame(_frame)) {
            if (steps > 1) director->setDrawing(true);
            return false;
        }
    }
    return _run.frames == 0 || _frame < _run.frames;
}

int Application::finish() {
    Director* director = Director::getInstance();
    pacePresents(false);
    if (_run.atEnd) _run.atEnd();
    // Every scene leaves and is released while the view and the audio still exist.
    director->reset();
    if (GLView* v = director->getOpenGLView()) v->end();
    director->setOpenGLView(nullptr);
    Audio::end();
    UserDefault::destroyInstance();
    _run = RunOptions();
    return 0;
}

void Application::pacePresents(bool on) {
    GLView* view = Director::getInstance()->getOpenGLView();
    Renderer* renderer = view ? view->getRenderer() : nullptr;
    if (!renderer) return;
    // Set every frame: a view or renderer made anew mid-run is paced from its first frame.
    if (on && !renderer->presentWaitsForDisplay()) {
        renderer->setPresentWait([this] { _pacer.waitForFrame(); });
    } else {
        renderer->setPresentWait(nullptr);
    }
}

bool Application::presentsWaitForDisplay() const {
    GLView* view = Director::getInstance()->getOpenGLView();
    Renderer* renderer = view ? view->getRenderer() : nullptr;
    return renderer && renderer->presentWaitsForDisplay();
}

int Application::run(const RunOptions& options) {
    if (!begin(options)) return 1;
    while (true) {
        Pace pace = Pace::Fixed;
        if (!_run.fixedStep) pace = presentsWaitForDisplay() ? Pace::Display : Pace::Grid;
        pacePresents(pace == Pace::Grid);
        if (!frame(pace)) break;
        // Waits here only when the frame was not presented through the renderer's wait (nothing
        // drawn).
        if (pace == Pace::Grid) _pacer.nextFrame(Director::getInstance()->getAnimationInterval());
    }
    return finish();
}

}  // namespace engine
