/*
 * Shows a short line of frame statistics using a small glyph texture built in the constructor.
 * tick() gathers frames and rewrites the text once at least half a second has built up, and draw()
 * turns the current text into one quad per visible character over a dark panel.
 */
#include "engine/scene/StatsOverlay.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/render/DrawContext.h"

namespace engine {

namespace {

// 3x5 glyphs, one row per string, '#' lit.
constexpr char kChars[] = "0123456789.FPSDC ";
// The subtraction drops the string's terminator, leaving 17 glyphs. kRows must keep the same order
// as kChars, because a character's index there selects its rows and its place in the strip.
constexpr int kGlyphW = 3, kGlyphH = 5, kCount = sizeof(kChars) - 1;
const char* const kRows[kCount][kGlyphH] = {
    {"###", "#.#", "#.#", "#.#", "###"}, {".#.", "##.", ".#.", ".#.", "###"},
    {"###", "..#", "###", "#..", "###"}, {"###", "..#", "###", "..#", "###"},
    {"#.#", "#.#", "###", "..#", "..#"}, {"###", "#..", "###", "..#", "###"},
    {"###", "#..", "###", "#.#", "###"}, {"###", "..#", "..#", "..#", "..#"},
    {"###", "#.#", "###", "#.#", "###"}, {"###", "#.#", "###", "..#", "###"},
    {"...", "...", "...", "...", ".#."}, {"###", "#..", "##.", "#..", "#.."},
    {"###", "#.#", "###", "#..", "#.."}, {"###", "#..", "###", "..#", "###"},
    {"##.", "#.#", "#.#", "#.#", "##."}, {"###", "#..", "#..", "#..", "###"},
    {"...", "...", "...", "...", "..."},
};
constexpr float kPixel = 3.0f;  // points per glyph pixel

}  // namespace

StatsOverlay::StatsOverlay() {
    // One strip of glyphs, a column of padding after each.
    const int w = kCount * (kGlyphW + 1), h = kGlyphH;
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4, 0);
    for (int g = 0; g < kCount; ++g) {
        for (int y = 0; y < kGlyphH; ++y) {
            for (int x = 0; x < kGlyphW; ++x) {
                if (kRows[g][y][x] != '#') continue;
                // The strip is 68 pixels wide, so glyph 2 at row 1, column 0 starts at byte (68 +
                // 8 + 0) * 4 = 304.
                uint8_t* p = &px[(static_cast<size_t>(y) * w + g * (kGlyphW + 1) + x) * 4];
                // Lit pixels are opaque white, so the colour passed when drawing decides how they
                // look; the others stay fully transparent.
                p[0] = p[1] = p[2] = p[3] = 255;
            }
        }
    }
    _glyphs = Texture::createWithPixels(w, h, px.data());
    std::snprintf(_text, sizeof _text, "FPS 0.0 DC 0");
}

void StatsOverlay::tick(float dt, int drawCalls) {
    _accumulated += dt;
    ++_frames;
    _drawCalls = drawCalls;
    // The rate is an average over the window: 30 frames in 0.5 seconds give 60.0. Returning early
    // also keeps the divisor well above zero.
    if (_accumulated < 0.5) return;
    double fps = _frames / _accumulated;
    std::snprintf(_text, sizeof _text, "FPS %.1f DC %d", fps, _drawCalls);
    _accumulated = 0;
    _frames = 0;
}

void StatsOverlay::draw(DrawContext& ctx) {
    if (!_glyphs) return;
    const size_t n = std::strlen(_text);
    const float advance = (kGlyphW + 1) * kPixel;
    // Each character advances 12 points, so 14 characters give a panel of 14 * 12 + 6 = 174 by 21
    // points, including a one-pixel margin of 3 points on each side.
    ctx.addColorRect(Rect(0, 0, n * advance + kPixel * 2, (kGlyphH + 2) * kPixel),
                     AffineTransform::IDENTITY, Color4B(0, 0, 0, 160));
    for (size_t i = 0; i < n; ++i) {
        const char* at = std::strchr(kChars, _text[i]);
        // Spaces and characters without a glyph draw nothing but still leave a gap, since the
        // position comes from i.
        if (!at || *at == '\0' || *at == ' ') continue;
        int g = static_cast<int>(at - kChars);
        // For 'F', index 11, the source starts at x = 44.
        Rect texRect(static_cast<float>(g * (kGlyphW + 1)), 0, kGlyphW, kGlyphH);
        Rect local(kPixel + i * advance, kPixel, kGlyphW * kPixel, kGlyphH * kPixel);
        ctx.addTexturedRect(_glyphs.get(), texRect, local, AffineTransform::IDENTITY,
                            Color4B(255, 255, 255, 230));
    }
}

}  // namespace engine
