#include "engine/backends/sdl/SdlRenderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/render/DrawList.h"
#include "engine/render/Texture.h"

namespace engine {

static_assert(sizeof(Vertex) == sizeof(SDL_Vertex), "DrawList vertices must match SDL_Vertex");

SdlRenderer* SdlRenderer::create(SDL_Window* window, const Size& points, Kind kind, bool vsync) {
    if (!window) return nullptr;
    SDL_Renderer* r = nullptr;
    if (kind == Kind::Accelerated) {
        Uint32 flags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE;
        if (vsync) flags |= SDL_RENDERER_PRESENTVSYNC;
        r = SDL_CreateRenderer(window, -1, flags);
        if (!r) {
            log("renderer: no accelerated renderer (%s); drawing in software", SDL_GetError());
        }
    }
    bool software = false;
    if (!r) {
        // Otherwise SDL backs the window surface with a GL texture, and "software" would still
        // go through the GL driver on every present.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
        software = true;
    }
    if (!r) {
        log("renderer: cannot create a renderer (%s)", SDL_GetError());
        return nullptr;
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(r, &info) == 0 && std::strcmp(info.name, "software") == 0) {
        software = true;
    }
    auto* renderer = new SdlRenderer(r, points, software);
    if (SDL_GetRendererInfo(r, &info) == 0) renderer->_driverName = info.name;
    return renderer;
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, const Size& points, bool software)
    : _renderer(renderer), _points(points), _software(software) {
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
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
    if (_target) SDL_DestroyTexture(_target);
    SDL_DestroyRenderer(_renderer);
}

bool SdlRenderer::ensureTarget() {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(_renderer, &w, &h) != 0 || w <= 0 || h <= 0) return false;
    if (_target && w == _pixelsWide && h == _pixelsHigh) return true;
    if (_target) SDL_DestroyTexture(_target);
    _target = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!_target) {
        log("renderer: cannot create the frame texture (%s)", SDL_GetError());
        return false;
    }
    _pixelsWide = w;
    _pixelsHigh = h;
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
    if (handle && texture->getBackendOwner() == this) {
        int tw = 0, th = 0;
        SDL_QueryTexture(handle, nullptr, nullptr, &tw, &th);
        if (tw != w || th != h) {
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
        handle =
            SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
        if (!handle) {
            log("renderer: cannot create a %dx%d texture for %s (%s)", w, h,
                texture->getPath().c_str(), SDL_GetError());
            texture->setBackendHandle(nullptr, nullptr, 0);
            return nullptr;
        }
        SDL_SetTextureBlendMode(handle, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(handle, SDL_ScaleModeLinear);
    }
    SDL_UpdateTexture(handle, nullptr, texture->getPixels().data(), w * 4);
    texture->setBackendHandle(handle, this, texture->getVersion());
    trackTexture(texture);
    return handle;
}

void SdlRenderer::beginFrame(const Color4B& clearColor) {
    _drawCalls = 0;
    _inFrame = true;
    SDL_SetRenderTarget(_renderer, ensureTarget() ? _target : nullptr);
    SDL_SetRenderDrawColor(_renderer, clearColor.r, clearColor.g, clearColor.b, clearColor.a);
    SDL_RenderClear(_renderer);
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
        const bool ok =
            _software ? drawBatchInSoftware(b, tex, indices)
                      : drawGeometry(tex, indices + b.firstIndex, static_cast<int>(b.indexCount));
        if (ok) ++_drawCalls;
    }
}

bool SdlRenderer::drawGeometry(SDL_Texture* tex, const int* indices, int count) {
    if (count <= 0) return true;
    if (SDL_RenderGeometry(_renderer, tex, _scratch.data(), static_cast<int>(_scratch.size()),
                           indices, count) == 0) {
        return true;
    }
    if (!_reportedGeometryError) {
        log("renderer: drawing failed (%s)", SDL_GetError());
        _reportedGeometryError = true;
    }
    return false;
}

// SDL's CPU rasteriser fills triangles pixel by pixel, about ten times slower than its blitter.
// Upright quads of one colour (most sprites, labels and backgrounds) are therefore blitted, in
// the same order; everything else is drawn as triangles.
bool SdlRenderer::drawBatchInSoftware(const DrawBatch& b, SDL_Texture* tex, const int* indices) {
    const int* first = indices + b.firstIndex;
    const int count = static_cast<int>(b.indexCount);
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
        // One triangle per call: given two triangles that make an upright rectangle, SDL's
        // CPU renderer takes them for a plain copy and loses a turned picture's orientation.
        ok = drawGeometry(tex, q, 3) && ok;
        i += 3;
    }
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

    if (!tex) {
        SDL_SetRenderDrawColor(_renderer, c.r, c.g, c.b, c.a);
        return SDL_RenderFillRectF(_renderer, &dst) == 0;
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
    if (src.w <= 0 || src.h <= 0) return false;
    int flip = SDL_FLIP_NONE;
    if ((v[1].position.x - v[0].position.x) * (v[1].tex_coord.x - v[0].tex_coord.x) < 0) {
        flip |= SDL_FLIP_HORIZONTAL;
    }
    if ((v[3].position.y - v[0].position.y) * (v[3].tex_coord.y - v[0].tex_coord.y) < 0) {
        flip |= SDL_FLIP_VERTICAL;
    }
    SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(tex, c.a);
    const int rc = SDL_RenderCopyExF(_renderer, tex, &src, &dst, 0.0, nullptr,
                                     static_cast<SDL_RendererFlip>(flip));
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
    return rc == 0;
}

void SdlRenderer::endFrame() {
    if (!_inFrame) return;
    _inFrame = false;
    _drawCallsLast = _drawCalls;
    if (_target) {
        SDL_SetRenderTarget(_renderer, nullptr);
        SDL_RenderCopy(_renderer, _target, nullptr, nullptr);
    }
    SDL_RenderPresent(_renderer);
}

bool SdlRenderer::readPixels(int& width, int& height, std::vector<uint8_t>& rgba) {
    if (!_target) return false;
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
}

void SdlRenderer::releaseTexture(Texture* texture) {
    if (texture->getBackendOwner() == this) {
        SDL_DestroyTexture(static_cast<SDL_Texture*>(texture->getBackendHandle()));
    }
    texture->clearBackendHandle();
    untrackTexture(texture);
}

}  // namespace engine
