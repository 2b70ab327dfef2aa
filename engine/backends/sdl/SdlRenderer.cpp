#include "engine/backends/sdl/SdlRenderer.h"

#include <SDL.h>
#include <SDL_image.h>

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
        if (SDL_RenderGeometry(_renderer, tex, _scratch.data(), static_cast<int>(_scratch.size()),
                               indices + b.firstIndex, static_cast<int>(b.indexCount)) != 0) {
            if (!_reportedGeometryError) {
                log("renderer: drawing failed (%s)", SDL_GetError());
                _reportedGeometryError = true;
            }
            continue;
        }
        ++_drawCalls;
    }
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
