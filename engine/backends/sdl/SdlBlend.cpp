#include "engine/backends/sdl/SdlBlend.h"

#include <SDL.h>

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

namespace {

// x / 255 rounded, exact for 0 <= x <= 255 * 255.
inline uint32_t div255(uint32_t x) {
    x += 128;
    return (x + (x >> 8)) >> 8;
}

inline uint32_t loadRgba(const uint8_t* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

// 0xAABBGGRR (RGBA bytes read little-endian) to 0xAARRGGBB.
inline uint32_t toArgb(uint32_t v) {
    return (v & 0xff00ff00u) | ((v & 0xffu) << 16) | ((v >> 16) & 0xffu);
}

inline uint32_t blendOne(uint32_t d, uint32_t s) {
    const uint32_t a = s >> 24;
    if (a == 0) return d;
    if (a == 255) return toArgb(s);
    const uint32_t k = 255 - a;
    const uint32_t r = div255((s & 0xff) * a + ((d >> 16) & 0xff) * k);
    const uint32_t g = div255(((s >> 8) & 0xff) * a + ((d >> 8) & 0xff) * k);
    const uint32_t b = div255(((s >> 16) & 0xff) * a + (d & 0xff) * k);
    return (r << 16) | (g << 8) | b;
}

}  // namespace

bool canBlendInto(const SDL_Surface* screen) {
    return screen && screen->pixels && screen->format->BytesPerPixel == 4 &&
           screen->format->Rmask == 0x00ff0000u && screen->format->Gmask == 0x0000ff00u &&
           screen->format->Bmask == 0x000000ffu;
}

void blendRgbaOntoXrgb(uint32_t* dst, const uint8_t* src, int count) {
    int i = 0;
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
            _mm_and_si128(s, keepAG),
            _mm_or_si128(_mm_slli_epi32(_mm_and_si128(s, lowByte), 16),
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
            __m128i x = _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(s16, a), _mm_mullo_epi16(d16, k)),
                                      half);
            return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
        };
        const __m128i lo = half4(_mm_unpacklo_epi8(argb, zero), _mm_unpacklo_epi8(d, zero));
        const __m128i hi = half4(_mm_unpackhi_epi8(argb, zero), _mm_unpackhi_epi8(d, zero));
        _mm_storeu_si128(out, _mm_packus_epi16(lo, hi));
    }
#endif
    for (; i < count; ++i) dst[i] = blendOne(dst[i], loadRgba(src + 4 * i));
}

}  // namespace engine
