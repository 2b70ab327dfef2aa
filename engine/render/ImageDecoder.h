#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

// Decodes picture files (PNG, JPEG, ...) to straight-alpha RGBA8, rows top to bottom. The
// decoding itself is the backend's (SDL_image where the host hands SDL to the engine); reading
// the file and refusing pictures too big to draw are our own.
class ImageDecoder {
public:
    // Turns a whole file's bytes into pixels; false with a short reason when they are not a
    // picture it can read.
    using Decoder = bool (*)(const uint8_t* bytes, size_t size, int& width, int& height,
                             std::vector<uint8_t>& rgba, std::string& error);
    // Until a host sets one, every picture fails to decode ("no picture decoder").
    static void setDecoder(Decoder decoder);

    // The longest side a picture may have: as much as the renderers we draw with can hold in
    // one texture. A bigger one is refused, for PNG and JPEG before any pixel memory is taken
    // (a few bytes of header can claim 65535x65535, 16 GB of pixels).
    static constexpr int kMaxSide = 8192;

    // False with a short reason in error when the file is missing, not a picture, or bigger
    // than kMaxSide on a side.
    static bool decodeFile(const std::string& fullPath, int& width, int& height,
                           std::vector<uint8_t>& rgba, std::string& error);

    // The size a PNG or JPEG file says its picture has, read from the first bytes of the file
    // without decoding. False when the bytes are neither, or end before the size.
    static bool readHeaderSize(const uint8_t* bytes, size_t size, int& width, int& height);

    // Empty when a picture of this size fits a texture, else the reason it does not.
    static std::string refuseSize(int width, int height);

    // Where a host decodes pictures itself (the browser decodes its WebP), decodeFile takes
    // them from here first: true with the pixels when the source has the picture at fullPath.
    using DecodedSource = std::function<bool(const std::string& fullPath, int& width, int& height,
                                             std::vector<uint8_t>& rgba)>;
    static void setDecodedSource(DecodedSource source);
};

}  // namespace engine
