/*
 * Turns a picture file into pixels, taking them from the host's own source when it has them and
 * otherwise reading the file and calling the decoder. Sizes are checked with refuseSize on both
 * paths: for PNG and JPEG from the header before decoding, and again on the decoder's result. On
 * failure decodeFile leaves width and height 0, rgba empty and a reason in error.
 */
#include "engine/render/ImageDecoder.h"

#include <cstring>
#include <utility>

#include "engine/io/FileUtils.h"

namespace engine {

namespace {

ImageDecoder::Decoder g_decoder = nullptr;

ImageDecoder::DecodedSource& decodedSource() {
    static ImageDecoder::DecodedSource source;
    return source;
}

uint32_t bigEndian32(const uint8_t* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

uint32_t bigEndian16(const uint8_t* p) {
    return (uint32_t(p[0]) << 8) | p[1];
}

int clampedSide(uint32_t side) {
    // A side of 0x80000000 or more would turn negative as an int and be reported as an empty
    // picture; held at the largest int, it is refused as too big.
    return side > 0x7fffffffu ? 0x7fffffff : static_cast<int>(side);
}

bool readPngSize(const uint8_t* b, size_t size, int& width, int& height) {
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // The signature, then the IHDR chunk first of all: length, type, width, height.
    if (size < 24 || std::memcmp(b, kSignature, 8) != 0 || std::memcmp(b + 12, "IHDR", 4) != 0) {
        return false;
    }
    // The 8-byte signature, 4-byte length and 4-byte type put the width at 16 and the height at
    // 20, which is why 24 bytes are enough.
    width = clampedSide(bigEndian32(b + 16));
    height = clampedSide(bigEndian32(b + 20));
    return true;
}

bool readJpegSize(const uint8_t* b, size_t size, int& width, int& height) {
    if (size < 4 || b[0] != 0xFF || b[1] != 0xD8) return false;
    size_t at = 2;
    // Segments until a start of frame: marker, 16-bit length (which counts itself), payload.
    while (at + 4 <= size) {
        if (b[at] != 0xFF) return false;
        const uint8_t marker = b[at + 1];
        if (marker == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        // These have no length field; reading one would take the next marker's bytes for a length
        // and lose the place.
        if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            at += 2;  // markers without a payload
            continue;
        }
        const uint32_t length = bigEndian16(b + at + 2);
        // The length includes its own two bytes, so anything less is malformed.
        if (length < 2) return false;
        // C4, C8 and CC lie within the start-of-frame range but are other kinds of segment and
        // hold no picture size.
        const bool startOfFrame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (startOfFrame) {
            // Length, precision, height, width.
            if (length < 7 || at + 9 > size) return false;
            height = static_cast<int>(bigEndian16(b + at + 5));
            width = static_cast<int>(bigEndian16(b + at + 7));
            return true;
        }
        if (marker == 0xD9 || marker == 0xDA) return false;  // end, or scan data before a frame
        // The 2 is for the marker, which the length leaves out: a segment at 2 with length 16 puts
        // the next marker at 20.
        at += 2 + length;
    }
    return false;
}

// True when the host's source had the picture: with its pixels and an empty error, or none and
// the reason they were refused (too big, a wrong number of pixels).
bool takeDecoded(const std::string& fullPath, int& width, int& height, std::vector<uint8_t>& rgba,
                 std::string& error) {
    if (!decodedSource() || !decodedSource()(fullPath, width, height, rgba)) return false;
    error = ImageDecoder::refuseSize(width, height);
    // The sides are known to be 1 to 8192 by now, so the product is at most 268435456 bytes and a
    // 2x3 picture must have 24.
    if (error.empty() && rgba.size() != static_cast<size_t>(width) * height * 4) {
        error = "the decoded picture has the wrong number of pixels";
    }
    if (!error.empty()) {
        width = height = 0;
        rgba.clear();
    }
    return true;
}

}  // namespace

void ImageDecoder::setDecoder(Decoder decoder) {
    g_decoder = decoder;
}

bool ImageDecoder::decodeFile(const std::string& fullPath, int& width, int& height,
                              std::vector<uint8_t>& rgba, std::string& error) {
    width = height = 0;
    rgba.clear();
    // A picture the source had but that was refused ends here as a failure; the file is not tried
    // in its place.
    if (takeDecoded(fullPath, width, height, rgba, error)) return error.empty();
    std::vector<uint8_t> bytes;
    if (!FileUtils::getInstance()->getDataFromFile(fullPath, bytes) || bytes.empty()) {
        error = "cannot read the file";
        return false;
    }
    int claimedWidth = 0, claimedHeight = 0;
    // The claimed size stays in its own variables, so a refusal returns with width and height
    // still 0. When no size can be read, the decoder decides.
    if (readHeaderSize(bytes.data(), bytes.size(), claimedWidth, claimedHeight)) {
        error = refuseSize(claimedWidth, claimedHeight);
        if (!error.empty()) return false;
    }
    if (!g_decoder) {
        error = "no picture decoder";
        return false;
    }
    if (g_decoder(bytes.data(), bytes.size(), width, height, rgba, error)) {
        // Formats whose header we do not read are checked once decoded.
        error = refuseSize(width, height);
        if (error.empty()) return true;
    }
    // Reached when the decoder failed, keeping its reason, or when its picture was refused; either
    // may have left a size or pixels behind.
    width = height = 0;
    rgba.clear();
    return false;
}

bool ImageDecoder::readHeaderSize(const uint8_t* bytes, size_t size, int& width, int& height) {
    if (!bytes) return false;
    // A reader that fails leaves width and height untouched, so JPEG can be tried after PNG.
    return readPngSize(bytes, size, width, height) || readJpegSize(bytes, size, width, height);
}

std::string ImageDecoder::refuseSize(int width, int height) {
    if (width <= 0 || height <= 0) return "empty picture";
    // Exactly 8192 a side still fits; 9000x100 is refused although it has few pixels, since each
    // side counts by itself.
    if (width <= kMaxSide && height <= kMaxSide) return std::string();
    return std::to_string(width) + "x" + std::to_string(height) +
           " pixels, more than a texture holds (" + std::to_string(kMaxSide) + " a side)";
}

void ImageDecoder::setDecodedSource(DecodedSource source) {
    decodedSource() = std::move(source);
}

}  // namespace engine
