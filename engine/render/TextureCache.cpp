/*
 * Loading runs from name to full path to decoded pixels to a texture, which is then offered to the
 * shared pages and kept in a map by full path. The map holds one reference to each texture, and a
 * placed texture holds its page, so pages can be dropped only after their textures. Failures are
 * kept in two sets: names that did not resolve, and full paths that gave no texture.
 */
#include "engine/render/TextureCache.h"

#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/render/ImageDecoder.h"

namespace engine {

Texture* TextureCache::addImage(const std::string& path) {
    return addImage(path, std::string(), false);
}

Texture* TextureCache::addImage(const std::string& path, const std::string& sheet,
                                bool whiteCopy, int rowsDrawn) {
    if (path.empty()) return nullptr;
    // A name not found is looked for again (the search paths may change), but is reported once.
    std::string full = FileUtils::getInstance()->fullPathForFilename(path);
    if (full.empty()) {
        if (_missing.insert(path).second) log("TextureCache: picture not found: %s", path.c_str());
        return nullptr;
    }
    auto it = _textures.find(full);
    if (it != _textures.end()) return it->second.get();
    // A file that did not decode is never decoded again: a sprite of it may be made every frame.
    if (_undecodable.count(full)) return nullptr;

    int w = 0, h = 0;
    std::vector<uint8_t> pixels;
    std::string error;
    Texture* t = nullptr;
    if (!ImageDecoder::decodeFile(full, w, h, pixels, error)) {
        log("TextureCache: cannot decode %s: %s", full.c_str(), error.c_str());
    } else if (!(t = Texture::createWithPixels(w, h, std::move(pixels)))) {
        log("TextureCache: empty picture %s", full.c_str());
    }
    if (!t) {
        _undecodable.insert(full);
        return nullptr;
    }
    // Must come before placing: the atlas refuses a texture without a path, and uses the path as
    // the key of its place.
    t->setPath(full);
    // A placed picture is drawn from its page, which holds its pixels: one copy is enough.
    if (_atlasEnabled &&
        ((!sheet.empty() && _sheets.place(t, sheet, whiteCopy, rowsDrawn)) || _atlas.place(t))) {
        t->leavePixelsToPage();
    }
    _textures[full] = t;
    return t;
}

// With kSheetWidth = 4 * (512 + 4) = 2064, a limit of 2048 rules out sheets, yet pictures up to
// 512 a side still fit the 1024-wide atlas pages.
void TextureCache::setMaxTextureSide(int side) {
    if (side > 0 && side < kSheetWidth) {
        log("TextureCache: the renderer holds textures up to %d pixels a side, a sheet needs %d; "
            "those pictures are drawn on their own",
            side, kSheetWidth);
    }
    _atlas.setMaxTextureSide(side);
    _sheets.setMaxTextureSide(side);
}

// Tries path as a full path first, then resolves it; it neither loads nor logs.
Texture* TextureCache::getTextureForKey(const std::string& path) const {
    auto it = _textures.find(path);
    if (it != _textures.end()) return it->second.get();
    std::string full = FileUtils::getInstance()->fullPathForFilename(path);
    if (full.empty()) return nullptr;
    it = _textures.find(full);
    return it == _textures.end() ? nullptr : it->second.get();
}

void TextureCache::removeUnusedTextures() {
    if (_holderSweep) _holderSweep();
    for (auto it = _textures.begin(); it != _textures.end();) {
        // A count of 1 is the map's own reference.
        if (it->second->getReferenceCount() == 1) {
            it = _textures.erase(it);
        } else {
            ++it;
        }
    }
    // Comes after the erasing, which releases the textures' references to their pages.
    _atlas.dropUnusedPages();
    _sheets.dropUnusedPages();
}

// Clearing the failure sets lets those files be tried, and reported, again.
void TextureCache::removeAllTextures() {
    _textures.clear();
    _atlas.clear();
    _sheets.clear();
    _missing.clear();
    _undecodable.clear();
}

}  // namespace engine
