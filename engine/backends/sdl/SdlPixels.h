#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct SDL_Surface;

namespace engine {

// Copies a surface of any format out as tightly packed RGBA rows, top row first, and frees
// the surface whether or not that worked. False (error set, width and height 0, rgba empty)
// when the surface could not be converted.
bool takeRgbaPixels(SDL_Surface* surface, int& width, int& height, std::vector<uint8_t>& rgba,
                    std::string& error);

}  // namespace engine
