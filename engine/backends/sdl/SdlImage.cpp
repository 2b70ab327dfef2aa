// Picture decoding with SDL_image.

#include <SDL.h>
#include <SDL_image.h>

#include "engine/backends/sdl/SdlBackend.h"
#include "engine/backends/sdl/SdlPixels.h"

namespace engine {

bool sdlDecodePicture(const uint8_t* bytes, size_t size, int& width, int& height,
                      std::vector<uint8_t>& rgba, std::string& error) {
    static bool initialised = false;
    if (!initialised) {
        IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
        initialised = true;
    }
    SDL_RWops* in = SDL_RWFromConstMem(bytes, static_cast<int>(size));
    // The 1 makes IMG_Load_RW close the stream whether or not decoding works, so neither path
    // closes it here.
    SDL_Surface* loaded = in ? IMG_Load_RW(in, 1) : nullptr;
    if (!loaded) {
        error = IMG_GetError();
        return false;
    }
    // The surface is handed over for good: takeRgbaPixels frees it even when it fails.
    return takeRgbaPixels(loaded, width, height, rgba, error);
}

}  // namespace engine
