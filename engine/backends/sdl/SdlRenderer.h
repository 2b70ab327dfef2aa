#pragma once

#include <string>
#include <vector>

#include "engine/math/Size.h"
#include "engine/render/Renderer.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Window;
struct SDL_Vertex;

namespace engine {

struct DrawBatch;

// Draws DrawLists with an SDL_Renderer: one SDL_RenderGeometry call per batch, straight-alpha
// blending, textures uploaded on first use with linear filtering. On the CPU renderer upright
// single-colour quads are blitted instead, which is much faster there and looks the same. Each
// frame is drawn into an off-screen texture and then copied to the window, so the last completed
// frame can be saved as a PNG at any time.
class SdlRenderer : public Renderer {
public:
    enum class Kind { Accelerated, Software };

    // A renderer for the window whose frame is `points` in size. Accelerated falls back to
    // software (one log line). Null when neither can be created.
    static SdlRenderer* create(SDL_Window* window, const Size& points, Kind kind, bool vsync);
    ~SdlRenderer() override;

    void beginFrame(const Color4B& clearColor) override;
    void submit(const DrawList& list) override;
    void endFrame() override;
    int drawCallsLastFrame() const override { return _drawCallsLast; }
    bool saveScreenshot(const std::string& path) override;
    void releaseTexture(Texture* texture) override;

    // The last completed frame, straight RGBA8, rows top to bottom; false when unreadable.
    bool readPixels(int& width, int& height, std::vector<uint8_t>& rgba);
    bool isSoftware() const { return _software; }
    // SDL's name for the driver ("opengl", "opengles2", "software", ...).
    const std::string& driverName() const { return _driverName; }

private:
    SdlRenderer(SDL_Renderer* renderer, const Size& points, bool software);
    SDL_Texture* textureFor(Texture* texture);
    bool drawGeometry(SDL_Texture* tex, const int* indices, int count);
    bool drawBatchInSoftware(const DrawBatch& batch, SDL_Texture* tex, const int* indices);
    bool blitQuad(SDL_Texture* tex, const Texture* texture, int base);
    bool ensureTarget();

    SDL_Renderer* _renderer;
    Size _points;
    bool _software;
    std::string _driverName;
    SDL_Texture* _target = nullptr;
    int _pixelsWide = 0;
    int _pixelsHigh = 0;
    bool _inFrame = false;
    int _drawCalls = 0;
    int _drawCallsLast = 0;
    std::vector<SDL_Vertex> _scratch;  // reused every frame
    bool _reportedGeometryError = false;
};

}  // namespace engine
