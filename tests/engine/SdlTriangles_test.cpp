// The CPU path's own triangles: which texels a triangle shows.
#include "engine/backends/sdl/SdlTriangles.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/render/Texture.h"

using namespace engine;

namespace {

// The red channel of each pixel of the surface's first row.
std::vector<int> firstRow(SDL_Surface* screen) {
    std::vector<int> reds;
    const auto* row = static_cast<const uint32_t*>(screen->pixels);
    for (int x = 0; x < screen->w; ++x) reds.push_back(static_cast<int>((row[x] >> 16) & 0xff));
    return reds;
}

// An upright one-row rectangle over the whole surface, showing texels u0..u1 of the texture's
// first row, as two triangles.
std::vector<int> drawRow(const Texture& texture, float u0, float u1, int width) {
    SDL_Surface* screen = SDL_CreateRGBSurfaceWithFormat(0, width, 1, 32, SDL_PIXELFORMAT_RGB888);
    EXPECT_NE(screen, nullptr);
    SDL_FillRect(screen, nullptr, 0);
    const float w = static_cast<float>(width);
    const float v1 = 1.0f / static_cast<float>(texture.getPixelsHigh());
    auto corner = [](float x, float y, float u, float v) {
        SDL_Vertex c;
        c.position = {x, y};
        c.color = {255, 255, 255, 255};
        c.tex_coord = {u, v};
        return c;
    };
    const SDL_Vertex upper[3] = {corner(0, 0, u0, 0), corner(w, 0, u1, 0), corner(w, 1, u1, v1)};
    const SDL_Vertex lower[3] = {corner(0, 0, u0, 0), corner(w, 1, u1, v1), corner(0, 1, u0, v1)};
    EXPECT_TRUE(blendTriangle(screen, texture, upper));
    EXPECT_TRUE(blendTriangle(screen, texture, lower));
    std::vector<int> reds = firstRow(screen);
    SDL_FreeSurface(screen);
    return reds;
}

}  // namespace

// A picture placed in a shared page is drawn with picture coordinates that are fractions of the
// page's width, which a float holds only nearly: 7/23 times 23 comes out a hair under 7. Those
// corners were truncated to the texel before, and the picture slid by a texel (its outlines
// jumped a pixel against the same picture drawn on its own).
TEST(SdlTriangles, APictureInAPageShowsTheSameTexelsAsOnItsOwn) {
    const int kOwn = 8, kPage = 23, kAt = 7;
    std::vector<uint8_t> own(kOwn * 4), page(kPage * 4, 0);
    for (int x = 0; x < kOwn; ++x) {
        const uint8_t texel[4] = {static_cast<uint8_t>(20 + 25 * x), 0, 0, 255};
        std::copy(texel, texel + 4, &own[x * 4]);
        std::copy(texel, texel + 4, &page[(kAt + x) * 4]);
    }
    RefPtr<Texture> alone(Texture::createWithPixels(kOwn, 1, own.data()));
    RefPtr<Texture> inPage(Texture::createWithPixels(kPage, 1, page.data()));
    const float u0 = static_cast<float>(kAt) / kPage;
    const float u1 = static_cast<float>(kAt + kOwn) / kPage;
    ASSERT_LT(u0 * kPage, static_cast<float>(kAt)) << "the case this pins: a corner under its edge";
    EXPECT_EQ(drawRow(*inPage, u0, u1, kOwn), drawRow(*alone, 0, 1, kOwn));
}
