#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <unordered_set>

#include "engine/base/Types.h"
#include "engine/math/Size.h"

namespace engine {

class DrawList;
class Texture;

// Turns a frame's DrawList into pixels. The Director calls, once per drawn frame:
// beginFrame(clear), submit(list) (once or more), endFrame(). Implementations upload a
// texture's pixels on first use (and again when Texture::getVersion() moves past
// getUploadedVersion()), record their object with Texture::setBackendHandle(handle, this, version)
// and trackTexture(texture), and sample with linear filtering.
//
// DrawList coordinates are points, origin bottom-left; the renderer maps them onto its pixels.
class Renderer {
public:
    Renderer() = default;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;
    // Detaches every texture still tracked, so none calls back into a dead renderer. Derived
    // classes free their backend objects in their own destructor first.
    virtual ~Renderer();

    virtual void beginFrame(const Color4B& clearColor) = 0;
    virtual void submit(const DrawList& list) = 0;
    virtual void endFrame() = 0;
    // Draw calls (batches actually drawn) of the last completed frame.
    virtual int drawCallsLastFrame() const = 0;
    // The longest side of a texture the backend can hold; 0 when it sets no limit.
    virtual int maxTextureSide() const { return 0; }
    // Writes the last completed frame as a PNG; false (and one log line) when it cannot.
    virtual bool saveScreenshot(const std::string& path) = 0;
    // Called by a dying texture that carries this renderer's handle. Implementations free the
    // backend object and call untrackTexture(texture).
    virtual void releaseTexture(Texture* texture) = 0;

    // The host's frame pacing, run by endFrame once the frame is wholly drawn and just before it
    // goes to the screen, so a frame is shown on time however long its drawing took. Not used
    // when the present itself waits for the display.
    void setPresentWait(std::function<void()> wait) { _presentWait = std::move(wait); }
    // True when presenting waits for the display's refresh (vsync that really holds).
    virtual bool presentWaitsForDisplay() const { return false; }
    // Seconds the last frame spent in the present wait (not drawing).
    double lastPresentWait() const { return _lastPresentWait; }
    // When the last frame was handed to the screen: the moment its present began.
    std::chrono::steady_clock::time_point lastPresentAt() const { return _presentAt; }

protected:
    // Implementations call this in endFrame after their last drawing, right before presenting.
    void waitToPresent();

    void trackTexture(Texture* texture) { _tracked.insert(texture); }
    void untrackTexture(Texture* texture) { _tracked.erase(texture); }
    const std::unordered_set<Texture*>& trackedTextures() const { return _tracked; }

private:
    std::unordered_set<Texture*> _tracked;
    std::function<void()> _presentWait;
    double _lastPresentWait = 0;
    std::chrono::steady_clock::time_point _presentAt;
};

}  // namespace engine
