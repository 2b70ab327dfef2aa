/*
 * Converts an SDL surface to RGBA byte order through a temporary surface, then copies its rows
 * into the caller's vector without padding.
 */
#include "engine/backends/sdl/SdlPixels.h"

#include <SDL.h>

#include <cstring>

namespace engine {

bool takeRgbaPixels(SDL_Surface* surface, int& width, int& height, std::vector<uint8_t>& rgba,
                    std::string& error) {
    width = height = 0;
    rgba.clear();
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    // The conversion made a separate surface, so the source can go before the check and both exits
    // release it.
    SDL_FreeSurface(surface);
    if (!converted) {
        error = SDL_GetError();
        return false;
    }
    width = converted->w;
    height = converted->h;
    size_t rowBytes = static_cast<size_t>(width) * 4;
    rgba.resize(rowBytes * static_cast<size_t>(height));
    SDL_LockSurface(converted);
    const auto* src = static_cast<const uint8_t*>(converted->pixels);
    // Row by row, since pitch may exceed rowBytes: row y starts at y * pitch in the source but y *
    // width * 4 in rgba.
    for (int y = 0; y < height; ++y) {
        std::memcpy(rgba.data() + rowBytes * static_cast<size_t>(y),
                    src + static_cast<size_t>(converted->pitch) * static_cast<size_t>(y), rowBytes);
    }
    SDL_UnlockSurface(converted);
    SDL_FreeSurface(converted);
    return true;
}

}  // namespace engine
