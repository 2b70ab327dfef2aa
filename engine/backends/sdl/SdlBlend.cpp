/*
 * Mixes and scales 32-bit pixels on the CPU. Sources are mostly RGBA bytes and the target is
 * 0x..RRGGBB, so red and blue change places on the way. blendRgbaOntoXrgb passes a row through
 * eight-pixel, four-pixel and single-pixel stages that share one index, each taking up where the
 * last stopped, and the colour arithmetic must stay equal in all three or seams would show within
 * a row. Tinting and scaling are plain loops. Pixel words are taken as little-endian.
 */
#include "engine/backends/sdl/SdlBlend.h"

#include <SDL.h>

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define GH_BLEND_AVX2 1
#endif

namespace engine {

namespace {

// x / 255 rounded, exact for 0 <= x <= 255 * 255.
inline uint32_t div255(uint32_t x) {
    // Stays within 16 bits, which the vector loops rely on: the largest input gives 65025 + 128 =
    // 65153, plus 254 is 65407, and the result is 255. For 25600 it is 25728 >> 8 = 100, then
    // 25828 >> 8 = 100.
    x += 128;
    return (x + (x >> 8)) >> 8;
}

inline uint32_t loadRgba(const uint8_t* p) {
    uint32_t v;
    // memcpy because p need not be aligned for a 32-bit read.
    std::memcpy(&v, p, 4);
    return v;
}

// 0xAABBGGRR (RGBA bytes read little-endian) to 0xAARRGGBB.
inline uint32_t toArgb(uint32_t v) {
    // Alpha and green stay where they are: bytes 11 22 33 FF read as 0xFF332211 become 0xFF112233.
    return (v & 0xff00ff00u) | ((v & 0xffu) << 16) | ((v >> 16) & 0xffu);
}

inline uint32_t blendOne(uint32_t d, uint32_t s) {
    const uint32_t a = s >> 24;
    if (a == 0) return d;
    if (a == 255) return toArgb(s);
    // The weights a and k add up to 255, so no channel can pass 255. Red 200 at alpha 128 over 100
    // is 200 * 128 + 100 * 127 = 38300, which div255 turns into 150.
    const uint32_t k = 255 - a;
    const uint32_t r = div255((s & 0xff) * a + ((d >> 16) & 0xff) * k);
    const uint32_t g = div255(((s >> 8) & 0xff) * a + ((d >> 8) & 0xff) * k);
    const uint32_t b = div255(((s >> 16) & 0xff) * a + (d & 0xff) * k);
    return (r << 16) | (g << 8) | b;
}

}  // namespace

bool canBlendInto(const SDL_Surface* screen) {
    // The masks are the layout toArgb produces; a null surface, or one without pixels at hand, is
    // refused.
    return screen && screen->pixels && screen->format->BytesPerPixel == 4 &&
           screen->format->Rmask == 0x00ff0000u && screen->format->Gmask == 0x0000ff00u &&
           screen->format->Bmask == 0x000000ffu;
}

#if defined(GH_BLEND_AVX2)
// Eight pixels at a time; the same arithmetic as the four-pixel loop below.
__attribute__((target("avx2"))) static int blendAvx2(uint32_t* dst, const uint8_t* src, int count) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i lowByte = _mm256_set1_epi32(0xff);
    const __m256i keepAG = _mm256_set1_epi32(static_cast<int>(0xff00ff00u));
    const __m256i full = _mm256_set1_epi16(255);
    const __m256i half = _mm256_set1_epi16(128);
    // Within each pixel's four 16-bit lanes, the alpha lane (3) everywhere.
    const __m256i alphaLanes =
        _mm256_setr_epi8(6, 7, 6, 7, 6, 7, 6, 7, 14, 15, 14, 15, 14, 15, 14, 15, 6, 7, 6, 7, 6, 7,
                         6, 7, 14, 15, 14, 15, 14, 15, 14, 15);
    int i = 0;
    for (; i + 8 <= count; i += 8) {
        const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + 4 * i));
        const __m256i alpha = _mm256_srli_epi32(s, 24);
        // All eight are transparent, so the target is neither read nor written.
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(alpha, zero)) == -1) continue;
        const __m256i argb =
            _mm256_or_si256(_mm256_and_si256(s, keepAG),
                            _mm256_or_si256(_mm256_slli_epi32(_mm256_and_si256(s, lowByte), 16),
                                            _mm256_and_si256(_mm256_srli_epi32(s, 16), lowByte)));
        __m256i* out = reinterpret_cast<__m256i*>(dst + i);
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(alpha, lowByte)) == -1) {
            _mm256_storeu_si256(out, argb);
            continue;
        }
        // Blocks of mixed alpha need no branch per pixel: alpha 0 gives d * 255 / 255 = d, and
        // alpha 255 gives the source.
        const __m256i d = _mm256_loadu_si256(out);
        __m256i mixed[2];
        for (int h = 0; h < 2; ++h) {
            const __m256i s16 =
                h ? _mm256_unpackhi_epi8(argb, zero) : _mm256_unpacklo_epi8(argb, zero);
            const __m256i d16 = h ? _mm256_unpackhi_epi8(d, zero) : _mm256_unpacklo_epi8(d, zero);
            const __m256i a = _mm256_shuffle_epi8(s16, alphaLanes);
            const __m256i k = _mm256_sub_epi16(full, a);
            // The products wrap at 16 bits only in theory: s * a + d * k is at most 65025, and
            // adding half still fits. The shift must be the unsigned one, as sums above 32767 have
            // the top bit set.
            const __m256i x = _mm256_add_epi16(
                _mm256_add_epi16(_mm256_mullo_epi16(s16, a), _mm256_mullo_epi16(d16, k)), half);
            mixed[h] = _mm256_srli_epi16(_mm256_add_epi16(x, _mm256_srli_epi16(x, 8)), 8);
        }
        const __m256i lo = mixed[0], hi = mixed[1];
        // Unpack and pack both work within each 128-bit half, so the pixels come back in their
        // order without a permute.
        _mm256_storeu_si256(out, _mm256_packus_epi16(lo, hi));
    }
    return i;
}

static bool hasAvx2() {
    // The processor is asked once and the answer kept.
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}
#endif

void blendRgbaOntoXrgb(uint32_t* dst, const uint8_t* src, int count) {
    int i = 0;
#if defined(GH_BLEND_AVX2)
    // A row of 15 goes 8 here, 4 in the SSE2 loop and 3 in the last one; without either
    // instruction set the last loop does it all.
    if (hasAvx2()) i = blendAvx2(dst, src, count);
#endif
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i lowByte = _mm_set1_epi32(0xff);
    const __m128i keepAG = _mm_set1_epi32(static_cast<int>(0xff00ff00u));
    const __m128i full = _mm_set1_epi16(255);
    const __m128i half = _mm_set1_epi16(128);
    for (; i + 4 <= count; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + 4 * i));
        const __m128i alpha = _mm_srli_epi32(s, 24);
        const int mask = _mm_movemask_epi8(_mm_cmpeq_epi32(alpha, zero));
        if (mask == 0xffff) continue;  // nothing shows
        // Red and blue change places: RGBA bytes to the screen's 0x..RRGGBB.
        const __m128i argb = _mm_or_si128(
            _mm_and_si128(s, keepAG), _mm_or_si128(_mm_slli_epi32(_mm_and_si128(s, lowByte), 16),
                                                   _mm_and_si128(_mm_srli_epi32(s, 16), lowByte)));
        __m128i* out = reinterpret_cast<__m128i*>(dst + i);
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, lowByte)) == 0xffff) {
            _mm_storeu_si128(out, argb);
            continue;
        }
        const __m128i d = _mm_loadu_si128(out);
        auto half4 = [&](__m128i s16, __m128i d16) {
            // Each pixel's alpha in its four lanes.
            __m128i a = _mm_shufflelo_epi16(s16, 0xff);
            a = _mm_shufflehi_epi16(a, 0xff);
            const __m128i k = _mm_sub_epi16(full, a);
            __m128i x = _mm_add_epi16(
                _mm_add_epi16(_mm_mullo_epi16(s16, a), _mm_mullo_epi16(d16, k)), half);
            return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
        };
        const __m128i lo = half4(_mm_unpacklo_epi8(argb, zero), _mm_unpacklo_epi8(d, zero));
        const __m128i hi = half4(_mm_unpackhi_epi8(argb, zero), _mm_unpackhi_epi8(d, zero));
        _mm_storeu_si128(out, _mm_packus_epi16(lo, hi));
    }
#endif
    for (; i < count; ++i) dst[i] = blendOne(dst[i], loadRgba(src + 4 * i));
}

void blendTintedOntoXrgb(uint32_t* dst, const uint8_t* src, int count, bool srcIsXrgb,
                         const uint8_t tint[4]) {
    for (int i = 0; i < count; ++i) {
        const uint8_t* p = src + 4 * static_cast<size_t>(i);
        uint32_t r, g, b, a;
        if (srcIsXrgb) {
            // The fourth byte of an Xrgb source is ignored and the pixel taken as opaque; the
            // tint's alpha can still make it translucent.
            b = p[0], g = p[1], r = p[2], a = 255;
        } else {
            r = p[0], g = p[1], b = p[2], a = p[3];
        }
        r = r * tint[0] / 255;
        g = g * tint[1] / 255;
        b = b * tint[2] / 255;
        a = a * tint[3] / 255;
        if (a == 0) continue;
        if (a < 255) {
            // Source and target parts are divided separately and both round down, so their sum is
            // at most a + k = 255 and cannot spill into the next channel. Red 200 at alpha 128
            // over 100 gives 100 + 49 = 149.
            r = r * a / 255;
            g = g * a / 255;
            b = b * a / 255;
            const uint32_t d = dst[i], k = 255 - a;
            r += k * ((d >> 16) & 0xff) / 255;
            g += k * ((d >> 8) & 0xff) / 255;
            b += k * (d & 0xff) / 255;
        }
        dst[i] = 0xff000000u | (r << 16) | (g << 8) | b;
    }
}

void rgbaToXrgb(uint8_t* pixels, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        uint8_t* p = pixels + 4 * i;
        // Works in place: the whole word is built from the old bytes before any is overwritten.
        // Alpha is dropped, not blended.
        const uint32_t v = 0xff000000u | (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2];
        std::memcpy(p, &v, 4);
    }
}

namespace {

// Where output pixel i of n falls among the m source pixels: the two it mixes and the weight
// of the second, 0 to 127.
struct Sample {
    int first, second, weight;
};

inline Sample sampleAt(int m, int n, int i) {
    const int64_t step = (int64_t{m} << 16) / n;
    // Positions are 16.16 fixed point, from the centre of the output pixel less half a source
    // pixel. For m = 4, n = 2, i = 0 the step is 131072 and at is 65536 - 32768 = 32768: pixels 0
    // and 1 at weight 64 each. Both m and n must be above 0.
    int64_t at = i * step + (step + 1) / 2 - 32768;
    if (at < 0) at = 0;
    Sample s{static_cast<int>(at >> 16), 0, static_cast<int>((at & 0xffff) >> 9)};
    // At the far edge there is no next pixel to mix in, so the last one counts alone.
    if (s.first >= m - 1) {
        s.first = m - 1;
        s.weight = 0;
    }
    s.second = s.first + 1 < m ? s.first + 1 : s.first;
    return s;
}

}  // namespace

// Bilinear scaling of RGBA with optional mirroring: bit 1 of flip mirrors across, bit 2 down.
// Source rows are stride bytes apart, output rows are packed at w * 4, so out must hold w * h * 4
// bytes. With a size of 0 or less nothing is written.
void scaleRgba(const uint8_t* src, size_t stride, int sw, int sh, uint8_t* out, int w, int h,
               int flip, std::vector<int>& columns) {
    if (sw <= 0 || sh <= 0 || w <= 0 || h <= 0) return;
    const bool mirrorX = (flip & 1) != 0, mirrorY = (flip & 2) != 0;
    // Three ints per output column, two byte offsets and a weight, worked out once and used for
    // every row. The vector is the caller's, so its memory can serve again.
    columns.resize(static_cast<size_t>(w) * 3);
    for (int x = 0; x < w; ++x) {
        const Sample s = sampleAt(sw, w, mirrorX ? w - 1 - x : x);
        columns[3 * static_cast<size_t>(x)] = 4 * s.first;
        columns[3 * static_cast<size_t>(x) + 1] = 4 * s.second;
        columns[3 * static_cast<size_t>(x) + 2] = s.weight;
    }
    for (int y = 0; y < h; ++y) {
        const Sample row = sampleAt(sh, h, mirrorY ? h - 1 - y : y);
        const uint8_t* top = src + stride * static_cast<size_t>(row.first);
        const uint8_t* bottom = src + stride * static_cast<size_t>(row.second);
        const uint32_t wy = static_cast<uint32_t>(row.weight), vy = 128 - wy;
        uint8_t* o = out + static_cast<size_t>(y) * static_cast<size_t>(w) * 4;
        for (int x = 0; x < w; ++x, o += 4) {
            const int* c = &columns[3 * static_cast<size_t>(x)];
            const uint32_t wx = static_cast<uint32_t>(c[2]), vx = 128 - wx;
            const uint8_t *a = top + c[0], *b = top + c[1], *d = bottom + c[0], *e = bottom + c[1];
            for (int k = 0; k < 4; ++k) {
                // Each pair of weights adds up to 128, so the total is 128 * 128 = 1 << 14, which
                // the shift takes out. An even mix of 0 and 255 in one row gives 255 * 64 * 128 >>
                // 14 = 127.
                o[k] = static_cast<uint8_t>(((a[k] * vx + b[k] * wx) * vy + (d[k] * vx + e[k] * wx) * wy) >> 14);
            }
        }
    }
}

}  // namespace engine
