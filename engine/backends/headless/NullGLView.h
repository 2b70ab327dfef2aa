/*
 * Stands in for a window: it reports the size it was given, and one flag, set by end(), drives
 * both the ready and the close answers.
 */
#pragma once

#include "engine/backends/headless/NullRenderer.h"
#include "engine/scene/GLView.h"

namespace engine {

// A view without a window, of a settable size, drawing through a NullRenderer.
class NullGLView : public GLView {
public:
    static NullGLView* create(const Size& frameSize = Size(1280, 720));

    void setFrameSize(const Size& size) { _size = size; }
    Size getFrameSize() const override { return _size; }
    Renderer* getRenderer() override { return &_renderer; }
    // The same object as getRenderer(), typed so that callers can reach the counters.
    NullRenderer* getNullRenderer() { return &_renderer; }
    bool isOpenGLReady() const override { return !_ended; }
    void pollEvents() override {}
    bool windowShouldClose() const override { return _ended; }
    void swapBuffers() override {}
    void end() override { _ended = true; }

private:
    // Private, so instances come from create() and are autoreleased.
    NullGLView() = default;

    Size _size;
    NullRenderer _renderer;
    bool _ended = false;
};

}  // namespace engine
