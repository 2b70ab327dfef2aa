// Picture decoding with SDL_image.

#include <SDL.h>
#include <SDL_image.h>

#include "engine/backends/sdl/SdlPixels.h"
#include "engine/io/FileUtils.h"
#include "engine/render/ImageDecoder.h"

namespace engine {

// Reads the whole file, refuses a bad size, then decodes and converts to RGBA. On failure the
// reason is in error.
bool ImageDecoder::decodeFile(const std::string& fullPath, int& width, int& height,
                              std::vector<uint8_t>& rgba, std::string& error) {
    static bool initialised = false;
    if (!initialised) {
        IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
        initialised = true;
    }
    width = height = 0;
    rgba.clear();
    std::vector<uint8_t> bytes;
    if (!FileUtils::getInstance()->getDataFromFile(fullPath, bytes) || bytes.empty()) {
        error = "cannot read the file";
        return false;
    }
    int claimedWidth = 0, claimedHeight = 0;
    // Checks the size the header claims before decoding, so an oversized picture is refused before
    // memory is spent on its pixels.
    if (readHeaderSize(bytes.data(), bytes.size(), claimedWidth, claimedHeight)) {
        error = refuseSize(claimedWidth, claimedHeight);
        if (!error.empty()) return false;
    }
    // The stream reads straight from bytes without copying, so bytes has to outlive the load. The
    // 1 passed to IMG_Load_RW closes the stream, even when decoding fails.
    SDL_RWops* in = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* loaded = in ? IMG_Load_RW(in, 1) : nullptr;
    if (!loaded) {
        error = IMG_GetError();
        return false;
    }
    // Formats whose header we do not read are checked once decoded.
    error = refuseSize(loaded->w, loaded->h);
    if (!error.empty()) {
        SDL_FreeSurface(loaded);
        return false;
    }
    return takeRgbaPixels(loaded, width, height, rgba, error);
}

}  // namespace engine
