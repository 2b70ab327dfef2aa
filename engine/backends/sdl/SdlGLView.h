#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/backends/sdl/SdlGamepads.h"
#include "engine/backends/sdl/SdlRenderer.h"
#include "engine/math/Vec2.h"
#include "engine/platform/KeyEvent.h"
#include "engine/scene/GLView.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

// The game's window over SDL2, or an off-screen surface of the same size when headless.
//
// Input: the left mouse button is touch 0, each finger on a touch screen another touch (1, 2,
// ...), all in points with the origin at the bottom-left, sent to the Director's
// EventDispatcher. Keys go to the key callback. Minimising the window, losing focus or the
// system taking the app away reports "background", restoring or regaining focus
// "foreground", through the lifecycle callback; going to the background first cancels every
// touch the view has reported down.
//
// With no display (or no accelerated renderer) it falls back to off-screen drawing (or the
// software renderer) with one log line each, so a missing display never stops the game.
class SdlGLView : public GLView {
public:
    struct Options {
        Size size = Size(1280, 720);
        // Off-screen: SDL's "offscreen" video driver, nothing appears on the screen.
        bool headless = false;
        SdlRenderer::Kind renderer = SdlRenderer::Kind::Auto;
        bool vsync = true;
        // The window follows the size its host gives it (a browser page's canvas) instead of
        // keeping the one it opened with; the points stay those of `size`.
        bool resizable = false;
        // Draw at the screen's own pixels (more than one per point on a phone's screen).
        bool highDpi = false;
        // Frames go straight into the window (SdlRenderer::setDrawsStraightToWindow).
        bool straightToWindow = false;
    };

    // Autoreleased; null (with a log line) when not even an off-screen surface can be made.
    static SdlGLView* create(const std::string& title, const Options& options);
    ~SdlGLView() override;

    Size getFrameSize() const override { return _size; }
    Renderer* getRenderer() override { return _renderer.get(); }
    SdlRenderer* getSdlRenderer() { return _renderer.get(); }
    bool isOpenGLReady() const override { return _window != nullptr; }
    void pollEvents() override;
    bool windowShouldClose() const override { return _shouldClose; }
    // Frames are presented when the renderer finishes them; nothing is left to do here.
    void swapBuffers() override {}
    void end() override;

    // True when drawing off-screen (asked for, or because there is no display).
    bool isHeadless() const { return _headless; }
    void requestClose() { _shouldClose = true; }

    using KeyCallback = std::function<void(const KeyEvent&)>;
    void setKeyCallback(KeyCallback callback) { _onKey = std::move(callback); }
    void setLifecycleCallback(std::function<void(bool foreground)> callback) override {
        _onLifecycle = std::move(callback);
    }

    // Handles one SDL event as pollEvents would (tests feed synthetic events through it).
    void handleEvent(const SDL_Event& event);

private:
    SdlGLView() = default;
    bool open(const std::string& title, const Options& options);
    Vec2 toPoints(float windowX, float windowY) const;
    int touchIdForFinger(int64_t finger, bool allocate);
    void sendTouch(int phase, int id, const Vec2& point);
    // Every finger and the mouse button still down are cancelled and forgotten.
    void cancelTouches();
    void goToBackground();

    SDL_Window* _window = nullptr;
    std::unique_ptr<SdlRenderer> _renderer;
    Size _size;
    bool _headless = false;
    bool _videoInitialised = false;
    bool _shouldClose = false;
    bool _mouseDown = false;
    Vec2 _lastMouse;
    std::vector<int64_t> _fingers;  // index = touch id - 1; -1 marks a free slot
    std::vector<Vec2> _fingerAt;    // where each finger was last seen
    std::vector<int> _ids;          // reused for each dispatch
    std::vector<Vec2> _points;
    KeyCallback _onKey;
    std::function<void(bool foreground)> _onLifecycle;
    std::unique_ptr<SdlGamepads> _pads;  // pads arrive as keys through _onKey
};

}  // namespace engine
