#include "engine/backends/sdl/SdlRenderer.h"

#include <SDL.h>
#if !defined(__EMSCRIPTEN__)
#include <SDL_image.h>
#endif

#if defined(__linux__) && !defined(__ANDROID__)
#include <dirent.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <iterator>
#include <new>

#if !defined(__EMSCRIPTEN__)
#include "engine/backends/sdl/SdlBlend.h"
#include "engine/backends/sdl/SdlTriangles.h"
#endif
#include "engine/base/Log.h"
#include "engine/render/DrawList.h"
#include "engine/render/Texture.h"

namespace engine {

static_assert(sizeof(Vertex) == sizeof(SDL_Vertex), "DrawList vertices must match SDL_Vertex");

namespace {

#if !defined(__EMSCRIPTEN__)
// How long a scaled or mirrored copy is kept once it stops being drawn, and how many bytes of
// them at most: enough for every picture of a level, while one that grows every frame (a
// pulsing button) cannot pile up.
constexpr uint64_t kPictureFrames = 30;
constexpr size_t kPictureBudget = 24u << 20;
// The memory of the copies comes in chunks of this size at least, each kept this long once
// nothing is in it.
constexpr size_t kArenaChunk = 4u << 20;
constexpr uint64_t kEmptyChunkFrames = 600;
// A picture is drawn in at most this many runs of rows.
constexpr size_t kMostBands = 12;
#endif

// The GL_RENDERER string of the renderer's current GL context, empty when it has none.
std::string glRendererString() {
    if (!SDL_GL_GetCurrentContext()) return {};
    using GetString = const unsigned char* (*)(unsigned int);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (!getString) return {};
    constexpr unsigned int kGlRenderer = 0x1F01;
    const unsigned char* name = getString(kGlRenderer);
    return name ? reinterpret_cast<const char*>(name) : std::string();
}

#if !defined(__EMSCRIPTEN__)
SDL_Renderer* createSoftware(SDL_Window* window) {
    // Otherwise SDL backs the window surface with a GL texture, and "software" would still go
    // through the GL driver on every present.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
}

bool regionOpaque(const Texture* texture, int x, int y, int w, int h) {
    const std::vector<uint8_t>& px = texture->getPixels();
    const int tw = texture->getPixelsWide();
    for (int row = y; row < y + h; ++row) {
        const uint8_t* p = &px[(static_cast<size_t>(row) * tw + x) * 4 + 3];
        for (int col = 0; col < w; ++col, p += 4) {
            if (*p != 255) return false;
        }
    }
    return true;
}
#endif

#if defined(__linux__) && !defined(__ANDROID__)
// A GL can only run on a GPU through a device node; without one, Mesa draws on the CPU. Knowing
// that before creating the GL renderer keeps the GL driver (tens of megabytes) out of memory.
bool noGpuDevice() {
    const char* forced = std::getenv("LIBGL_ALWAYS_SOFTWARE");
    if (forced && *forced && std::strcmp(forced, "0") != 0) return true;
    if (access("/dev/nvidia0", F_OK) == 0) return false;
    DIR* dri = opendir("/dev/dri");
    if (!dri) return true;
    bool found = false;
    while (dirent* e = readdir(dri)) {
        if (std::strncmp(e->d_name, "renderD", 7) == 0 || std::strncmp(e->d_name, "card", 4) == 0) {
            found = true;
            break;
        }
    }
    closedir(dri);
    return !found;
}
#else
bool noGpuDevice() {
    return false;
}
#endif

}  // namespace

bool SdlRenderer::isSoftwareGL(const std::string& glRenderer) {
    std::string lower(glRenderer);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const char* name : {"llvmpipe", "softpipe", "swiftshader", "software rasterizer"}) {
        if (lower.find(name) != std::string::npos) return true;
    }
    return false;
}

SdlRenderer* SdlRenderer::create(SDL_Window* window, const Size& points, Kind kind, bool vsync) {
    if (!window) return nullptr;
#if defined(__EMSCRIPTEN__)
    // A browser's WebGL, even SwiftShader's, beats any CPU drawing compiled to WebAssembly.
    if (kind == Kind::Auto) kind = Kind::Accelerated;
#endif
    SDL_Renderer* r = nullptr;
    bool software = kind == Kind::Software;
    std::string why = "asked for";
    if (kind == Kind::Auto && noGpuDevice()) {
        why = "no GPU device, so the GL would draw on the CPU";
        software = true;
    }
    if (!software) {
        Uint32 flags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE;
        if (vsync) flags |= SDL_RENDERER_PRESENTVSYNC;
        r = SDL_CreateRenderer(window, -1, flags);
        const std::string gl = r ? glRendererString() : std::string();
        if (!r) {
            why = std::string("no accelerated renderer: ") + SDL_GetError();
            software = true;
        } else if (kind == Kind::Auto && isSoftwareGL(gl)) {
            why = "the accelerated renderer is " + gl + ", a GL drawing on the CPU";
            SDL_DestroyRenderer(r);
            r = nullptr;
            software = true;
        } else if (kind == Kind::Auto) {
            why = gl.empty() ? std::string("found") : "on " + gl;
        } else if (!gl.empty()) {
            why = "asked for, on " + gl;
        }
    }
#if !defined(__EMSCRIPTEN__)
    if (!r) r = createSoftware(window);
#endif
    if (!r) {
        log("renderer: cannot create a renderer (%s)", SDL_GetError());
        return nullptr;
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(r, &info) == 0 && std::strcmp(info.name, "software") == 0) {
        software = true;
    }
    log("renderer: %s (%s)", software ? "software" : "accelerated", why.c_str());
    auto* renderer = new SdlRenderer(r, window, points, software);
    if (SDL_GetRendererInfo(r, &info) == 0) {
        if (info.max_texture_width > 0 && info.max_texture_height > 0) {
            renderer->_maxTextureSide = std::min(info.max_texture_width, info.max_texture_height);
        }
        renderer->_vsync = !software && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    }
    return renderer;
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, SDL_Window* window, const Size& points,
                         bool software)
    : _renderer(renderer), _window(window), _points(points), _software(software) {
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    if (cpu()) {
        // Room for the copies a level draws at once, so that a fight never grows the map.
        _pictures.reserve(256);
        _spareEntries.reserve(256);
        // Blits between surfaces of one channel layout take SDL's fast paths; anything else
        // goes through its generic per-pixel converter.
        SDL_Surface* screen = SDL_GetWindowSurface(_window);
        const Uint32 window = screen ? screen->format->format : SDL_GetWindowPixelFormat(_window);
        if (window == SDL_PIXELFORMAT_BGR888 || window == SDL_PIXELFORMAT_ABGR8888) {
            _alphaFormat = SDL_PIXELFORMAT_ABGR8888;
            _opaqueFormat = SDL_PIXELFORMAT_BGR888;
        } else if (window == SDL_PIXELFORMAT_RGB888 || window == SDL_PIXELFORMAT_ARGB8888) {
            _alphaFormat = SDL_PIXELFORMAT_ARGB8888;
            _opaqueFormat = SDL_PIXELFORMAT_RGB888;
        } else {
            _alphaFormat = _opaqueFormat = SDL_PIXELFORMAT_RGBA32;
        }
    }
}

SdlRenderer::~SdlRenderer() {
    // Copy: clearing a handle does not touch the set, but stay safe against future changes.
    std::vector<Texture*> held(trackedTextures().begin(), trackedTextures().end());
    for (Texture* t : held) {
        if (t->getBackendOwner() != this) continue;
        SDL_DestroyTexture(static_cast<SDL_Texture*>(t->getBackendHandle()));
        t->clearBackendHandle();
        untrackTexture(t);
    }
    if constexpr (kCpuPath) {
        for (auto it = _pictures.begin(); it != _pictures.end();) it = dropPicture(it);
    }
    if (_target) SDL_DestroyTexture(_target);
    SDL_DestroyRenderer(_renderer);
}

bool SdlRenderer::ensureTarget() {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(_renderer, &w, &h) != 0 || w <= 0 || h <= 0) return false;
    _pixelsWide = w;
    _pixelsHigh = h;
    if (cpu() || _straightToWindow) {
        // Straight into the window's surface or back buffer; no frame texture.
        if (_target) SDL_DestroyTexture(_target);
        _target = nullptr;
        return false;
    }
    if (_target && w == _targetWide && h == _targetHigh) return true;
    if (_target) SDL_DestroyTexture(_target);
    _target = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!_target) {
        log("renderer: cannot create the frame texture (%s)", SDL_GetError());
        return false;
    }
    _targetWide = w;
    _targetHigh = h;
    return true;
}

SDL_Texture* SdlRenderer::textureFor(Texture* texture) {
    if (!texture) return nullptr;
    auto* handle = static_cast<SDL_Texture*>(texture->getBackendHandle());
    if (handle && texture->getBackendOwner() == this &&
        texture->getUploadedVersion() == texture->getVersion()) {
        return handle;
    }
    const int w = texture->getPixelsWide();
    const int h = texture->getPixelsHigh();
    const std::vector<uint8_t>& pixels = texture->getPixels();
    Uint32 format = SDL_PIXELFORMAT_RGBA32;
#if !defined(__EMSCRIPTEN__)
    if (_software) format = regionOpaque(texture, 0, 0, w, h) ? _opaqueFormat : _alphaFormat;
#endif
    if (handle && texture->getBackendOwner() == this) {
        if constexpr (kCpuPath) dropPicturesOf(handle);
        Uint32 had = 0;
        int tw = 0, th = 0;
        SDL_QueryTexture(handle, &had, nullptr, &tw, &th);
        if (tw != w || th != h || had != format) {
            SDL_DestroyTexture(handle);
            handle = nullptr;
        }
    } else if (texture->getBackendOwner() && texture->getBackendOwner() != this) {
        // Uploaded by another renderer: that one keeps its copy until the texture dies.
        return nullptr;
    } else {
        handle = nullptr;
    }
    if (!handle) {
        // On the CPU path a streaming texture hands out its own pixels (SDL_LockTexture is a
        // pointer into them), already in the window's layout: opaque rows are copied from there
        // as they stand.
        handle = SDL_CreateTexture(
            _renderer, format, cpu() ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC,
            w, h);
        if (!handle) {
            log("renderer: cannot create a %dx%d texture for %s (%s)", w, h,
                texture->getPath().c_str(), SDL_GetError());
            texture->setBackendHandle(nullptr, nullptr, 0);
            return nullptr;
        }
        SDL_SetTextureBlendMode(handle, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(handle, SDL_ScaleModeLinear);
    }
    if (format == SDL_PIXELFORMAT_RGBA32) {
        SDL_UpdateTexture(handle, nullptr, pixels.data(), w * 4);
    } else {
        // A band of rows at a time: a whole converted copy of a big page would raise the peak
        // memory by its size at every upload.
        constexpr int kRows = 32;
        std::vector<uint8_t> converted(static_cast<size_t>(w) * 4 * std::min(h, kRows));
        for (int y = 0; y < h; y += kRows) {
            const int rows = std::min(kRows, h - y);
            SDL_ConvertPixels(w, rows, SDL_PIXELFORMAT_RGBA32,
                              pixels.data() + static_cast<size_t>(y) * w * 4, w * 4, format,
                              converted.data(), w * 4);
            const SDL_Rect band{0, y, w, rows};
            SDL_UpdateTexture(handle, &band, converted.data(), w * 4);
        }
    }
    texture->setBackendHandle(handle, this, texture->getVersion());
    trackTexture(texture);
    return handle;
}

void SdlRenderer::beginFrame(const Color4B& clearColor) {
    _drawCalls = 0;
    _inFrame = true;
    ++_frame;
    SDL_SetRenderTarget(_renderer, ensureTarget() ? _target : nullptr);
    _clear[0] = clearColor.r;
    _clear[1] = clearColor.g;
    _clear[2] = clearColor.b;
    _clear[3] = clearColor.a;
    _clearPending = true;
    _covered.clear();
    if (!cpu()) clearUncovered();
}

void SdlRenderer::clearUncovered() {
    if (!_clearPending) return;
    _clearPending = false;
    SDL_SetRenderDrawColor(_renderer, _clear[0], _clear[1], _clear[2], _clear[3]);
    if (!_shortcuts || _covered.empty()) {
        SDL_RenderClear(_renderer);
        return;
    }
    // Only the rows the first picture leaves uncovered: the rest it overwrites anyway.
    std::sort(_covered.begin(), _covered.end());
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
    int y = 0;
    for (const auto& rows : _covered) {
        if (rows.first > y) {
            const SDL_Rect r{0, y, _pixelsWide, rows.first - y};
            SDL_RenderFillRect(_renderer, &r);
        }
        y = std::max(y, rows.second);
    }
    if (y < _pixelsHigh) {
        const SDL_Rect r{0, y, _pixelsWide, _pixelsHigh - y};
        SDL_RenderFillRect(_renderer, &r);
    }
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    _covered.clear();
}

void SdlRenderer::submit(const DrawList& list) {
    if (!_inFrame || list.batches().empty()) return;
    const auto& in = list.vertices();
    _scratch.resize(in.size());
    // Points with y up onto pixels with y down.
    const float sx = _pixelsWide > 0 && _points.width > 0 ? _pixelsWide / _points.width : 1.0f;
    const float sy = _pixelsHigh > 0 && _points.height > 0 ? _pixelsHigh / _points.height : 1.0f;
    const float height = _points.height;
    for (size_t i = 0; i < in.size(); ++i) {
        const Vertex& v = in[i];
        SDL_Vertex& o = _scratch[i];
        o.position.x = v.x * sx;
        o.position.y = (height - v.y) * sy;
        o.color.r = v.color.r;
        o.color.g = v.color.g;
        o.color.b = v.color.b;
        o.color.a = v.color.a;
        o.tex_coord.x = v.u;
        o.tex_coord.y = v.v;
    }
    const int* indices = list.indices().data();
    for (const DrawBatch& b : list.batches()) {
        if (b.indexCount == 0) continue;
        SDL_Texture* tex = textureFor(b.texture);
        if (b.texture && !tex) continue;
        if constexpr (kCpuPath) {
            if (_software) {
                if (drawBatchInSoftware(b, tex, indices)) ++_drawCalls;
                continue;
            }
        }
        if (drawGeometry(tex, _scratch.data(), static_cast<int>(_scratch.size()),
                         indices + b.firstIndex, static_cast<int>(b.indexCount))) {
            ++_drawCalls;
        }
    }
}

bool SdlRenderer::drawGeometry(SDL_Texture* tex, const SDL_Vertex* vertices, int vertexCount,
                               const int* indices, int count) {
    if (count <= 0) return true;
    if (SDL_RenderGeometry(_renderer, tex, vertices, vertexCount, indices, count) == 0) {
        return true;
    }
    if (!_reportedGeometryError) {
        log("renderer: drawing failed (%s)", SDL_GetError());
        _reportedGeometryError = true;
    }
    return false;
}

#if !defined(__EMSCRIPTEN__)
bool SdlRenderer::onScreen(const SDL_Rect& r) const {
    return r.x < _pixelsWide && r.y < _pixelsHigh && r.x + r.w > 0 && r.y + r.h > 0;
}

// SDL's CPU rasteriser fills triangles pixel by pixel, about ten times slower than its blitter.
// Upright quads of one colour are therefore blitted, in the same order; everything else is
// drawn as triangles.
bool SdlRenderer::drawBatchInSoftware(const DrawBatch& b, SDL_Texture* tex, const int* indices) {
    const int* first = indices + b.firstIndex;
    const int count = static_cast<int>(b.indexCount);
    _triangleSource = b.texture;
    bool ok = true;
    for (int i = 0; i + 3 <= count;) {
        const int* q = first + i;
        const int base = q[0];
        const bool quadShape = i + 6 <= count && q[1] == base + 1 && q[2] == base + 2 &&
                               q[3] == base && q[4] == base + 2 && q[5] == base + 3;
        if (quadShape && blitQuad(tex, b.texture, base)) {
            i += 6;
            continue;
        }
        if (_shortcuts) {
            queueTriangle(q);
        } else {
            clearUncovered();
            // One triangle per call: given two triangles that make an upright rectangle, SDL's
            // CPU renderer takes them for a plain copy and loses a turned picture's orientation.
            ok = drawGeometry(tex, _scratch.data(), static_cast<int>(_scratch.size()), q, 3) && ok;
        }
        i += 3;
    }
    return flushTriangles(tex) && ok;
}

void SdlRenderer::queueTriangle(const int* q) {
    const SDL_Vertex& a = _scratch[static_cast<size_t>(q[0])];
    const SDL_Vertex& b = _scratch[static_cast<size_t>(q[1])];
    const SDL_Vertex& c = _scratch[static_cast<size_t>(q[2])];
    const float x0 = std::min({a.position.x, b.position.x, c.position.x});
    const float x1 = std::max({a.position.x, b.position.x, c.position.x});
    const float y0 = std::min({a.position.y, b.position.y, c.position.y});
    const float y1 = std::max({a.position.y, b.position.y, c.position.y});
    if (x1 < 0 || y1 < 0 || x0 >= _pixelsWide || y0 >= _pixelsHigh) return;
    // Corners of their own for every triangle: SDL's CPU renderer looks for two triangles that
    // share an edge and form an upright rectangle, and would copy those as a plain rectangle,
    // losing a turned picture's orientation.
    _triangles.push_back(a);
    _triangles.push_back(b);
    _triangles.push_back(c);
}

bool SdlRenderer::flushTriangles(SDL_Texture* tex) {
    if (_triangles.empty()) return true;
    clearUncovered();
    SDL_Surface* screen = _software && !_target ? SDL_GetWindowSurface(_window) : nullptr;
    if (_triangleSource && canBlendInto(screen)) {
        // Straight into the window's pixels, after what SDL still has queued.
        SDL_RenderFlush(_renderer);
        bool ok = true;
        static const int kCorners[3] = {0, 1, 2};
        for (size_t i = 0; i + 3 <= _triangles.size(); i += 3) {
            if (blendTriangle(screen, *_triangleSource, &_triangles[i])) continue;
            ok = drawGeometry(tex, &_triangles[i], 3, kCorners, 3) && ok;
            SDL_RenderFlush(_renderer);
        }
        _triangles.clear();
        return ok;
    }
    const int n = static_cast<int>(_triangles.size());
    while (static_cast<int>(_triangleIndices.size()) < n) {
        _triangleIndices.push_back(static_cast<int>(_triangleIndices.size()));
    }
    const bool ok = drawGeometry(tex, _triangles.data(), n, _triangleIndices.data(), n);
    _triangles.clear();
    return ok;
}

bool SdlRenderer::blitQuad(SDL_Texture* tex, const Texture* texture, int base) {
    if (base < 0 || static_cast<size_t>(base) + 4 > _scratch.size()) return false;
    const SDL_Vertex* v = &_scratch[static_cast<size_t>(base)];
    auto same = [](float a, float b) { return std::fabs(a - b) < 0.001f; };
    // Corners: bottom-left, bottom-right, top-right, top-left (in pixels, y down).
    if (!same(v[0].position.y, v[1].position.y) || !same(v[3].position.y, v[2].position.y) ||
        !same(v[0].position.x, v[3].position.x) || !same(v[1].position.x, v[2].position.x)) {
        return false;
    }
    const SDL_Color c = v[0].color;
    for (int k = 1; k < 4; ++k) {
        if (std::memcmp(&v[k].color, &c, sizeof c) != 0) return false;
    }
    SDL_FRect dst;
    dst.x = std::min(v[0].position.x, v[1].position.x);
    dst.y = std::min(v[0].position.y, v[3].position.y);
    dst.w = std::fabs(v[1].position.x - v[0].position.x);
    dst.h = std::fabs(v[3].position.y - v[0].position.y);
    if (dst.w <= 0 || dst.h <= 0) return true;  // nothing to draw
    // Whole pixels from the edges. SDL's CPU renderer takes the corner and the size apart, so
    // two quads that meet edge to edge at fractions of a pixel (the road's tiles, scaled to the
    // screen) left a dark column between them now and then; from the edges they always meet.
    const int left = static_cast<int>(std::floor(dst.x));
    const int top = static_cast<int>(std::floor(dst.y));
    const SDL_Rect pixels{left, top, static_cast<int>(std::floor(dst.x + dst.w)) - left,
                          static_cast<int>(std::floor(dst.y + dst.h)) - top};
    dst = SDL_FRect{static_cast<float>(pixels.x), static_cast<float>(pixels.y),
                    static_cast<float>(pixels.w), static_cast<float>(pixels.h)};
    const bool culled = _shortcuts && (pixels.w <= 0 || pixels.h <= 0 || !onScreen(pixels));

    if (!tex) {
        if (culled) return true;
        if (!flushTriangles(tex)) return false;
        const bool solid = _shortcuts && c.a == 255;
        if (solid && pixels.x <= 0 && pixels.x + pixels.w >= _pixelsWide) {
            _covered.push_back({pixels.y, pixels.y + pixels.h});
        }
        clearUncovered();
        SDL_SetRenderDrawColor(_renderer, c.r, c.g, c.b, c.a);
        // An opaque fill needs no blending: the same pixels, without reading the old ones.
        if (solid) SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
        const int rc = SDL_RenderFillRectF(_renderer, &dst);
        if (solid) SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
        return rc == 0;
    }
    if (!same(v[0].tex_coord.x, v[3].tex_coord.x) || !same(v[1].tex_coord.x, v[2].tex_coord.x) ||
        !same(v[0].tex_coord.y, v[1].tex_coord.y) || !same(v[3].tex_coord.y, v[2].tex_coord.y)) {
        return false;
    }
    const float tw = static_cast<float>(texture->getPixelsWide());
    const float th = static_cast<float>(texture->getPixelsHigh());
    const float u0 = std::min(v[0].tex_coord.x, v[1].tex_coord.x) * tw;
    const float u1 = std::max(v[0].tex_coord.x, v[1].tex_coord.x) * tw;
    const float t0 = std::min(v[0].tex_coord.y, v[3].tex_coord.y) * th;
    const float t1 = std::max(v[0].tex_coord.y, v[3].tex_coord.y) * th;
    // The blitter takes whole pixels of the picture.
    auto whole = [](float x) { return std::fabs(x - std::round(x)) < 0.01f; };
    if (!whole(u0) || !whole(u1) || !whole(t0) || !whole(t1)) return false;
    SDL_Rect src{static_cast<int>(std::lround(u0)), static_cast<int>(std::lround(t0)),
                 static_cast<int>(std::lround(u1 - u0)), static_cast<int>(std::lround(t1 - t0))};
    if (src.w <= 0 || src.h <= 0 || src.x < 0 || src.y < 0 ||
        src.x + src.w > texture->getPixelsWide() || src.y + src.h > texture->getPixelsHigh()) {
        return false;
    }
    if (culled) return true;
    int flip = SDL_FLIP_NONE;
    if ((v[1].position.x - v[0].position.x) * (v[1].tex_coord.x - v[0].tex_coord.x) < 0) {
        flip |= SDL_FLIP_HORIZONTAL;
    }
    if ((v[3].position.y - v[0].position.y) * (v[3].tex_coord.y - v[0].tex_coord.y) < 0) {
        flip |= SDL_FLIP_VERTICAL;
    }
    if (!flushTriangles(tex)) return false;
    const uint8_t rgba[4] = {c.r, c.g, c.b, c.a};
    if (_shortcuts) return copyInSoftware(tex, texture, src, pixels, flip, rgba);

    clearUncovered();
    SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(tex, c.a);
    const int rc = SDL_RenderCopyExF(_renderer, tex, &src, &dst, 0.0, nullptr,
                                     static_cast<SDL_RendererFlip>(flip));
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
    return rc == 0;
}

// SDL's CPU renderer scales and mirrors a copy through temporary surfaces it makes and frees on
// every call; a copy at the picture's own size is a plain blit. So a quad drawn scaled or
// mirrored is drawn from a copy of its picture made once at that size and way round, by the
// same scaling SDL would do. Rows that are wholly opaque are copied without blending.
bool SdlRenderer::copyInSoftware(SDL_Texture* tex, const Texture* texture, const SDL_Rect& src,
                                 const SDL_Rect& dst, int flip, const uint8_t rgba[4]) {
    // Blending is done here, several pixels at a time; SDL's blitter takes one.
    SDL_Surface* screen = _software && !_target ? SDL_GetWindowSurface(_window) : nullptr;
    const bool ownBlend = canBlendInto(screen) && screen->format->Amask == 0;
    const PictureKey key{tex, src.x, src.y, src.w, src.h, dst.w, dst.h, flip};
    Picture* picture = pictureFor(texture, key, ownBlend);
    if (!picture) return false;
    const bool solid = rgba[3] == 255;
    if (_clearPending) {
        _covered.clear();
        if (solid && dst.x <= 0 && dst.x + dst.w >= _pixelsWide) {
            for (const Band& b : picture->bands) {
                if (b.opaque) _covered.push_back({dst.y + b.y0, dst.y + b.y1});
            }
        }
        clearUncovered();
    }
    const bool plain = (rgba[0] & rgba[1] & rgba[2] & rgba[3]) == 255;
    const bool kept = picture->pixels != nullptr;
    if (kept && !ownBlend && !picture->texture && !keepAsTexture(*picture, key)) return false;
    const bool blendHere = kept ? ownBlend : plain && ownBlend;
    SDL_Texture* from = picture->texture ? picture->texture : tex;
    // SDL copies the opaque rows of a picture kept with alpha one pixel at a time (it masks the
    // alpha off for the window), so they are copied here: those of a picture drawn at its own
    // size straight from the texture's own pixels, whose layout is the window's (the alpha byte
    // stands where the window's is unused), else converted eight at a time. Only a wholly
    // opaque picture, kept without alpha, is one SDL copies row by row.
    Uint32 fromFormat = 0;
    const bool copyHere = blendHere && !kept &&
                          SDL_QueryTexture(from, &fromFormat, nullptr, nullptr, nullptr) == 0 &&
                          fromFormat != _opaqueFormat;
    const uint8_t* own = nullptr;
    int ownPitch = 0;
    if (copyHere && fromFormat == _alphaFormat && screen->format->format == _opaqueFormat) {
        void* locked = nullptr;
        if (SDL_LockTexture(from, nullptr, &locked, &ownPitch) == 0) {
            own = static_cast<const uint8_t*>(locked);
        }
    } else if (kept && picture->screenLayout && plain) {
        own = picture->pixels;
        ownPitch = key.w * 4;
    }
    bool flushed = false;
    SDL_SetTextureColorMod(from, rgba[0], rgba[1], rgba[2]);
    SDL_SetTextureAlphaMod(from, rgba[3]);
    int rc = 0;
    for (const Band& b : picture->bands) {
        const int bw = b.x1 - b.x0, bh = b.y1 - b.y0;
        const SDL_Rect part =
            kept ? SDL_Rect{b.x0, b.y0, bw, bh} : SDL_Rect{src.x + b.x0, src.y + b.y0, bw, bh};
        const SDL_Rect to{dst.x + b.x0, dst.y + b.y0, bw, bh};
        if (!onScreen(to)) continue;
        if (blendHere && (kept || !b.opaque || copyHere)) {
            if (!flushed) SDL_RenderFlush(_renderer);  // what SDL has queued goes first
            flushed = true;
            const SDL_Rect screenRect{0, 0, screen->w, screen->h};
            SDL_Rect shown;
            if (!SDL_IntersectRect(&to, &screenRect, &shown)) continue;
            const int px = part.x + (shown.x - to.x), py = part.y + (shown.y - to.y);
            if (own && b.opaque) {
                for (int row = 0; row < shown.h; ++row) {
                    std::memcpy(static_cast<uint8_t*>(screen->pixels) +
                                    static_cast<size_t>(shown.y + row) * screen->pitch +
                                    static_cast<size_t>(shown.x) * 4,
                                own + static_cast<size_t>(py + row) * ownPitch +
                                    static_cast<size_t>(px) * 4,
                                static_cast<size_t>(shown.w) * 4);
                }
                continue;
            }
            const uint8_t* pixels = kept ? picture->pixels : texture->getPixels().data();
            const size_t stride = static_cast<size_t>(kept ? key.w : texture->getPixelsWide());
            for (int row = 0; row < shown.h; ++row) {
                auto* out = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(screen->pixels) +
                                                        static_cast<size_t>(shown.y + row) *
                                                            screen->pitch) +
                            shown.x;
                const uint8_t* in = pixels + ((static_cast<size_t>(py + row) * stride) + px) * 4;
                if (plain) {
                    blendRgbaOntoXrgb(out, in, shown.w);
                } else {
                    blendTintedOntoXrgb(out, in, shown.w, picture->screenLayout, rgba);
                }
            }
            continue;
        }
        SDL_SetTextureBlendMode(from, b.opaque && solid ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        rc |= SDL_RenderCopy(_renderer, from, &part, &to);
    }
    if (own && !kept) SDL_UnlockTexture(from);
    SDL_SetTextureColorMod(from, 255, 255, 255);
    SDL_SetTextureAlphaMod(from, 255);
    SDL_SetTextureBlendMode(from, SDL_BLENDMODE_BLEND);
    return rc == 0;
}

#endif  // the CPU path

// The CPU path's map and arena are members in every build.
bool SdlRenderer::PictureKey::operator==(const PictureKey& o) const {
    return source == o.source && sx == o.sx && sy == o.sy && sw == o.sw && sh == o.sh && w == o.w &&
           h == o.h && flip == o.flip;
}

size_t SdlRenderer::PictureKeyHash::operator()(const PictureKey& k) const {
    size_t h = std::hash<const void*>()(k.source);
    for (int v : {k.sx, k.sy, k.sw, k.sh, k.w, k.h, k.flip}) {
        h = h * 1000003u ^ static_cast<size_t>(static_cast<unsigned>(v));
    }
    return h;
}

#if !defined(__EMSCRIPTEN__)
// Runs of rows to draw: wholly opaque ones (copied), and others (blended) narrowed to the columns
// that show anything; rows with nothing to show are left out. Alpha is every fourth byte from
// `alpha`, rows `stride` bytes apart. Many short runs cost more calls than they save: past
// kMostBands they become one.
void SdlRenderer::opacityBands(const uint8_t* alpha, int w, int h, size_t stride,
                               std::vector<Band>& bands) {
    bands.clear();
    bool extend = false;  // whether the previous row belongs to the last band
    bool merged = false;  // past kMostBands: one band, not opaque, takes every row that shows
    for (int y = 0; y < h; ++y) {
        const uint8_t* p = alpha + stride * static_cast<size_t>(y);
        bool opaque = true;
        int first = -1, last = -1;
        for (int x = 0; x < w; ++x) {
            const uint8_t a = p[4 * static_cast<size_t>(x)];
            opaque = opaque && a == 255;
            if (a != 0) {
                if (first < 0) first = x;
                last = x;
            }
        }
        if (first < 0) {
            extend = false;
            continue;
        }
        if (merged || (extend && bands.back().opaque == opaque)) {
            Band& band = bands.back();
            band.y1 = y + 1;
            band.x0 = std::min(band.x0, merged || !opaque ? first : 0);
            band.x1 = std::max(band.x1, merged || !opaque ? last + 1 : w);
        } else if (bands.size() == kMostBands) {
            Band all{bands.front().y0, y + 1, opaque ? 0 : first, opaque ? w : last + 1, false};
            for (const Band& band : bands) {
                all.x0 = std::min(all.x0, band.x0);
                all.x1 = std::max(all.x1, band.x1);
            }
            bands.assign(1, all);
            merged = true;
        } else {
            bands.push_back({y, y + 1, opaque ? 0 : first, opaque ? w : last + 1, opaque});
        }
        extend = true;
    }
}

SdlRenderer::Picture* SdlRenderer::pictureFor(const Texture* texture, const PictureKey& key,
                                              bool screenLayout) {
    auto found = _pictures.find(key);
    if (found != _pictures.end()) {
        found->second.lastFrame = _frame;
        return &found->second;
    }
    const bool ownSize = key.flip == SDL_FLIP_NONE && key.sw == key.w && key.sh == key.h;
    const size_t bytes = ownSize ? 0 : static_cast<size_t>(key.w) * static_cast<size_t>(key.h) * 4;
    uint8_t* pixels = bytes ? _arena.take(bytes) : nullptr;
    if (bytes && !pixels) return nullptr;

    PictureMap::iterator it;
    if (!_spareEntries.empty()) {
        PictureMap::node_type entry = std::move(_spareEntries.back());
        _spareEntries.pop_back();
        entry.key() = key;
        it = _pictures.insert(std::move(entry)).position;
    } else {
        it = _pictures.emplace(key, Picture()).first;
        it->second.bands.reserve(kMostBands + 1);
    }
    Picture& picture = it->second;
    picture.lastFrame = _frame;
    const int tw = texture->getPixelsWide();
    const uint8_t* from = texture->getPixels().data() + (static_cast<size_t>(key.sy) * tw + key.sx) * 4;
    if (ownSize) {
        // At its own size: drawn from the picture itself.
        opacityBands(from + 3, key.sw, key.sh, static_cast<size_t>(tw) * 4, picture.bands);
        return &picture;
    }
    scaleRgba(from, static_cast<size_t>(tw) * 4, key.sw, key.sh, pixels, key.w, key.h, key.flip,
              _scaleColumns);
    // Scaling blurs the edges of what is opaque: the rows come from the copy itself.
    opacityBands(pixels + 3, key.w, key.h, static_cast<size_t>(key.w) * 4, picture.bands);
    picture.pixels = pixels;
    picture.screenLayout =
        screenLayout && picture.bands.size() == 1 && picture.bands[0].opaque &&
        picture.bands[0].y0 == 0 && picture.bands[0].y1 == key.h;
    if (picture.screenLayout) rgbaToXrgb(pixels, static_cast<size_t>(key.w) * key.h);
    picture.bytes = PixelArena::rounded(bytes);
    _pictureBytes += picture.bytes;
    return &picture;
}

bool SdlRenderer::keepAsTexture(Picture& picture, const PictureKey& key) {
    const Uint32 format = picture.screenLayout ? _opaqueFormat : _alphaFormat;
    picture.texture = SDL_CreateTexture(_renderer, format, SDL_TEXTUREACCESS_STATIC, key.w, key.h);
    if (!picture.texture) return false;
    if (picture.screenLayout) {
        SDL_UpdateTexture(picture.texture, nullptr, picture.pixels, key.w * 4);
        return true;
    }
    std::vector<uint8_t> converted(static_cast<size_t>(key.w) * key.h * 4);
    SDL_ConvertPixels(key.w, key.h, SDL_PIXELFORMAT_RGBA32, picture.pixels, key.w * 4, format,
                      converted.data(), key.w * 4);
    SDL_UpdateTexture(picture.texture, nullptr, converted.data(), key.w * 4);
    return true;
}

SdlRenderer::PictureMap::iterator SdlRenderer::dropPicture(PictureMap::iterator it) {
    Picture& picture = it->second;
    if (picture.texture) SDL_DestroyTexture(picture.texture);
    picture.texture = nullptr;
    if (picture.pixels) _arena.give(picture.pixels, picture.bytes, _frame);
    picture.pixels = nullptr;
    picture.screenLayout = false;
    _pictureBytes -= picture.bytes;
    picture.bytes = 0;
    const auto next = std::next(it);
    _spareEntries.push_back(_pictures.extract(it));
    return next;
}

void SdlRenderer::dropPicturesOf(SDL_Texture* tex) {
    for (auto it = _pictures.begin(); it != _pictures.end();) {
        it = it->first.source == tex ? dropPicture(it) : std::next(it);
    }
}

void SdlRenderer::forgetOldPictures() {
    uint64_t keepFrom = _frame > kPictureFrames ? _frame - kPictureFrames : 0;
    while (true) {
        for (auto it = _pictures.begin(); it != _pictures.end();) {
            it = it->second.lastFrame < keepFrom ? dropPicture(it) : std::next(it);
        }
        if (_pictureBytes <= kPictureBudget || keepFrom >= _frame) break;
        ++keepFrom;  // over budget: the longest unused go first
    }
    _arena.trim(_frame > kEmptyChunkFrames ? _frame - kEmptyChunkFrames : 0);
}

#endif  // the CPU path

SdlRenderer::PixelArena::~PixelArena() {
    for (Chunk& chunk : _chunks) delete[] chunk.memory;
}

#if !defined(__EMSCRIPTEN__)
uint8_t* SdlRenderer::PixelArena::take(size_t bytes) {
    bytes = rounded(bytes);
    Chunk* best = nullptr;
    size_t bestRun = 0;
    for (Chunk& chunk : _chunks) {
        for (size_t i = 0; i < chunk.free.size(); ++i) {
            const Run& run = chunk.free[i];
            if (run.size >= bytes && (!best || run.size < best->free[bestRun].size)) {
                best = &chunk;
                bestRun = i;
            }
        }
    }
    if (!best) {
        const size_t size = std::max(kArenaChunk, bytes);
        auto* memory = new (std::nothrow) uint8_t[size];
        if (!memory) return nullptr;
        _chunks.push_back(Chunk{memory, size, 0, 0, {}});
        best = &_chunks.back();
        best->free.reserve(64);
        best->free.push_back({0, size});
        bestRun = 0;
    }
    Run& run = best->free[bestRun];
    uint8_t* block = best->memory + run.at;
    run.at += bytes;
    run.size -= bytes;
    if (run.size == 0) best->free.erase(best->free.begin() + static_cast<long>(bestRun));
    best->used += bytes;
    return block;
}

void SdlRenderer::PixelArena::give(uint8_t* block, size_t bytes, uint64_t frame) {
    bytes = rounded(bytes);
    for (Chunk& chunk : _chunks) {
        if (block < chunk.memory || block >= chunk.memory + chunk.size) continue;
        const size_t at = static_cast<size_t>(block - chunk.memory);
        auto next = std::lower_bound(chunk.free.begin(), chunk.free.end(), at,
                                     [](const Run& r, size_t a) { return r.at < a; });
        const bool joinsPrevious = next != chunk.free.begin() && std::prev(next)->at + std::prev(next)->size == at;
        const bool joinsNext = next != chunk.free.end() && at + bytes == next->at;
        if (joinsPrevious && joinsNext) {
            std::prev(next)->size += bytes + next->size;
            chunk.free.erase(next);
        } else if (joinsPrevious) {
            std::prev(next)->size += bytes;
        } else if (joinsNext) {
            next->at = at;
            next->size += bytes;
        } else {
            chunk.free.insert(next, Run{at, bytes});
        }
        chunk.used -= bytes;
        if (chunk.used == 0) chunk.emptySince = frame;
        return;
    }
}

void SdlRenderer::PixelArena::trim(uint64_t frame) {
    for (size_t i = _chunks.size(); i-- > 0;) {
        if (_chunks[i].used != 0 || _chunks[i].emptySince >= frame) continue;
        delete[] _chunks[i].memory;
        _chunks.erase(_chunks.begin() + static_cast<long>(i));
    }
}

#endif  // the CPU path

void SdlRenderer::endFrame() {
    if (!_inFrame) return;
    _inFrame = false;
    clearUncovered();  // a frame with nothing drawn is still cleared
    _drawCallsLast = _drawCalls;
    if (_target) {
        SDL_SetRenderTarget(_renderer, nullptr);
        SDL_RenderCopy(_renderer, _target, nullptr, nullptr);
    }
    // SDL queues draws until the present; run them first, so only the present itself is left
    // after the wait and the frame reaches the screen on its deadline.
    SDL_RenderFlush(_renderer);
    waitToPresent();
    SDL_RenderPresent(_renderer);
    _framePresented = true;
    if constexpr (kCpuPath) {
        if (!_pictures.empty()) forgetOldPictures();
    }
}

bool SdlRenderer::readPixels(int& width, int& height, std::vector<uint8_t>& rgba) {
    // Drawn straight to the window, the last frame stays in its surface after the present.
    if (!_target && !(cpu() && _framePresented)) return false;
    width = _pixelsWide;
    height = _pixelsHigh;
    rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    SDL_SetRenderTarget(_renderer, _target);
    int rc =
        SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), width * 4);
    SDL_SetRenderTarget(_renderer, _inFrame ? _target : nullptr);
    if (rc != 0) {
        log("renderer: cannot read the frame (%s)", SDL_GetError());
        return false;
    }
    return true;
}

bool SdlRenderer::saveScreenshot(const std::string& path) {
    int w = 0, h = 0;
    std::vector<uint8_t> pixels;
    if (!readPixels(w, h, pixels)) {
        log("renderer: no frame to save to %s", path.c_str());
        return false;
    }
    // The frame is opaque on screen whatever alpha the clear colour had.
    for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
#if defined(__EMSCRIPTEN__)
    // A page's pictures are the browser's to take: no PNG writer is linked in there.
    log("renderer: cannot save %s: no screenshots in a browser", path.c_str());
    return false;
#else
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        log("renderer: cannot save %s (%s)", path.c_str(), SDL_GetError());
        return false;
    }
    const bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
    if (!ok) log("renderer: cannot save %s (%s)", path.c_str(), IMG_GetError());
    SDL_FreeSurface(surface);
    return ok;
#endif
}

void SdlRenderer::releaseTexture(Texture* texture) {
    if (texture->getBackendOwner() == this) {
        auto* handle = static_cast<SDL_Texture*>(texture->getBackendHandle());
        if constexpr (kCpuPath) dropPicturesOf(handle);
        SDL_DestroyTexture(handle);
    }
    texture->clearBackendHandle();
    untrackTexture(texture);
}

}  // namespace engine
