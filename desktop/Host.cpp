#include "Host.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "host/Autoplay.h"
#include "host/InputScript.h"
#include "host/GameInput.h"
#include "host/LevelJump.h"
#include "engine/backends/headless/NullGLView.h"
#include "engine/backends/sdl/SdlGLView.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/platform/Application.h"
#include "engine/platform/KeyEvent.h"
#include "engine/platform/Platform.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"

using namespace engine;
using host::Autoplay;
using host::InputScript;
using host::GameInput;
using host::LevelJump;

namespace desktop {

std::string periodicScreenshotPath(const std::string& dir, unsigned long long frame) {
    char name[32];
    std::snprintf(name, sizeof name, "frame_%06llu.png", frame);
    std::string d = dir.empty() ? std::string(".") : dir;
    if (d.back() != '/') d += '/';
    return d + name;
}

int runHost(Application& app, const host::Options& options) {
    if (!options.dataDir.empty()) FileUtils::getInstance()->setWritablePath(options.dataDir);

    const bool scripted = options.headless || options.frames > 0;
    // A message box would wait for a click that never comes.
    if (scripted) setMessageBoxesShown(false);
    // Off-screen runs stay quiet; the mixer still runs, on SDL's silent driver.
    if (options.headless && !std::getenv("SDL_AUDIODRIVER")) setenv("SDL_AUDIODRIVER", "dummy", 1);

    InputScript script;
    std::string scriptError;
    if (!InputScript::parse(options.script, script, scriptError)) {
        std::fprintf(stderr, "--script: %s\n", scriptError.c_str());
        return 2;
    }
    // Keys act through the level's on-screen buttons; the view and the frame hook share them.
    auto keys = std::make_shared<GameInput>(FileUtils::getInstance()->getWritablePath());
    auto jump = std::make_shared<LevelJump>(options.level);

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

    if (!options.screenshotEvery.text.empty()) {
        mkdir(options.screenshotEvery.text.c_str(), 0755);
    }

    auto save = [](const std::string& path) {
        GLView* view = Director::getInstance()->getOpenGLView();
        Renderer* r = view ? view->getRenderer() : nullptr;
        if (!r) {
            log("host: nothing is drawn; no screenshot written to %s", path.c_str());
            return;
        }
        r->saveScreenshot(path);
    };

    Application::RunOptions run;
    run.frames = static_cast<uint64_t>(options.frames);
    run.fixedStep = options.fast;
    // With a fixed step nothing else may differ from run to run: the same options give the same
    // game, frame for frame.
    if (options.seed >= 0) {
        setFixedRandomSeed(static_cast<long>(options.seed));
    } else if (options.fast) {
        setFixedRandomSeed(1);
    }
    const long long every =
        options.screenshotEvery.text.empty() ? 0 : options.screenshotEvery.number;
    const std::string everyDir = options.screenshotEvery.text;
    auto inputScript = std::make_shared<InputScript>(std::move(script));
    std::shared_ptr<Autoplay> bot;
    if (options.autoplay) bot = std::make_shared<Autoplay>(static_cast<uint64_t>(options.frames));
    run.afterFrame = [=](uint64_t frame) {
        if (bot && !bot->afterFrame(frame)) return false;
        jump->afterFrame();
        inputScript->afterFrame(keys->keys());
        keys->afterFrame();
        if (every > 0 && frame % static_cast<uint64_t>(every) == 0) {
            save(periodicScreenshotPath(everyDir, frame));
        }
        return true;
    };
    const std::string finalShot = options.screenshot;
    if (!finalShot.empty()) run.atEnd = [=] { save(finalShot); };
    const int status = app.run(run);
    // A play-through that did not reach the win is a failure for whoever started it.
    if (bot && status == 0 && !bot->won()) return 3;
    return status;
}

}  // namespace desktop
