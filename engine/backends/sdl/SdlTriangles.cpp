#include "engine/backends/sdl/SdlTriangles.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "engine/render/Texture.h"

namespace engine {

namespace {

struct Point {
    int64_t x, y;
};

// (b - a) x (c - a)
int64_t cross(const Point& a, const Point& b, int64_t cx, int64_t cy) {
    return (b.x - a.x) * (cy - a.y) - (b.y - a.y) * (cx - a.x);
}

// Pixels inside an edge that is not a top or left edge must lie strictly inside it.
bool topLeft(const Point& a, const Point& b, bool clockwise) {
    if (clockwise) return (a.y == b.y && a.x < b.x) || b.y < a.y;
    return (a.y == b.y && b.x < a.x) || a.y < b.y;
}

// floor(n / d) for d > 0 without a division: a guess from the reciprocal, then corrected, so
// the result is exact (a 64-bit division costs tens of cycles, several per row otherwise).
struct Divider {
    int64_t d = 1;
    double inverse = 1.0;
    explicit Divider(int64_t divisor) : d(divisor), inverse(1.0 / static_cast<double>(divisor)) {}
    int64_t floor(int64_t n, int64_t& remainder) const {
        int64_t q = static_cast<int64_t>(std::floor(static_cast<double>(n) * inverse));
        int64_t r = n - q * d;
        while (r < 0) --q, r += d;
        while (r >= d) ++q, r -= d;
        remainder = r;
        return q;
    }
    int64_t floor(int64_t n) const {
        int64_t r;
        return floor(n, r);
    }
};

// A quotient n / area kept exact while n grows by a fixed step: stepping instead of one
// division per pixel.
struct Stepper {
    int64_t q = 0, r = 0, stepQ = 0, stepR = 0, d = 1, stepPastD = 0;
    double inverse = 1.0;
    Stepper(const Divider& divider, int64_t step) : d(divider.d), inverse(divider.inverse) {
        stepQ = divider.floor(step, stepR);
        stepPastD = stepR - d;
    }
    void start(const Divider& divider, int64_t n) { q = divider.floor(n, r); }
    // Without a branch (the carry comes at no steady rhythm) and with the remainder two
    // additions and a select behind its last value, not a multiplication.
    // Returns whether the remainder carried into the quotient.
    bool next() {
        const int64_t wrapped = r + stepPastD;
        const bool carry = wrapped >= 0;
        r = carry ? wrapped : r + stepR;
        q += stepQ + carry;
        return carry;
    }
    // Whether the quotient stays in 0 .. size - 1 for the next `steps` steps, judged from
    // bounds of where it can get: each step adds stepQ, and the carries number
    // (r + steps * stepR) / d, taken here a little high. A run near an edge may be called
    // outside when it is not, never the other way round.
    bool inside(int64_t steps, int64_t size) const {
        const int64_t least = q + steps * stepQ;
        const auto carries = static_cast<int64_t>(static_cast<double>(r + steps * stepR) * inverse);
        const int64_t most = least + std::min(steps, carries + 1);
        return std::min(q, least) >= 0 && std::max(q, most) < size;
    }
};

// Blends a run of fetched texels (RGBA bytes, straight alpha) onto screen pixels with red,
// green and blue at 0x00ff0000, 0x0000ff00 and 0x000000ff, truncating like SDL's blitter does.
// The cases are chosen once a triangle so the common one (no tint, no fade) runs without them.
class SpanBlender {
public:
    SpanBlender(SDL_Color c, bool tint, bool fade, bool keepAlpha) : _c(c) {
        const int which = (tint ? 4 : 0) | (fade ? 2 : 0) | (keepAlpha ? 1 : 0);
        static constexpr Span kSpans[8] = {&span<false, false, false>, &span<false, false, true>,
                                           &span<false, true, false>,  &span<false, true, true>,
                                           &span<true, false, false>,  &span<true, false, true>,
                                           &span<true, true, false>,   &span<true, true, true>};
        _span = kSpans[which];
    }
    void operator()(uint32_t* out, const uint32_t* texels, int n) const { _span(out, texels, n, _c); }

private:
    using Span = void (*)(uint32_t*, const uint32_t*, int, SDL_Color);

    template <bool Tint, bool Fade, bool KeepAlpha>
    static void span(uint32_t* out, const uint32_t* texels, int n, SDL_Color c) {
        for (int j = 0; j < n; ++j) {
#if SDL_BYTEORDER == SDL_BIG_ENDIAN
            const uint32_t texel = __builtin_bswap32(texels[j]);
#else
            const uint32_t texel = texels[j];  // the bytes R, G, B, A from the lowest up
#endif
            uint32_t a = texel >> 24;
            if (Fade) a = a * c.a / 255;
            if (a == 0) continue;  // leaves the pixel as it was
            uint32_t r = texel & 0xff, g = (texel >> 8) & 0xff, b = (texel >> 16) & 0xff;
            if (Tint) {
                r = r * c.r / 255;
                g = g * c.g / 255;
                b = b * c.b / 255;
            }
            uint32_t& dst = out[j];
            if (a == 255) {
                dst = (KeepAlpha ? 0xff000000u : 0u) | (r << 16) | (g << 8) | b;
                continue;
            }
            r = r * a / 255;
            g = g * a / 255;
            b = b * a / 255;
            const uint32_t keep = 255 - a;
            r += keep * ((dst >> 16) & 0xff) / 255;
            g += keep * ((dst >> 8) & 0xff) / 255;
            b += keep * (dst & 0xff) / 255;
            const uint32_t alpha = KeepAlpha ? a + keep * (dst >> 24) / 255 : 0;
            dst = (alpha << 24) | (r << 16) | (g << 8) | b;
        }
    }

    SDL_Color _c;
    Span _span;
};

// The texel a corner's picture coordinate falls in. A corner on a texel's edge in a picture
// placed in a page (a fraction of the page's size, which a float holds only nearly) may come
// out a hair below that edge: truncated, it took the texel before, and the picture slid by one.
int texelEdge(float uv, int size) {
    return static_cast<int>(std::floor(uv * static_cast<float>(size) + 1.0f / 64));
}

}  // namespace

bool blendTriangle(SDL_Surface* screen, const Texture& texture, const SDL_Vertex* v) {
    const SDL_Color c = v[0].color;
    if (std::memcmp(&c, &v[1].color, sizeof c) != 0 ||
        std::memcmp(&c, &v[2].color, sizeof c) != 0) {
        return false;
    }
    const int tw = texture.getPixelsWide();
    const int th = texture.getPixelsHigh();
    const std::vector<uint8_t>& texelBytes = texture.getPixels();
    if (tw <= 0 || th <= 0 || texelBytes.size() < static_cast<size_t>(tw) * th * 4) return false;
    const uint8_t* const texels = texelBytes.data();

    // Corners on the half-pixel grid (whole pixels, doubled), texels as whole indices.
    Point d[3], s[3];
    for (int i = 0; i < 3; ++i) {
        d[i] = {2 * static_cast<int64_t>(static_cast<int>(v[i].position.x)),
                2 * static_cast<int64_t>(static_cast<int>(v[i].position.y))};
        s[i] = {texelEdge(v[i].tex_coord.x, tw), texelEdge(v[i].tex_coord.y, th)};
    }
    int64_t area = cross(d[0], d[1], d[2].x, d[2].y);
    if (area == 0) return true;  // flat: nothing to draw

    // The interpolation reaches the largest texel index given: one less keeps it inside.
    const int64_t maxX = std::max({s[0].x, s[1].x, s[2].x});
    const int64_t maxY = std::max({s[0].y, s[1].y, s[2].y});
    const bool wide = maxX > std::min({s[0].x, s[1].x, s[2].x});
    const bool tall = maxY > std::min({s[0].y, s[1].y, s[2].y});
    for (Point& p : s) {
        if (wide && p.x == maxX) --p.x;
        if (tall && p.y == maxY) --p.y;
    }

    // Bounding box in pixels, clipped to the screen.
    const int64_t minDx = std::min({d[0].x, d[1].x, d[2].x});
    const int64_t minDy = std::min({d[0].y, d[1].y, d[2].y});
    int64_t bx = minDx >> 1;
    int64_t by = minDy >> 1;
    int64_t bw = (std::max({d[0].x, d[1].x, d[2].x}) - minDx) >> 1;
    int64_t bh = (std::max({d[0].y, d[1].y, d[2].y}) - minDy) >> 1;
    const int64_t x0 = std::max<int64_t>(bx, 0), y0 = std::max<int64_t>(by, 0);
    const int64_t x1 = std::min<int64_t>(bx + bw, screen->w);
    const int64_t y1 = std::min<int64_t>(by + bh, screen->h);
    if (x1 <= x0 || y1 <= y0) return true;

    const bool clockwise = area > 0;
    const int64_t sign = clockwise ? 1 : -1;
    area *= sign;
    // Steps of the three edge functions per pixel to the right (dx) and down (dy).
    const int64_t dx0 = 2 * (d[1].y - d[2].y) * sign, dy0 = 2 * (d[2].x - d[1].x) * sign;
    const int64_t dx1 = 2 * (d[2].y - d[0].y) * sign, dy1 = 2 * (d[0].x - d[2].x) * sign;
    const int64_t dx2 = 2 * (d[0].y - d[1].y) * sign, dy2 = 2 * (d[1].x - d[0].x) * sign;
    const int64_t px = 2 * x0 + 1, py = 2 * y0 + 1;  // the first pixel's middle
    int64_t row0 = cross(d[1], d[2], px, py) * sign;
    int64_t row1 = cross(d[2], d[0], px, py) * sign;
    int64_t row2 = cross(d[0], d[1], px, py) * sign;
    const int64_t bias0 = topLeft(d[1], d[2], clockwise) ? 0 : -1;
    const int64_t bias1 = topLeft(d[2], d[0], clockwise) ? 0 : -1;
    const int64_t bias2 = topLeft(d[0], d[1], clockwise) ? 0 : -1;

    // Texel = (w0 * (s0 - s2) + w1 * (s1 - s2)) / area + s2, truncated.
    const int64_t ux0 = s[0].x - s[2].x, ux1 = s[1].x - s[2].x;
    const int64_t uy0 = s[0].y - s[2].y, uy1 = s[1].y - s[2].y;
    const bool tint = c.r != 255 || c.g != 255 || c.b != 255;
    const bool fade = c.a != 255;
    const bool keepAlpha = screen->format->Amask != 0;
    // Texels are fetched for a run of pixels first and blended after: the fetches and the
    // stepping then run back to back, not held up behind the blend's branches.
    constexpr int kChunk = 128;
    uint32_t fetched[kChunk];
    const SpanBlender blendSpan(c, tint, fade, keepAlpha);

    auto* pixels = static_cast<uint8_t*>(screen->pixels);
    const int64_t width = x1 - x0;
    const int64_t rows[3][2] = {{dx0, bias0}, {dx1, bias1}, {dx2, bias2}};
    const Divider byArea(area);
    const Divider byStep[3] = {Divider(dx0 != 0 ? std::llabs(dx0) : 1),
                               Divider(dx1 != 0 ? std::llabs(dx1) : 1),
                               Divider(dx2 != 0 ? std::llabs(dx2) : 1)};
    Stepper u(byArea, dx0 * ux0 + dx1 * ux1), t(byArea, dx0 * uy0 + dx1 * uy1);
    for (int64_t y = y0; y < y1; ++y) {
        // The run of this row inside all three edges: w + k * dx + bias >= 0 for each.
        const int64_t w[3] = {row0, row1, row2};
        int64_t first = 0, last = width - 1;
        for (int e = 0; e < 3 && first <= last; ++e) {
            const int64_t step = rows[e][0], need = -rows[e][1] - w[e];  // k * step >= need
            if (step > 0) {
                first = std::max(first, -byStep[e].floor(-need));
            } else if (step < 0) {
                last = std::min(last, byStep[e].floor(-need));
            } else if (need > 0) {
                last = -1;
            }
        }
        if (first <= last) {
            const int64_t w0 = row0 + first * dx0, w1 = row1 + first * dx1;
            u.start(byArea, w0 * ux0 + w1 * ux1 + s[2].x * area);
            t.start(byArea, w0 * uy0 + w1 * uy1 + s[2].y * area);
            auto* out =
                reinterpret_cast<uint32_t*>(pixels + static_cast<size_t>(y) * screen->pitch) + x0;
            for (int64_t k = first; k <= last; k += kChunk) {
                const int n = static_cast<int>(std::min<int64_t>(kChunk, last - k + 1));
                // The texel moves in a straight line, so when the run starts and ends inside
                // the picture every texel of it is inside: no clamping, and the texel's index
                // steps along with the two quotients instead of being multiplied out.
                if (u.inside(n - 1, tw) && t.inside(n - 1, th)) {
                    int64_t at = t.q * tw + u.q;
                    const int64_t step = t.stepQ * tw + u.stepQ;
                    for (int j = 0; j < n; ++j) {
                        std::memcpy(&fetched[j], texels + static_cast<size_t>(at) * 4, 4);
                        at += step + u.next() + (t.next() ? tw : 0);
                    }
                } else {
                    for (int j = 0; j < n; ++j, u.next(), t.next()) {
                        const int64_t sx = std::min<int64_t>(std::max<int64_t>(u.q, 0), tw - 1);
                        const int64_t sy = std::min<int64_t>(std::max<int64_t>(t.q, 0), th - 1);
                        std::memcpy(&fetched[j], texels + (static_cast<size_t>(sy) * tw + sx) * 4,
                                    4);
                    }
                }
                blendSpan(out + k, fetched, n);
            }
        }
        row0 += dy0;
        row1 += dy1;
        row2 += dy2;
    }
    return true;
}

}  // namespace engine
