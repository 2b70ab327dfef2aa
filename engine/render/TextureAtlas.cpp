#include "engine/render/TextureAtlas.h"

#include <algorithm>

namespace engine {

bool TextureAtlas::place(Texture* texture) {
    if (!texture || texture->getPath().empty()) return false;
    const int w = texture->getPixelsWide();
    const int h = texture->getPixelsHigh();
    if (w > kMaxSide || h > kMaxSide) return false;

    auto it = _places.find(texture->getPath());
    Place place;
    const bool known = it != _places.end() && it->second.w == w && it->second.h == h;
    if (known) {
        place = it->second;  // the page still holds these pixels
    } else {
        if (!allocate(w, h, place)) return false;
        _places[texture->getPath()] = place;
    }
    Page& page = _pages[place.page];
    if (!known) blit(page, place, *texture);
    texture->setAtlasPlacement(page.texture.get(), place.x, place.y);
    return true;
}

void TextureAtlas::clear() {
    _pages.clear();
    _places.clear();
}

bool TextureAtlas::allocate(int w, int h, Place& out) {
    const int pw = w + 2 * kPadding;
    const int ph = h + 2 * kPadding;
    for (size_t i = 0; i <= _pages.size(); ++i) {
        if (i == _pages.size()) {
            Page fresh;
            fresh.texture = Texture::createWithPixels(kPageSize, kPageSize, nullptr);
            if (!fresh.texture) return false;
            _pages.push_back(fresh);
        }
        Page& page = _pages[i];
        // Next shelf when this one is full.
        if (page.cursorX + pw > kPageSize) {
            page.shelfY += page.shelfHeight;
            page.shelfHeight = 0;
            page.cursorX = 0;
        }
        if (page.shelfY + ph > kPageSize) continue;
        out.page = i;
        out.x = page.cursorX + kPadding;
        out.y = page.shelfY + kPadding;
        out.w = w;
        out.h = h;
        page.cursorX += pw;
        page.shelfHeight = std::max(page.shelfHeight, ph);
        return true;
    }
    return false;
}

void TextureAtlas::blit(Page& page, const Place& place, const Texture& texture) {
    const int w = place.w, h = place.h, p = kPadding;
    const int pw = w + 2 * p, ph = h + 2 * p;
    const std::vector<uint8_t>& src = texture.getPixels();
    std::vector<uint8_t> block(static_cast<size_t>(pw) * ph * 4);
    for (int y = 0; y < ph; ++y) {
        const int sy = std::clamp(y - p, 0, h - 1);
        for (int x = 0; x < pw; ++x) {
            const int sx = std::clamp(x - p, 0, w - 1);
            const uint8_t* from = &src[(static_cast<size_t>(sy) * w + sx) * 4];
            std::copy(from, from + 4, &block[(static_cast<size_t>(y) * pw + x) * 4]);
        }
    }
    page.texture->updateRegion(place.x - p, place.y - p, pw, ph, block.data());
}

}  // namespace engine
