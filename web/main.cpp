// The browser host: the same game as on the desktop, its frames driven by the page's animation
// frames. Options come from the page's address (?autoplay&fast&level=3 is --autoplay --fast
// --level 3; shell.js turns it into arguments).
#include <emscripten.h>
#include <emscripten/html5.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "WebBridge.h"
#include "WebData.h"
#include "app/GameApplication.h"
#include "engine/backends/sdl/SdlBackend.h"
#include "engine/backends/sdl/SdlGLView.h"
#include "engine/base/Log.h"
#include "engine/io/DurableFile.h"
#include "engine/io/FileUtils.h"
#include "engine/platform/Application.h"
#include "engine/platform/KeyEvent.h"
#include "engine/scene/Director.h"
#include "host/HostRun.h"
#include "host/GameInput.h"
#include "host/Options.h"

namespace {

// Where the page mounts the browser's persistent storage (shell.js, before main runs).
constexpr const char* kDataDir = "/data";
// With --fast, frames run back to back for this long in each animation frame; only the last
// one is drawn.
constexpr double kFastBudgetSeconds = 0.012;

GameApplication* g_game = nullptr;
host::HostRun* g_run = nullptr;
bool g_fast = false;

double now() {
    using Clock = std::chrono::steady_clock;
    return std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
}

// clang-format off
EM_JS(void, gh_js_persist, (), {
    if (globalThis.GH && GH.persist) GH.persist();
});
EM_JS(void, gh_js_ready, (), {
    if (globalThis.GH && GH.onGameStarted) GH.onGameStarted();
});
EM_JS(void, gh_js_exit, (int status), {
    if (globalThis.GH && GH.onGameEnded) GH.onGameEnded(status);
});
// clang-format on

void stop() {
    emscripten_cancel_main_loop();
    const int status = g_run->exitStatus(g_game->finish());
    std::fflush(stdout);
    gh_js_exit(status);
}

void frame() {
    engine::Director* director = engine::Director::getInstance();
    if (!g_fast) {
        if (!g_game->step()) stop();
        return;
    }
    const double until = now() + kFastBudgetSeconds;
    bool going = true;
    do {
        const bool last = now() >= until;
        director->setDrawing(last);
        going = g_game->step();
        if (last) break;
    } while (going);
    director->setDrawing(true);
    if (!going) stop();
}

}  // namespace

extern "C" {

// The page was hidden (tab switched, phone locked) or shown again: the game's own minimise
// path, at once, since a hidden page gets no animation frames to read window events in.
EMSCRIPTEN_KEEPALIVE void gh_web_page_visible(int visible) {
    if (!g_game) return;
    if (visible) {
        g_game->enterForeground();
    } else {
        g_game->enterBackground();
    }
}

}  // extern "C"

int main(int argc, char** argv) {
    host::Options options;
    std::string error;
    if (!host::parseOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "gravel-havoc: %s\n", error.c_str());
        return 2;
    }
    engine::setDebugLogging(options.debugLog);
    engine::FileUtils::getInstance()->setWritablePath(options.dataDir.empty() ? kDataDir
                                                                             : options.dataDir);
    // Each durable write goes on to the browser's storage at once: a tab closed right after a
    // purchase keeps it.
    engine::setDurableWriteListener([](const std::string&) { gh_js_persist(); });
    sk::setPlatformBridge(web::makeBridge());
    web::connectPageData();

    static host::HostRun run;
    if (!run.prepare(options, error)) {
        std::fprintf(stderr, "--script: %s\n", error.c_str());
        return 2;
    }
    g_run = &run;
    g_fast = options.fast;
    auto keys = run.keys;
    // The screens are laid out once, for the window's shape: give the window the canvas's own
    // size (the page stretches the canvas over the whole window), or the picture would be a
    // 1280x720 one pulled out of shape on a phone's long screen.
    double cssWidth = 0, cssHeight = 0;
    if (emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight) == EMSCRIPTEN_RESULT_SUCCESS &&
        cssWidth >= 1 && cssHeight >= 1) {
        options.size.width = static_cast<int>(cssWidth + 0.5);
        options.size.height = static_cast<int>(cssHeight + 0.5);
    } else {
        engine::log("web: the canvas has no size yet; laid out for %dx%d", options.size.width,
                    options.size.height);
    }
    const engine::Size size(static_cast<float>(options.size.width),
                            static_cast<float>(options.size.height));
    // The page's backend: SDL (over WebGL, Web Audio and the page's canvas) for everything.
    engine::useSdlBackend();
    engine::Application::setViewFactory([=](const std::string& title) -> engine::GLView* {
        engine::SdlGLView::Options o;
        o.size = size;
        o.resizable = true;
        o.highDpi = true;
        // The page takes its own pictures; a frame texture would cost a full-screen pass.
        o.straightToWindow = true;
        engine::SdlGLView* view = engine::SdlGLView::create(title, o);
        if (view) view->setKeyCallback([keys](const engine::KeyEvent& k) { keys->onKey(k); });
        return view;
    });

    g_game = new GameApplication();
    if (!g_game->begin(run.options)) {
        gh_js_exit(1);
        return 1;
    }
    gh_js_ready();
    // The browser calls each frame; main returns and the page keeps the game.
    emscripten_set_main_loop(frame, 0, 0);
    return 0;
}
