#pragma once

struct SDL_Surface;
struct SDL_Vertex;

namespace engine {

class Texture;

// Blends (into a screen canBlendInto accepts) one textured triangle of one colour (positions in the
// screen's pixels, uv 0..1) into the screen, pixel for pixel as SDL's CPU renderer would: the same
// corners on its half-pixel grid, the same top-left rule, the same nearest texel and the same
// straight-alpha blend, but with the texel found by stepping instead of two divisions per pixel and
// without SDL's generic per-pixel format code. False, drawing nothing, for what it does not handle
// (colours that differ between corners): SDL draws those.
bool blendTriangle(SDL_Surface* screen, const Texture& texture, const SDL_Vertex* corners);

}  // namespace engine
