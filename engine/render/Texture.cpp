#include "engine/render/Texture.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "engine/render/Renderer.h"

namespace engine {

Texture* Texture::createWithPixels(int width, int height, const uint8_t* rgba) {
    if (width <= 0 || height <= 0) return nullptr;
    auto* t = new Texture();
    t->updatePixels(width, height, rgba);
    // updatePixels counted this first fill as a change, so the version is set back to its starting
    // value.
    t->_version = 1;
    t->autorelease();
    return t;
}

Texture* Texture::createWithPixels(int width, int height, std::vector<uint8_t>&& rgba) {
    if (width <= 0 || height <= 0) return nullptr;
    // The sizes are widened before multiplying, so a large picture does not overflow int. A 2x3
    // picture needs exactly 24 bytes.
    if (rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) return nullptr;
    auto* t = new Texture();
    t->_width = width;
    t->_height = height;
    t->_pixels = std::move(rgba);
    t->autorelease();
    return t;
}

Texture* Texture::createInPage(Texture* page, int x, int y, int width, int height, int rows) {
    if (!page || width <= 0 || height <= 0) return nullptr;
    auto* t = new Texture();
    t->_width = width;
    t->_height = height;
    // Needs _height set first, because the placement limits its row count by it.
    t->setAtlasPlacement(page, x, y, rows);
    t->_pixelsInPage = true;
    t->autorelease();
    return t;
}

Texture::~Texture() {
    if (_backendOwner) _backendOwner->releaseTexture(this);
}

const std::vector<uint8_t>& Texture::getPixels() const {
    // An empty buffer marks pixels still to be fetched; once copied back they serve later calls
    // until they are freed again.
    if (_pixelsInPage && _pixels.empty() && _atlasPage) {
        const size_t row = static_cast<size_t>(_width) * 4;
        const std::vector<uint8_t>& page = _atlasPage->getPixels();
        const size_t pageRow = static_cast<size_t>(_atlasPage->getPixelsWide()) * 4;
        _pixels.assign(row * _height, 0);
        // Rows the page does not hold are clear; the page may also end before the picture does.
        const int held = std::min(_rowsInPage, _atlasPage->getPixelsHigh() - _atlasY);
        for (int y = 0; y < held; ++y) {
            // Byte offset of row y in the page: with a page 1024 wide and a picture at (10, 5),
            // its row 2 starts at 7 * 4096 + 40 = 28712.
            const size_t from = (static_cast<size_t>(_atlasY) + y) * pageRow + _atlasX * 4u;
            std::memcpy(&_pixels[row * y], &page[from], row);
        }
    }
    return _pixels;
}

void Texture::leavePixelsToPage() {
    if (!_atlasPage) return;
    _pixelsInPage = true;
    // Swapping with an empty vector gives the memory back, where clear() would keep the capacity.
    std::vector<uint8_t>().swap(_pixels);
}

void Texture::reserveRows(int height) {
#ifdef __EMSCRIPTEN__
    // A browser's WebAssembly memory holds every byte reserved and never gives any back: there
    // a page grows as it fills (a copy now and then while a scene is built) rather than hold
    // the rows it may never use: over the nine levels the memory ends at 97 MB where the
    // reserved rows made it 139 MB.
    (void)height;
#else
    if (height > _height) _pixels.reserve(static_cast<size_t>(_width) * height * 4);
#endif
}

void Texture::growRows(int height) {
    if (height <= _height) return;
    _height = height;
    // Rows run top to bottom at a fixed width, so appending bytes leaves existing pixels in place.
    // A picture 4 wide going from 2 to 3 rows grows from 32 to 48 bytes, the last 16 clear.
    _pixels.resize(static_cast<size_t>(_width) * height * 4, 0);
    ++_version;
}

void Texture::updatePixels(int width, int height, const uint8_t* rgba) {
    if (width <= 0 || height <= 0) return;
    leavePage();
    _width = width;
    _height = height;
    size_t bytes = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
    _pixels.resize(bytes);
    if (rgba) {
        std::memcpy(_pixels.data(), rgba, bytes);
    } else {
        std::memset(_pixels.data(), 0, bytes);
    }
    ++_version;
}

void Texture::updateRegion(int x, int y, int w, int h, const uint8_t* rgba) {
    if (!rgba || w <= 0 || h <= 0) return;
    getPixels();  // back from the page first, if they were left there
    // Must follow getPixels(), which needs the page to copy from.
    leavePage();
    for (int row = 0; row < h; ++row) {
        const int ty = y + row;
        if (ty < 0 || ty >= _height) continue;
        const int x0 = x < 0 ? 0 : x;
        const int x1 = x + w > _width ? _width : x + w;
        if (x1 <= x0) continue;
        // Skips the source pixels cut off at the left. With x = -2 and w = 5 on a wide picture, x0
        // = 0 and x1 = 3, so pixels 2 to 4 of the source row land in columns 0 to 2.
        std::memcpy(&_pixels[(static_cast<size_t>(ty) * _width + x0) * 4],
                    rgba + (static_cast<size_t>(row) * w + (x0 - x)) * 4,
                    static_cast<size_t>(x1 - x0) * 4);
    }
    ++_version;
}

Texture* Texture::getWhiteSilhouette() {
    if (_silhouette && _silhouetteOf == _version) return _silhouette.get();
    std::vector<uint8_t> white(getPixels());
    // getPixels() may have copied them back from the page; they stay left to it.
    if (_pixelsInPage) std::vector<uint8_t>().swap(_pixels);
    for (size_t i = 0; i + 3 < white.size(); i += 4) {
        white[i] = white[i + 1] = white[i + 2] = 255;
    }
    if (!_silhouette) {
        _silhouette = createWithPixels(_width, _height, std::move(white));
    } else {
        // Reuses the same object, so pointers to the silhouette stay valid; if it stood in a page,
        // it leaves it.
        _silhouette->updatePixels(_width, _height, white.data());
    }
    _silhouetteOf = _version;
    return _silhouette.get();
}

void Texture::leavePage() {
    _pixelsInPage = false;
    _atlasPage = nullptr;
    _atlasX = _atlasY = 0;
}

void Texture::setWhiteSilhouette(Texture* white) {
    _silhouette = white;
    _silhouetteOf = _version;
}

void Texture::setAtlasPlacement(Texture* page, int x, int y, int rows) {
    _atlasPage = page;
    _atlasX = x;
    _atlasY = y;
    // Zero, negative or too large a count means the whole picture: for a height of 100, rows 40
    // gives 40, and rows 0 or 120 gives 100.
    _rowsInPage = rows > 0 && rows < _height ? rows : _height;
}

void Texture::setBackendHandle(void* handle, Renderer* owner, uint64_t uploadedVersion) {
    _backendHandle = handle;
    _backendOwner = owner;
    _uploadedVersion = uploadedVersion;
}

void Texture::clearBackendHandle() {
    _backendHandle = nullptr;
    _backendOwner = nullptr;
    // Versions start at 1, so 0 reads as never uploaded.
    _uploadedVersion = 0;
}

}  // namespace engine
