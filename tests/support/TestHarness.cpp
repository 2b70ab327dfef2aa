/*
 * Brings the engine's process-wide singletons to a known state for one test and takes them down
 * again. The constructor installs the log sink, a temporary writable folder, the search path and
 * the headless view, then runs the registered extensions; the destructor runs their tear-downs
 * before it lets go of the view, the folder and the sink. In between, the step and touch calls act
 * on the shared Director. Since that state is global, a second live harness would replace the
 * first one's sink, view and paths.
 */
#include "tests/support/TestHarness.h"

#include <ftw.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/io/FileUtils.h"
#include "engine/render/FontRasterizer.h"
#include "engine/scene/Director.h"

namespace ghtest {

namespace {

struct Extension {
    std::function<void(Harness&)> setUp;
    std::function<void(Harness&)> tearDown;
};

// The list is built on first use, so addExtension works from another file's static initialiser
// whatever order those run in.
std::vector<Extension>& extensions() {
    static std::vector<Extension> list;
    return list;
}

int removeEntry(const char* path, const struct stat*, int, struct FTW*) {
    return ::remove(path);
}

void removeTree(const std::string& path) {
    // FTW_DEPTH visits a folder's contents before the folder, which remove() can only delete once
    // empty. FTW_PHYS keeps the walk from following symbolic links out of the tree.
    if (!path.empty()) ::nftw(path.c_str(), removeEntry, 16, FTW_DEPTH | FTW_PHYS);
}

bool fileExists(const std::string& path) {
    return ::access(path.c_str(), R_OK) == 0;
}

}  // namespace

void Harness::addExtension(std::function<void(Harness&)> setUp,
                           std::function<void(Harness&)> tearDown) {
    extensions().push_back({std::move(setUp), std::move(tearDown)});
}

std::string Harness::assetsDir() {
    const char* env = std::getenv("GH_ASSETS_DIR");
    if (env && *env) return env;
    return GH_DEFAULT_ASSETS_DIR;
}

std::string Harness::sourceDir() {
    return GH_SOURCE_DIR;
}

std::string Harness::findTestFont() {
    const std::string candidates[] = {
        assetsDir() + "/fonts/BD_Cartoon_Shout.ttf",
        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
        "/usr/share/fonts/truetype/comic-neue/ComicNeue-Bold.ttf",
    };
    for (const auto& c : candidates) {
        if (fileExists(c)) return c;
    }
    return std::string();
}

Harness::Harness(const HarnessOptions& options) : _echo(options.echoLog) {
    // The sink holds this, so it must be unset before _log is destroyed.
    engine::setLogSink([this](const std::string& line) {
        _log.push_back(line);
        if (_echo) std::fprintf(stderr, "[log] %s\n", line.c_str());
    });

    std::string base = "/tmp";
    if (const char* tmp = std::getenv("TMPDIR"); tmp && *tmp) base = tmp;
    std::string templ = base + "/gh-test-XXXXXX";
    // mkdtemp overwrites the X's in place and so needs a mutable, null-terminated copy:
    // "/tmp/gh-test-XXXXXX" might become "/tmp/gh-test-a1B2c3". If it fails, _writable stays empty
    // and removeTree later does nothing.
    std::vector<char> buf(templ.begin(), templ.end());
    buf.push_back('\0');
    if (::mkdtemp(buf.data())) _writable = std::string(buf.data()) + "/";
    auto* files = engine::FileUtils::getInstance();
    files->reset();
    files->setWritablePath(_writable);
    ::setenv("GRAVEL_HAVOC_DATA_DIR", _writable.c_str(), 1);
    if (options.assetsSearchPath) files->addSearchPath(assetsDir());

    auto* director = engine::Director::getInstance();
    director->reset();
    _view = engine::NullGLView::create(options.frameSize);
    director->setOpenGLView(_view.get());

    for (auto& ext : extensions()) {
        if (ext.setUp) ext.setUp(*this);
    }
}

Harness::~Harness() {
    // Scenes go first: their destructors may still play or stop sounds, which must reach the
    // recording backend rather than open a real sound device.
    auto* director = engine::Director::getInstance();
    director->reset();
    // Reverse order lets an extension rely on those registered before it until its own tear-down
    // has run.
    for (auto it = extensions().rbegin(); it != extensions().rend(); ++it) {
        if (it->tearDown) it->tearDown(*this);
    }
    director->setOpenGLView(nullptr);
    _view.reset();
    engine::AutoreleasePool::getInstance()->clear();
    engine::FileUtils::getInstance()->reset();
    engine::FontRasterizer::closeAll();
    ::unsetenv("GRAVEL_HAVOC_DATA_DIR");
    engine::setLogSink(nullptr);
    removeTree(_writable);
}

void Harness::step(int frames, float dt) {
    auto* director = engine::Director::getInstance();
    for (int i = 0; i < frames; ++i) director->mainLoop(dt);
}

bool Harness::stepUntil(const std::function<bool()>& pred, int maxFrames, float dt) {
    // The condition is tested before each frame, so one that already holds costs no frame. With
    // maxFrames 2 there are at most two steps and three tests, the last seeing the second frame's
    // result.
    for (int i = 0; i < maxFrames; ++i) {
        if (pred()) return true;
        step(1, dt);
    }
    return pred();
}

void Harness::touchDown(const engine::Vec2& p, int id) {
    engine::Director::getInstance()->getEventDispatcher()->handleTouchesBegan({id}, {p});
}

void Harness::touchMove(const engine::Vec2& p, int id) {
    engine::Director::getInstance()->getEventDispatcher()->handleTouchesMoved({id}, {p});
}

void Harness::touchUp(const engine::Vec2& p, int id) {
    engine::Director::getInstance()->getEventDispatcher()->handleTouchesEnded({id}, {p});
}

void Harness::touchCancel(int id) {
    engine::Director::getInstance()->getEventDispatcher()->handleTouchesCancelled({id}, {{0, 0}});
}

void Harness::tap(const engine::Vec2& p, int id) {
    touchDown(p, id);
    touchUp(p, id);
}

bool Harness::logContains(const std::string& part) const {
    return logCount(part) > 0;
}

size_t Harness::logCount(const std::string& part) const {
    size_t n = 0;
    // Counts lines, not occurrences: a line holding the text twice adds one, and an empty text
    // matches every line.
    for (const auto& line : _log) {
        if (line.find(part) != std::string::npos) ++n;
    }
    return n;
}

}  // namespace ghtest
