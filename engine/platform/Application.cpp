#include "engine/platform/Application.h"

#include <csignal>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/audio/Audio.h"
#include "engine/backends/headless/NullGLView.h"
#include "engine/backends/sdl/SdlGLView.h"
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
    GLView* view = nullptr;
    if (viewFactory()) {
        view = viewFactory()(title);
    } else {
        view = SdlGLView::create(title, SdlGLView::Options());
    }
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
    Director* director = Director::getInstance();
    initGLContextAttrs();
    if (!applicationDidFinishLaunching()) {
        log("application: launch failed");
        return false;
    }
    if (!director->getOpenGLView()) director->setOpenGLView(createGLView("Gravel Havoc"));
    GLView* view = director->getOpenGLView();
    if (auto* sdl = dynamic_cast<SdlGLView*>(view)) {
        sdl->setLifecycleCallback([this](bool foreground) {
            if (foreground) {
                enterForeground();
            } else {
                enterBackground();
            }
        });
    }
    return true;
}

bool Application::step() {
    Director* director = Director::getInstance();
    GLView* view = director->getOpenGLView();
    if (!view || (_run.frames != 0 && _frame >= _run.frames)) return false;
    ++_frame;
    view->pollEvents();
    if (view->windowShouldClose() || director->isEnded()) return false;
    const double interval = director->getAnimationInterval();
    double dt = interval;
    const double start = _pacer.now();
    if (!_run.fixedStep && _frame > 1) {
        dt = start - _lastStart;
        if (dt > 0.25) dt = 0.25;  // after a stall (debugger, dragged window) do not leap
    }
    _lastStart = start;
    director->mainLoop(static_cast<float>(dt));
    if (_run.afterFrame && !_run.afterFrame(_frame)) return false;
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

int Application::run(const RunOptions& options) {
    if (!begin(options)) return 1;
    while (true) {
        pacePresents(!_run.fixedStep);
        if (!step()) break;
        // Waits here only when the frame was not presented through the renderer's wait (nothing
        // drawn, or a display that paces its presents itself).
        if (!_run.fixedStep) _pacer.nextFrame(Director::getInstance()->getAnimationInterval());
    }
    return finish();
}

}  // namespace engine
