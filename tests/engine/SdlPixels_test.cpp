// Surfaces out as RGBA rows: text's ARGB surfaces take a path of their own, which must give
// what SDL's own conversion gives.
#include "engine/backends/sdl/SdlPixels.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Pixels with every channel distinct, clear, half and opaque alpha.
const uint32_t kArgb[] = {0x00000000u, 0xff102030u, 0x80ff0001u, 0x01fefdfcu, 0xffffffffu, 0x7f00ff00u};

SDL_Surface* surfaceOf(Uint32 format, int w, int h) {
    SDL_Surface* argb = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(argb->pixels) + argb->pitch * y);
        for (int x = 0; x < w; ++x) row[x] = kArgb[(x + y * w) % (sizeof kArgb / sizeof kArgb[0])];
    }
    if (format == SDL_PIXELFORMAT_ARGB8888) return argb;
    SDL_Surface* other = SDL_ConvertSurfaceFormat(argb, format, 0);
    SDL_FreeSurface(argb);
    return other;
}

// SDL's own answer: the surface converted to RGBA32, rows packed.
std::vector<uint8_t> sdlRgba(SDL_Surface* s) {
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    std::vector<uint8_t> out;
    for (int y = 0; y < c->h; ++y) {
        const auto* row = static_cast<const uint8_t*>(c->pixels) + c->pitch * y;
        out.insert(out.end(), row, row + c->w * 4);
    }
    SDL_FreeSurface(c);
    return out;
}

}  // namespace

TEST(SdlPixels, MatchesSdlsConversionForTextAndOtherFormats) {
    // 3 wide: rows whose pitch is more than their pixels; ABGR8888 and RGB565 take SDL's path.
    for (Uint32 format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_ABGR8888, SDL_PIXELFORMAT_RGB565}) {
        SCOPED_TRACE(SDL_GetPixelFormatName(format));
        SDL_Surface* s = surfaceOf(format, 3, 4);
        ASSERT_NE(s, nullptr);
        const std::vector<uint8_t> expected = sdlRgba(s);
        int w = 0, h = 0;
        std::vector<uint8_t> rgba;
        std::string error;
        ASSERT_TRUE(takeRgbaPixels(s, w, h, rgba, error)) << error;  // frees s
        EXPECT_EQ(w, 3);
        EXPECT_EQ(h, 4);
        EXPECT_EQ(rgba, expected);
    }
}
