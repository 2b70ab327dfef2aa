#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct SDL_Surface;

namespace engine {

// Whether the screen's pixels are 32 bits with red, green and blue at 0x00ff0000, 0x0000ff00
// and 0x000000ff, the layout the renderer's own blending writes.
bool canBlendInto(const SDL_Surface* screen);

// Blends `count` straight-alpha pixels, RGBA bytes as the pictures keep them, over a row of
// 32-bit screen pixels with red, green and blue at 0x00ff0000, 0x0000ff00 and 0x000000ff:
// out = (src * a + dst * (255 - a)) / 255, rounded, per channel. The top byte of the screen
// pixel is left undefined (the screen has no alpha). Four pixels at a time where the CPU has
// SSE2; fully transparent runs are skipped and fully opaque ones copied.
void blendRgbaOntoXrgb(uint32_t* dst, const uint8_t* src, int count);

// The same with a tint, the way SDL's blitter draws a picture with a colour and alpha mod:
// src * tint / 255 (alpha too), then src * a / 255 + dst * (255 - a) / 255, truncated. `src` is
// RGBA bytes, or with `srcIsXrgb` opaque pixels in the screen's layout.
void blendTintedOntoXrgb(uint32_t* dst, const uint8_t* src, int count, bool srcIsXrgb,
                         const uint8_t tint[4]);

// `count` RGBA pixels, in place, to the screen's layout (0xffRRGGBB).
void rgbaToXrgb(uint8_t* pixels, size_t count);

// A part of an RGBA picture (sw x sh pixels, rows `stride` bytes apart) scaled to w x h RGBA
// pixels, mirrored as SDL_RendererFlip `flip` says. The same pixels SDL's CPU renderer makes
// with a linearly filtered texture: pixel centres mapped in 16.16 fixed point, 7-bit weights,
// the edge pixels repeated beyond the part. `columns` is room the call reuses (3 ints a column).
void scaleRgba(const uint8_t* src, size_t stride, int sw, int sh, uint8_t* out, int w, int h,
               int flip, std::vector<int>& columns);

}  // namespace engine
