/*
 * Turns a surface into RGBA bytes by one of two paths: ARGB8888 pixels are rearranged by shifts,
 * other formats go through a converted surface whose rows are copied whole. Both step through the
 * source by its pitch and write rows with no padding between them.
 */
#include "engine/backends/sdl/SdlPixels.h"

#include <SDL.h>

#include <cstring>

namespace engine {

bool takeRgbaPixels(SDL_Surface* surface, int& width, int& height, std::vector<uint8_t>& rgba,
                    std::string& error) {
    width = height = 0;
    rgba.clear();
    if (surface && surface->format->format == SDL_PIXELFORMAT_ARGB8888) {
        // SDL_ttf's blended text: its channels are moved here, as SDL's conversion would, but
        // without its blitters (a browser's SDL keeps only the generic one, pixel by pixel).
        width = surface->w;
        height = surface->h;
        rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
        SDL_LockSurface(surface);
        uint8_t* out = rgba.data();
        for (int y = 0; y < height; ++y) {
            // Pitch counts bytes and may exceed width * 4, so the row start is found before
            // casting to pixels.
            const auto* row = reinterpret_cast<const uint32_t*>(
                static_cast<const uint8_t*>(surface->pixels) +
                static_cast<size_t>(surface->pitch) * static_cast<size_t>(y));
            for (int x = 0; x < width; ++x, out += 4) {
                // With p = 0x80FF4020 the bytes written are FF, 40, 20, 80: red, green, blue, then
                // alpha.
                const uint32_t p = row[x];
                out[0] = static_cast<uint8_t>(p >> 16);
                out[1] = static_cast<uint8_t>(p >> 8);
                out[2] = static_cast<uint8_t>(p);
                out[3] = static_cast<uint8_t>(p >> 24);
            }
        }
        SDL_UnlockSurface(surface);
        SDL_FreeSurface(surface);
        return true;
    }
    // RGBA32 means R, G, B, A in memory order on any byte order, which lets the rows below be
    // copied unchanged.
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    // The conversion made its own surface, so the source can go before the result is checked.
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
    for (int y = 0; y < height; ++y) {
        std::memcpy(rgba.data() + rowBytes * static_cast<size_t>(y),
                    src + static_cast<size_t>(converted->pitch) * static_cast<size_t>(y), rowBytes);
    }
    SDL_UnlockSurface(converted);
    SDL_FreeSurface(converted);
    return true;
}

}  // namespace engine
