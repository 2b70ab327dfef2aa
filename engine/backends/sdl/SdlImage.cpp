// Picture decoding with SDL_image.

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "engine/render/ImageDecoder.h"

namespace engine {

bool ImageDecoder::decodeFile(const std::string& fullPath, int& width, int& height,
                              std::vector<uint8_t>& rgba, std::string& error) {
    static bool initialised = false;
    if (!initialised) {
        IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
        initialised = true;
    }
    width = height = 0;
    rgba.clear();
    SDL_Surface* loaded = IMG_Load(fullPath.c_str());
    if (!loaded) {
        error = IMG_GetError();
        return false;
    }
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!converted) {
        error = SDL_GetError();
        return false;
    }
    if (converted->w <= 0 || converted->h <= 0) {
        SDL_FreeSurface(converted);
        error = "empty picture";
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
