#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/math/Size.h"
#include "engine/render/Renderer.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Window;
struct SDL_Vertex;
struct SDL_Rect;

namespace engine {

struct DrawBatch;

// Draws DrawLists with an SDL_Renderer: straight-alpha blending, textures uploaded on first use
// with linear filtering.
//
// With a GPU each batch is one SDL_RenderGeometry call, drawn into an off-screen texture that is
// then copied to the window, so the last completed frame can be saved as a PNG at any time.
//
// On the CPU (SDL's software renderer) the cost is the pixels touched, so that path draws
// straight into the window's surface (it keeps the last frame), and upright single-colour quads
// (most sprites, labels and backgrounds) become blits: pictures are kept in the window's pixel
// layout, a quad drawn scaled or mirrored is drawn from a copy already scaled and mirrored to
// its size on screen (made once with the pixels SDL's own scaling gives, kept while it is
// drawn, in memory the renderer reuses so that steady frames allocate nothing), opaque pictures
// are copied without blending, whatever lies wholly off screen is skipped, and the clear is left
// out when the first picture covers the screen. What is left (turned skeleton parts) goes as one
// geometry call per run of triangles.
class SdlRenderer : public Renderer {
public:
    // Auto: accelerated, unless that turns out to be a GL that rasterises on the CPU (Mesa's
    // llvmpipe or softpipe, SwiftShader), which costs several times what the software path
    // does; in a browser always accelerated (WebGL is the only road to the screen there).
    enum class Kind { Auto, Accelerated, Software };

    // A renderer for the window whose frame is `points` in size. Says in one log line which
    // renderer it chose and why. Accelerated falls back to software. Null when neither can be
    // created.
    static SdlRenderer* create(SDL_Window* window, const Size& points, Kind kind, bool vsync);
    ~SdlRenderer() override;

    // Whether a GL_RENDERER string names a GL that rasterises on the CPU.
    static bool isSoftwareGL(const std::string& glRenderer);

    void beginFrame(const Color4B& clearColor) override;
    void submit(const DrawList& list) override;
    void endFrame() override;
    int drawCallsLastFrame() const override { return _drawCallsLast; }
    int maxTextureSide() const override { return _maxTextureSide; }
    bool saveScreenshot(const std::string& path) override;
    void releaseTexture(Texture* texture) override;
    bool presentWaitsForDisplay() const override { return _vsync; }

    // The last completed frame, straight RGBA8, rows top to bottom; false when unreadable.
    bool readPixels(int& width, int& height, std::vector<uint8_t>& rgba);
    bool isSoftware() const { return _software; }
    // Draw each frame straight into the window instead of a frame texture copied there at the
    // end: one full-screen pass less, for windows whose host reads the pictures itself (a
    // browser page); readPixels and so screenshots then have nothing to read.
    void setDrawsStraightToWindow(bool on) { _straightToWindow = on; }

    // Off by default only for tests, which compare the CPU path's shortcuts with the plain
    // triangles and copies they stand in for.
    void setCpuShortcuts(bool on) { _shortcuts = on; }
    // Scaled or mirrored copies kept for the CPU path, and their bytes.
    size_t keptPictures() const { return _pictures.size(); }
    size_t keptPictureBytes() const { return _pictureBytes; }

private:
    struct PictureKey {
        SDL_Texture* source;
        int sx, sy, sw, sh;  // the part of the source
        int w, h;            // size on screen, pixels
        int flip;
        bool operator==(const PictureKey& o) const;
    };
    struct PictureKeyHash {
        size_t operator()(const PictureKey& k) const;
    };
    // Rows y0 <= y < y1, columns x0 <= x < x1 of a picture, wholly opaque or not.
    struct Band {
        int y0, y1, x0, x1;
        bool opaque;
    };
    struct Picture {
        // A scaled or mirrored copy's pixels, in a block of _arena: RGBA, or when wholly opaque
        // and the screen takes the renderer's own blending, already in the screen's layout (its
        // rows are copied as they stand). Null: drawn from its source at its own size.
        uint8_t* pixels = nullptr;
        bool screenLayout = false;
        // Only for screens the renderer cannot blend into itself: the copy as an SDL texture.
        SDL_Texture* texture = nullptr;
        std::vector<Band> bands;
        uint64_t lastFrame = 0;
        size_t bytes = 0;
    };
    using PictureMap = std::unordered_map<PictureKey, Picture, PictureKeyHash>;

    // Memory for the copies' pixels: large chunks, each handing out blocks from its free runs
    // (the best fit; a block given back joins the runs beside it). A fight whose pictures keep
    // changing size (shadows, breathing figures) reuses the same memory instead of asking the
    // heap every frame; a new chunk comes only when no run is long enough.
    class PixelArena {
    public:
        PixelArena() = default;
        PixelArena(const PixelArena&) = delete;
        PixelArena& operator=(const PixelArena&) = delete;
        ~PixelArena();
        // A block of `bytes` (rounded up to whole cache lines, see rounded); null when the
        // heap has no room for a new chunk.
        uint8_t* take(size_t bytes);
        void give(uint8_t* block, size_t bytes, uint64_t frame);
        // Frees the chunks with nothing in them since before `frame`.
        void trim(uint64_t frame);
        static size_t rounded(size_t bytes) { return (bytes + 63) / 64 * 64; }

    private:
        struct Run {
            size_t at, size;
        };
        struct Chunk {
            uint8_t* memory;
            size_t size;
            size_t used;
            uint64_t emptySince;
            std::vector<Run> free;  // in address order, none touching another
        };
        std::vector<Chunk> _chunks;
    };

    // In a browser WebGL is the only road to the screen: the CPU path is not built there, and
    // what stands for it below is never called.
#if defined(__EMSCRIPTEN__)
    static constexpr bool kCpuPath = false;
#else
    static constexpr bool kCpuPath = true;
#endif
    bool cpu() const { return kCpuPath && _software; }

    SdlRenderer(SDL_Renderer* renderer, SDL_Window* window, const Size& points, bool software);
    SDL_Texture* textureFor(Texture* texture);
    bool drawGeometry(SDL_Texture* tex, const SDL_Vertex* vertices, int vertexCount,
                      const int* indices, int count);
    bool drawBatchInSoftware(const DrawBatch& batch, SDL_Texture* tex, const int* indices);
    bool blitQuad(SDL_Texture* tex, const Texture* texture, int base);
    bool copyInSoftware(SDL_Texture* tex, const Texture* texture, const SDL_Rect& src,
                        const SDL_Rect& dst, int flip, const uint8_t rgba[4]);
    Picture* pictureFor(const Texture* texture, const PictureKey& key, bool screenLayout);
    // An SDL texture for a copy kept as pixels, for screens the renderer cannot blend into.
    bool keepAsTexture(Picture& picture, const PictureKey& key);
    // Drops a picture, keeping its memory and its place in the map for the next one.
    PictureMap::iterator dropPicture(PictureMap::iterator it);
    void dropPicturesOf(SDL_Texture* tex);
    void forgetOldPictures();
    void queueTriangle(const int* q);
    bool flushTriangles(SDL_Texture* tex);
    bool onScreen(const SDL_Rect& r) const;
    static void opacityBands(const uint8_t* alpha, int w, int h, size_t stride,
                             std::vector<Band>& bands);
    // The clear of a frame drawn straight to the window is put off until the first drawing, and
    // left out on the rows that drawing covers with opaque pixels (_covered).
    void clearUncovered();
    bool ensureTarget();

    SDL_Renderer* _renderer;
    SDL_Window* _window;
    Size _points;
    bool _software;
    bool _straightToWindow = false;
    bool _vsync = false;  // the present waits for the display
    bool _shortcuts = true;
    SDL_Texture* _target = nullptr;
    int _targetWide = 0;
    int _targetHigh = 0;
    int _pixelsWide = 0;
    int _pixelsHigh = 0;
    bool _inFrame = false;
    bool _clearPending = false;
    std::vector<std::pair<int, int>> _covered;
    uint8_t _clear[4] = {0, 0, 0, 255};
    bool _framePresented = false;
    int _drawCalls = 0;
    int _drawCallsLast = 0;
    int _maxTextureSide = 0;  // 0: SDL names no limit
    uint64_t _frame = 0;
    std::vector<SDL_Vertex> _scratch;    // reused every frame
    std::vector<SDL_Vertex> _triangles;  // a run of triangles, three corners each
    std::vector<int> _triangleIndices;   // 0, 1, 2, ... for them
    const Texture* _triangleSource = nullptr;
    bool _reportedGeometryError = false;
    // CPU path: pictures' pixel formats in the window's layout, with and without alpha.
    uint32_t _alphaFormat = 0;
    uint32_t _opaqueFormat = 0;
    PictureMap _pictures;
    std::vector<PictureMap::node_type> _spareEntries;  // dropped pictures' places in the map
    PixelArena _arena;
    std::vector<int> _scaleColumns;  // room for scaleRgba
    size_t _pictureBytes = 0;
};

}  // namespace engine
