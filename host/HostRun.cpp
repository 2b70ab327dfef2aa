/*
 * Turns the parsed options into work done around the game's frames. prepare builds the helpers and
 * hangs them on options.afterFrame and options.atEnd, which the application's run then calls;
 * exitStatus is for afterwards, when the bot knows how its play ended.
 */
#include "host/HostRun.h"

#include <sys/stat.h>

#include <cstdio>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/platform/Platform.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "host/Autoplay.h"
#include "host/GameWatch.h"
#include "host/InputScript.h"
#include "host/GameInput.h"
#include "host/LevelJump.h"

namespace host {

std::string periodicScreenshotPath(const std::string& dir, unsigned long long frame) {
    char name[32];
    // Zero padding keeps names in frame order when sorted: frame 600 gives frame_000600.png. Even
    // a 20-digit number fits the 32 bytes.
    std::snprintf(name, sizeof name, "frame_%06llu.png", frame);
    std::string d = dir.empty() ? std::string(".") : dir;
    if (d.back() != '/') d += '/';
    return d + name;
}

void saveScreenshot(const std::string& path) {
    engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    engine::Renderer* r = view ? view->getRenderer() : nullptr;
    if (!r) {
        engine::log("host: nothing is drawn; no screenshot written to %s", path.c_str());
        return;
    }
    r->saveScreenshot(path);
}

bool HostRun::prepare(const Options& o, std::string& error) {
    InputScript script;
    // Parsed first, so a bad script returns before any member has changed.
    if (!InputScript::parse(o.script, script, error)) return false;
    keys = std::make_shared<GameInput>(engine::FileUtils::getInstance()->getWritablePath());
    auto jump = std::make_shared<LevelJump>(o.level);
    auto inputScript = std::make_shared<InputScript>(std::move(script));
    // A bot left from an earlier prepare would otherwise still decide exitStatus.
    bot.reset();
    if (o.autoplay) {
        AutoplayStyle style;
        style.neverBuy = o.neverBuy;
        style.oneLevel = o.oneLevel;
        bot = std::make_shared<Autoplay>(static_cast<uint64_t>(o.frames), style);
    }

    const long long every = o.screenshotEvery.text.empty() ? 0 : o.screenshotEvery.number;
    const std::string everyDir = o.screenshotEvery.text;
    if (every > 0) mkdir(everyDir.c_str(), 0755);

    options = engine::Application::RunOptions();
    options.frames = static_cast<uint64_t>(o.frames);
    options.fixedStep = o.fast;
    // With a fixed step nothing else may differ from run to run: the same options give the same
    // game, frame for frame.
    if (o.seed >= 0) {
        // A given seed, 0 included, wins over the fixed-step default of 1.
        engine::setFixedRandomSeed(static_cast<long>(o.seed));
    } else if (o.fast) {
        engine::setFixedRandomSeed(1);
    }
    std::shared_ptr<GameWatch> watch;
    if (o.watch) watch = std::make_shared<GameWatch>();
    // Local copies, because [=] would capture this for the members; the closure thus shares
    // ownership and does not depend on this object.
    auto k = keys;
    auto b = bot;
    options.afterFrame = [=](uint64_t frame) {
        // Once the bot is done, the rest is skipped for that frame, periodic screenshot included.
        if (b && !b->afterFrame(frame)) return false;
        if (watch) watch->afterFrame();
        jump->afterFrame();
        inputScript->afterFrame(k->keys());
        k->afterFrame();
        // Testing every first also keeps the remainder from dividing by zero.
        if (every > 0 && frame % static_cast<uint64_t>(every) == 0) {
            saveScreenshot(periodicScreenshotPath(everyDir, frame));
        }
        return true;
    };
    const std::string finalShot = o.screenshot;
    if (!finalShot.empty() || watch) {
        options.atEnd = [=] {
            if (watch) watch->finish();
            if (!finalShot.empty()) saveScreenshot(finalShot);
        };
    }
    return true;
}

int HostRun::exitStatus(int appStatus) const {
    // The bot's verdict replaces only a 0: an application status of 1 stays 1, while 0 with a bot
    // that gave up becomes 3.
    if (bot && appStatus == 0) return bot->exitStatus();
    return appStatus;
}

}  // namespace host
