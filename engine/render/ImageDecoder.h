#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Decodes picture files (PNG, JPEG, ...) to straight-alpha RGBA8, rows top to bottom.
// Implemented by the SDL_image backend.
class ImageDecoder {
public:
    // False with a short reason in error when the file is missing or not a picture.
    static bool decodeFile(const std::string& fullPath, int& width, int& height,
                           std::vector<uint8_t>& rgba, std::string& error);
};

}  // namespace engine
