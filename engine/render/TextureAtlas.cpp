#include "engine/render/TextureAtlas.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {

int roundUpToRows(int height) {
    const int step = TextureAtlas::kRowStep;
    return (height + step - 1) / step * step;
}

}  // namespace

bool TextureAtlas::place(Texture* texture) {
    if (!texture) return false;
    const std::string& path = texture->getPath();
    const size_t slash = path.rfind('/');
    return place(texture, slash == std::string::npos ? std::string() : path.substr(0, slash),
                 false);
}

bool TextureAtlas::place(Texture* texture, const std::string& group, bool whiteCopy,
                         int rowsDrawn) {
    if (!texture || texture->getPath().empty()) return false;
    const int w = texture->getPixelsWide();
    const int h = texture->getPixelsHigh();
    if (w > _layout.maxSide || h > _layout.maxSide) return false;
    // The picture's own rows just under the ones drawn stand in for the padding there, so
    // filtering at the edge of the lowest region reads what it reads in the whole picture.
    const int rows = rowsDrawn > 0 ? std::min(h, rowsDrawn + kPadding) : h;

    const std::string& path = texture->getPath();
    auto it = _places.find(path);
    Place place;
    const bool known = it != _places.end() && it->second.w == w && it->second.h == h &&
                       it->second.rows == rows && it->second.white == whiteCopy;
    if (known) {
        place = it->second;  // the page still holds these pixels
    } else {
        if (!allocate(group, whiteCopy ? 2 * w + 2 * kPadding : w, rows, place)) return false;
        place.w = w;
        place.h = h;
        place.rows = rows;
        place.white = whiteCopy;
        _places[path] = place;
    }
    Page& page = _pages[place.page];
    if (!known) blit(page, place.x, place.y, *texture, rows, false);
    if (whiteCopy) {
        // Made straight into the page: a copy of a large picture of its own first would raise
        // the peak memory by its size.
        const int x = place.x + w + 2 * kPadding;
        if (!known) blit(page, x, place.y, *texture, rows, true);
        texture->setWhiteSilhouette(
            Texture::createInPage(page.texture.get(), x, place.y, w, h, rows));
    }
    texture->setAtlasPlacement(page.texture.get(), place.x, place.y, rows);
    return true;
}

void TextureAtlas::clear() {
    _pages.clear();
    _places.clear();
}

void TextureAtlas::dropUnusedPages() {
    bool dropped = false;
    for (Page& page : _pages) {
        if (page.texture && page.texture->getReferenceCount() == 1) {
            page = Page();
            dropped = true;
        }
    }
    if (!dropped) return;
    for (auto it = _places.begin(); it != _places.end();) {
        if (!_pages[it->second.page].texture) {
            it = _places.erase(it);
        } else {
            ++it;
        }
    }
}

int TextureAtlas::maxPageHeight() const {
    return _maxTextureSide > 0 ? std::min(_layout.maxPageHeight, _maxTextureSide)
                               : _layout.maxPageHeight;
}

size_t TextureAtlas::pageCount() const {
    size_t n = 0;
    for (const Page& page : _pages) n += page.texture ? 1 : 0;
    return n;
}

bool TextureAtlas::allocate(const std::string& group, int w, int h, Place& out) {
    const int pw = w + 2 * kPadding;
    const int ph = h + 2 * kPadding;
    if (_maxTextureSide > 0 && _layout.pageWidth > _maxTextureSide) return false;
    if (pw > _layout.pageWidth || ph > maxPageHeight()) return false;
    size_t i = 0;
    while (i < _pages.size() && !(_pages[i].texture && _pages[i].group == group &&
                                  fits(_pages[i], pw, ph))) {
        ++i;
    }
    if (i == _pages.size()) {
        i = freshPage(group, ph);
        if (i == _pages.size() || !fits(_pages[i], pw, ph)) return false;
    }
    Page& page = _pages[i];
    out.page = i;
    out.x = page.cursorX + kPadding;
    out.y = page.shelfY + kPadding;
    page.cursorX += pw;
    page.shelfHeight = std::max(page.shelfHeight, ph);
    return true;
}

// Moves to the next shelf when this one is full, and grows the page (the pixels kept where
// they are) when the shelf would pass its bottom. False when even a full-size page has no room.
bool TextureAtlas::fits(Page& page, int pw, int ph) {
    int shelfY = page.shelfY, shelfHeight = page.shelfHeight, cursorX = page.cursorX;
    if (cursorX + pw > _layout.pageWidth) {
        shelfY += shelfHeight;
        shelfHeight = 0;
        cursorX = 0;
    }
    if (shelfY + ph > maxPageHeight()) return false;
    page.texture->growRows(std::min(maxPageHeight(), roundUpToRows(shelfY + ph)));
    page.shelfY = shelfY;
    page.shelfHeight = shelfHeight;
    page.cursorX = cursorX;
    return true;
}

size_t TextureAtlas::freshPage(const std::string& group, int ph) {
    Page fresh;
    fresh.texture = Texture::createWithPixels(
        _layout.pageWidth, std::min(maxPageHeight(), roundUpToRows(ph)), nullptr);
    if (!fresh.texture) return _pages.size();
    fresh.texture->reserveRows(maxPageHeight());
    fresh.group = group;
    for (size_t i = 0; i < _pages.size(); ++i) {
        if (!_pages[i].texture) {
            _pages[i] = fresh;
            return i;
        }
    }
    _pages.push_back(fresh);
    return _pages.size() - 1;
}

// A row at a time, so that placing a large picture costs one row beyond the page.
void TextureAtlas::blit(Page& page, int x, int y, const Texture& texture, int rows, bool white) {
    const int w = texture.getPixelsWide(), h = rows, p = kPadding;
    const int pw = w + 2 * p, ph = h + 2 * p;
    const std::vector<uint8_t>& src = texture.getPixels();
    std::vector<uint8_t> row(static_cast<size_t>(pw) * 4);
    for (int ry = 0; ry < ph; ++ry) {
        const int sy = std::clamp(ry - p, 0, h - 1);
        for (int rx = 0; rx < pw; ++rx) {
            const int sx = std::clamp(rx - p, 0, w - 1);
            const uint8_t* from = &src[(static_cast<size_t>(sy) * w + sx) * 4];
            uint8_t* to = &row[static_cast<size_t>(rx) * 4];
            std::copy(from, from + 4, to);
            if (white) to[0] = to[1] = to[2] = 255;
        }
        page.texture->updateRegion(x - p, y - p + ry, pw, 1, row.data());
    }
}

}  // namespace engine
