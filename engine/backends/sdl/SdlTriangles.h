#pragma once

struct SDL_Surface;
struct SDL_Vertex;

namespace engine {

class Texture;

// Whether blendTriangle can draw into `screen`: 32-bit pixels with red, green and blue in the
// bytes 0x00ff0000, 0x0000ff00 and 0x000000ff.
bool canBlendTrianglesInto(const SDL_Surface* screen);

// Blends one textured triangle of one colour (positions in the screen's pixels, uv 0..1) into
// the screen, pixel for pixel as SDL's CPU renderer would: the same corners on its half-pixel
// grid, the same top-left rule, the same nearest texel and the same straight-alpha blend, but
// with the texel found by stepping instead of two divisions per pixel and without SDL's
// generic per-pixel format code. False, drawing nothing, for what it does not handle (colours
// that differ between corners): SDL draws those.
bool blendTriangle(SDL_Surface* screen, const Texture& texture, const SDL_Vertex* corners);

}  // namespace engine
