#pragma once

#include <cstdint>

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

}  // namespace engine
