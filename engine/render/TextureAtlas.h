#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/render/Texture.h"

namespace engine {

// Packs small pictures into shared pages so that a screen full of them (the HUD, scenery
// pieces, pickups) draws in a few calls. Each picture gets a place once per file: a picture
// dropped from the texture cache and loaded again returns to the same place, so pages never
// fill up with copies. Pictures are padded with their own edge pixels, so linear filtering at
// their borders never picks up a neighbour.
class TextureAtlas {
public:
    static constexpr int kPageSize = 2048;
    static constexpr int kMaxSide = 512;  // larger pictures are drawn on their own
    static constexpr int kPadding = 2;

    // Gives texture a place in a page (by its path); false when it is too large or has no path.
    bool place(Texture* texture);
    void clear();
    size_t pageCount() const { return _pages.size(); }

private:
    struct Page {
        RefPtr<Texture> texture;
        int shelfY = 0;       // top of the current shelf
        int shelfHeight = 0;  // tallest picture on it so far
        int cursorX = 0;
    };
    struct Place {
        size_t page;
        int x, y, w, h;
    };
    bool allocate(int w, int h, Place& out);
    void blit(Page& page, const Place& place, const Texture& texture);

    std::vector<Page> _pages;
    std::unordered_map<std::string, Place> _places;
};

}  // namespace engine
