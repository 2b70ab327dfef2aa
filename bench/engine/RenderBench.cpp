// A whole drawn frame at 1280x720 off-screen: a full-screen backdrop and 200 sprites (64x64, four
// textures, moving), through the SDL renderer. "software" is SDL's CPU rasteriser, the worst
// case for a player without a GPU; "accelerated" is GL on whatever the machine offers (llvmpipe
// here). Plain sprites are axis-aligned and untinted; "rotated" turns and tints every sprite,
// like skeleton parts. The counter "draws" is the draw calls of a frame.

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

#include "engine/Engine.h"
#include "engine/backends/sdl/SdlBlend.h"
#include "engine/backends/sdl/SdlGLView.h"

using namespace engine;

namespace {

constexpr int kSprites = 200;
constexpr int kTextures = 4;

Texture* picture(int w, int h, uint8_t seed) {
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
            p[0] = static_cast<uint8_t>(x * 255 / w);
            p[1] = static_cast<uint8_t>(y * 255 / h);
            p[2] = seed;
            // Round sprites: transparent corners exercise blending like real pictures do.
            const int dx = x - w / 2, dy = y - h / 2;
            p[3] = (dx * dx + dy * dy <= (w / 2) * (w / 2)) ? 255 : 0;
        }
    }
    return Texture::createWithPixels(w, h, px.data());
}

void drawnFrame(benchmark::State& state, SdlRenderer::Kind kind, bool rotated) {
    Director* director = Director::getInstance();
    director->reset();
    SdlGLView::Options o;
    o.size = Size(1280, 720);
    o.headless = true;
    o.renderer = kind;
    o.vsync = false;
    RefPtr<SdlGLView> view(SdlGLView::create("bench", o));
    if (!view) {
        state.SkipWithError("no off-screen view");
        return;
    }
    director->setOpenGLView(view.get());

    Scene* scene = Scene::create();
    std::vector<uint8_t> sky(1280 * 720 * 4);
    for (size_t i = 0; i < sky.size(); i += 4) {
        sky[i] = 60, sky[i + 1] = 120, sky[i + 2] = static_cast<uint8_t>(i / 4 % 1280 / 6),
        sky[i + 3] = 255;
    }
    Sprite* backdrop = Sprite::createWithTexture(Texture::createWithPixels(1280, 720, sky.data()));
    backdrop->setAnchorPoint(Vec2(0, 0));
    scene->addChild(backdrop, -1);
    std::vector<RefPtr<Texture>> textures;
    for (int i = 0; i < kTextures; ++i)
        textures.emplace_back(picture(64, 64, static_cast<uint8_t>(60 * i)));
    for (int i = 0; i < kSprites; ++i) {
        Sprite* s = Sprite::createWithTexture(
            textures[static_cast<size_t>(i * kTextures / kSprites)].get());
        s->setPosition(static_cast<float>((i * 97) % 1240 + 20),
                       static_cast<float>((i * 53) % 680 + 20));
        if (rotated) {
            s->setRotation(static_cast<float>(i * 7 % 360));
            s->setColor(Color3B(255, static_cast<uint8_t>(128 + i % 128), 200));
        }
        auto* drift = Sequence::create(MoveBy::create(1.0f, Vec2(30, 10)),
                                       MoveBy::create(1.0f, Vec2(-30, -10)), nullptr);
        s->runAction(RepeatForever::create(drift));
        scene->addChild(s);
    }
    director->runWithScene(scene);
    director->mainLoop(1.0f / 60);  // uploads the textures once

    for (auto _ : state) director->mainLoop(1.0f / 60);
    state.counters["draws"] = director->getDrawCallsLastFrame();

    director->reset();
    director->setOpenGLView(nullptr);
}

void BM_DrawnFrame_Software(benchmark::State& s) {
    drawnFrame(s, SdlRenderer::Kind::Software, false);
}
void BM_DrawnFrame_SoftwareRotated(benchmark::State& s) {
    drawnFrame(s, SdlRenderer::Kind::Software, true);
}
void BM_DrawnFrame_Accelerated(benchmark::State& s) {
    drawnFrame(s, SdlRenderer::Kind::Accelerated, false);
}
void BM_DrawnFrame_AcceleratedRotated(benchmark::State& s) {
    drawnFrame(s, SdlRenderer::Kind::Accelerated, true);
}

// What one pixel costs on this machine, a whole 1280x720 screen at a time: a straight-alpha
// picture blended onto the screen by SDL's blitter and by the renderer's own blend, and an
// opaque picture copied. items_per_second counts pixels: 1e9 / it is nanoseconds per pixel.
constexpr int kScreenW = 1280, kScreenH = 720;

std::vector<uint8_t> translucentScreen() {
    std::vector<uint8_t> px(static_cast<size_t>(kScreenW) * kScreenH * 4);
    for (size_t i = 0; i < px.size(); i += 4) {
        px[i] = static_cast<uint8_t>(i / 4 % 251);
        px[i + 1] = static_cast<uint8_t>(i / 4 / kScreenW);
        px[i + 2] = 90;
        px[i + 3] = static_cast<uint8_t>(1 + i / 4 % 253);  // never wholly clear or opaque
    }
    return px;
}

void perPixel(benchmark::State& state) {
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kScreenW * kScreenH);
}

SDL_Surface* screenSurface() {
    return SDL_CreateRGBSurfaceWithFormat(0, kScreenW, kScreenH, 32, SDL_PIXELFORMAT_RGB888);
}

// SDL's blitter putting the picture over a whole screen, once an iteration.
void blitOverScreen(benchmark::State& state, SDL_Surface* picture, SDL_BlendMode mode) {
    SDL_Surface* screen = screenSurface();
    SDL_SetSurfaceBlendMode(picture, mode);
    for (auto _ : state) SDL_BlitSurface(picture, nullptr, screen, nullptr);
    perPixel(state);
    SDL_FreeSurface(screen);
}

void BM_PixelBlend_Sdl(benchmark::State& state) {
    std::vector<uint8_t> px = translucentScreen();
    SDL_Surface* src = SDL_CreateRGBSurfaceWithFormatFrom(px.data(), kScreenW, kScreenH, 32,
                                                          kScreenW * 4, SDL_PIXELFORMAT_RGBA32);
    SDL_Surface* picture = SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_ARGB8888, 0);
    blitOverScreen(state, picture, SDL_BLENDMODE_BLEND);
    SDL_FreeSurface(picture);
    SDL_FreeSurface(src);
}

void BM_PixelBlend_Own(benchmark::State& state) {
    std::vector<uint8_t> px = translucentScreen();
    std::vector<uint32_t> screen(static_cast<size_t>(kScreenW) * kScreenH, 0x203040);
    for (auto _ : state) {
        for (int y = 0; y < kScreenH; ++y) {
            blendRgbaOntoXrgb(&screen[static_cast<size_t>(y) * kScreenW],
                              &px[static_cast<size_t>(y) * kScreenW * 4], kScreenW);
        }
        benchmark::DoNotOptimize(screen.data());
    }
    perPixel(state);
}

void BM_PixelCopy_Sdl(benchmark::State& state) {
    SDL_Surface* picture = screenSurface();
    blitOverScreen(state, picture, SDL_BLENDMODE_NONE);
    SDL_FreeSurface(picture);
}

BENCHMARK(BM_PixelBlend_Sdl)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PixelBlend_Own)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PixelCopy_Sdl)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawnFrame_Software)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DrawnFrame_SoftwareRotated)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DrawnFrame_Accelerated)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DrawnFrame_AcceleratedRotated)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
