#pragma once

// Headless harness for tests.
//
//     TEST_F(EngineTest, Something) {      // or own a ghtest::Harness in any fixture
//         auto* scene = engine::Scene::create();
//         engine::Director::getInstance()->runWithScene(scene);
//         step(10);                         // ten frames of 1/60 s
//         tap({100, 100});                  // touch 0 down and up
//         EXPECT_TRUE(logContains("..."));
//     }
//
// A Harness sets the Director up with a NullGLView (1280x720 unless told otherwise) and its
// NullRenderer, puts the assets folder on the search path ($GH_ASSETS_DIR, else the repository's
// assets/), makes a fresh writable folder (removed afterwards), and captures log lines. Its
// destructor drops every scene and resets the engine singletons, so tests do not leak into each
// other. Other parts of the engine hook their own set-up and reset in with addExtension.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/backends/headless/NullGLView.h"
#include "engine/base/RefPtr.h"
#include "engine/math/Size.h"
#include "engine/math/Vec2.h"

namespace ghtest {

struct HarnessOptions {
    engine::Size frameSize{1280, 720};
    // Put the assets folder on the search path.
    bool assetsSearchPath = true;
    // Also echo captured log lines to stderr.
    bool echoLog = false;
};

class Harness {
public:
    explicit Harness(const HarnessOptions& options = HarnessOptions());
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    // Runs Director::mainLoop `frames` times with a fixed dt.
    void step(int frames = 1, float dt = 1.0f / 60.0f);
    // Steps until pred() is true, at most maxFrames; returns whether it became true.
    bool stepUntil(const std::function<bool()>& pred, int maxFrames = 600, float dt = 1.0f / 60.0f);

    // Touches in world points (origin bottom-left); ids are independent fingers.
    void touchDown(const engine::Vec2& p, int id = 0);
    void touchMove(const engine::Vec2& p, int id = 0);
    void touchUp(const engine::Vec2& p, int id = 0);
    void touchCancel(int id = 0);
    // Down and up at the same point, no frame between.
    void tap(const engine::Vec2& p, int id = 0);

    const std::vector<std::string>& logLines() const { return _log; }
    bool logContains(const std::string& part) const;
    size_t logCount(const std::string& part) const;
    void clearLog() { _log.clear(); }

    // Fresh per harness, ends with '/'.
    const std::string& writablePath() const { return _writable; }
    engine::NullGLView* view() const { return _view.get(); }
    engine::NullRenderer* renderer() const { return _view->getNullRenderer(); }

    // Folders tests read from.
    static std::string assetsDir();
    static std::string sourceDir();
    // A font for label tests: the game's font if the assets hold it, else a system one; "" if none.
    static std::string findTestFont();

    // setUp runs when each harness starts (after the engine is set up), tearDown when it ends
    // (before the engine is reset). Register once, e.g. from a static initialiser.
    static void addExtension(std::function<void(Harness&)> setUp,
                             std::function<void(Harness&)> tearDown);

private:
    std::vector<std::string> _log;
    std::string _writable;
    engine::RefPtr<engine::NullGLView> _view;
    bool _echo = false;
};

// A fixture owning a Harness with the default options.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override { _harness = std::make_unique<Harness>(options()); }
    void TearDown() override { _harness.reset(); }
    virtual HarnessOptions options() const { return HarnessOptions(); }

    Harness& harness() { return *_harness; }
    void step(int frames = 1, float dt = 1.0f / 60.0f) { _harness->step(frames, dt); }
    void touchDown(const engine::Vec2& p, int id = 0) { _harness->touchDown(p, id); }
    void touchMove(const engine::Vec2& p, int id = 0) { _harness->touchMove(p, id); }
    void touchUp(const engine::Vec2& p, int id = 0) { _harness->touchUp(p, id); }
    void tap(const engine::Vec2& p, int id = 0) { _harness->tap(p, id); }
    bool logContains(const std::string& part) const { return _harness->logContains(part); }
    size_t logCount(const std::string& part) const { return _harness->logCount(part); }

    std::unique_ptr<Harness> _harness;
};

}  // namespace ghtest
