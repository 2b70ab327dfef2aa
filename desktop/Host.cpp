#include "Host.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "engine/backends/headless/NullGLView.h"
#include "engine/backends/sdl/SdlBackend.h"
#include "engine/backends/sdl/SdlGLView.h"
#include "engine/io/FileUtils.h"
#include "engine/platform/Application.h"
#include "engine/platform/KeyEvent.h"
#include "engine/platform/Platform.h"
#include "host/HostRun.h"
#include "host/GameInput.h"

using namespace engine;

namespace desktop {

int runHost(Application& app, const host::Options& options) {
    // The desktop's backend: SDL for windows, pictures, text and sound; --renderer null draws
    // nothing at all.
    useSdlBackend();
    if (!options.dataDir.empty()) FileUtils::getInstance()->setWritablePath(options.dataDir);

    const bool scripted = options.headless || options.frames > 0;
    // A message box would wait for a click that never comes.
    if (scripted) setMessageBoxesShown(false);
    // Off-screen runs stay quiet; the mixer still runs, on SDL's silent driver.
    if (options.headless && !std::getenv("SDL_AUDIODRIVER")) setenv("SDL_AUDIODRIVER", "dummy", 1);
    // SDL turns SIGTERM and SIGINT into a quit event, which only a window's event loop reads:
    // without one (the null renderer) the signal was lost and the run went on. There the signal
    // ends the process as it would any program; every save is durable already.
    if (options.renderer == "null") setenv("SDL_NO_SIGNAL_HANDLERS", "1", 1);

    host::HostRun run;
    std::string scriptError;
    if (!run.prepare(options, scriptError)) {
        std::fprintf(stderr, "--script: %s\n", scriptError.c_str());
        return 2;
    }
    auto keys = run.keys;

    const Size size(static_cast<float>(options.size.width),
                    static_cast<float>(options.size.height));
    const std::string renderer = options.renderer;
    const bool headless = options.headless;
    const bool vsync = !options.fast;
    Application::setViewFactory([=](const std::string& title) -> GLView* {
        if (renderer == "null") return NullGLView::create(size);
        SdlGLView::Options o;
        o.size = size;
        o.headless = headless;
        o.renderer = renderer == "software"      ? SdlRenderer::Kind::Software
                     : renderer == "accelerated" ? SdlRenderer::Kind::Accelerated
                                                 : SdlRenderer::Kind::Auto;
        o.vsync = vsync;
        SdlGLView* view = SdlGLView::create(title.empty() ? "Gravel Havoc" : title, o);
        if (view) {
            // Keys and pad buttons move a menu's focus or press the level's buttons; Escape quits
            // only where no level runs (in a level it pauses). The close button always quits.
            view->setKeyCallback([view, keys](const KeyEvent& k) {
                if (keys->onKey(k)) return;
                if (k.pressed && k.key == Key::Escape) view->requestClose();
            });
        }
        return view;
    });

    return run.exitStatus(app.run(run.options));
}

}  // namespace desktop
