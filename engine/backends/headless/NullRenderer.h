#pragma once

#include <cstddef>

#include "engine/render/Renderer.h"

namespace engine {

// A renderer that draws nothing and counts what it would draw: for tests and benchmarks.
// saveScreenshot always fails (there are no pixels).
class NullRenderer : public Renderer {
public:
    ~NullRenderer() override;

    void beginFrame(const Color4B& clearColor) override;
    void submit(const DrawList& list) override;
    void endFrame() override;
    int drawCallsLastFrame() const override { return _drawCallsLast; }
    bool saveScreenshot(const std::string& path) override;
    void releaseTexture(Texture* texture) override;

    int framesDrawn() const { return _frames; }
    size_t quadsLastFrame() const { return _quadsLast; }

private:
    int _drawCalls = 0;
    int _drawCallsLast = 0;
    size_t _quads = 0, _quadsLast = 0;
    int _frames = 0;
};

}  // namespace engine
