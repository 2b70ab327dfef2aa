// Picture decoding with SDL_image.

#include <SDL.h>
#include <SDL_image.h>

#include "engine/backends/sdl/SdlPixels.h"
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
    if (!takeRgbaPixels(loaded, width, height, rgba, error)) return false;
    if (width <= 0 || height <= 0) {
        width = height = 0;
        rgba.clear();
        error = "empty picture";
        return false;
    }
    return true;
}

}  // namespace engine
