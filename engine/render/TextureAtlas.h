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
//
// Pictures of one folder share pages and never mix with another folder's: a zone's scenery
// lives on pages of its own, which go away with the zone (dropUnusedPages). A page is as wide
// as kPageSize and only as high as its pictures need, growing by kRowStep rows as they arrive,
// so a folder of a few small pictures does not hold a whole page's memory; it may grow to
// kMaxPageHeight, so that a zone's scenery (backdrop pieces and props, drawn interleaved) is
// one page, where on two pages every change between them cost a draw call.
//
// Another layout makes larger pages for larger pictures, named by group rather than folder (the
// texture cache's sheets); there a picture may bring its flat-white copy along, beside it.
class TextureAtlas {
public:
    static constexpr int kPageSize = 1024;
    static constexpr int kMaxSide = 512;  // larger pictures are drawn on their own
    static constexpr int kPadding = 2;
    static constexpr int kRowStep = 128;
    static constexpr int kMaxPageHeight = 2 * kPageSize;

    struct Layout {
        int pageWidth = kPageSize;
        int maxPageHeight = kMaxPageHeight;
        int maxSide = kMaxSide;
    };

    TextureAtlas() = default;
    explicit TextureAtlas(const Layout& layout) : _layout(layout) {}

    // Gives texture a place in a page of its folder (by its path); false when it is too large or
    // has no path.
    bool place(Texture* texture);
    // The same in the pages of `group`. With `whiteCopy` the picture's white silhouette
    // (Texture::getWhiteSilhouette) gets the place right beside it in the same page, so a flash
    // over the picture draws from that page too; false when the two do not fit side by side.
    // With `rowsDrawn` (> 0) nothing is ever drawn from the picture below its top rowsDrawn rows
    // (a skeleton's page, drawn only by its regions): the page keeps just those, and the
    // picture's own padding below them, so the next shelf starts right after.
    bool place(Texture* texture, const std::string& group, bool whiteCopy, int rowsDrawn = 0);
    void clear();
    // The renderer's longest texture side (0: no limit): no page grows past it, and pages
    // wider than it are not made (their pictures are drawn on their own).
    void setMaxTextureSide(int side) { _maxTextureSide = side; }
    // Forgets the pages no picture uses any more (only the atlas holds them), with their places.
    void dropUnusedPages();
    size_t pageCount() const;

private:
    struct Page {
        RefPtr<Texture> texture;  // null: a dropped page's slot, free for the next page
        std::string group;
        int shelfY = 0;       // top of the current shelf
        int shelfHeight = 0;  // tallest picture on it so far
        int cursorX = 0;
    };
    struct Place {
        size_t page;
        int x, y, w, h;
        int rows;    // of its h rows, those held
        bool white;  // the white copy stands one padded picture to the right
    };
    // Finds room for a w*h block (padding added here) and fills in out's page, x and y.
    bool allocate(const std::string& group, int w, int h, Place& out);
    bool fits(Page& page, int pw, int ph);
    size_t freshPage(const std::string& group, int ph);
    // With `white`, the picture's white silhouette (its alpha, every colour white).
    void blit(Page& page, int x, int y, const Texture& texture, int rows, bool white);

    int maxPageHeight() const;

    Layout _layout;
    int _maxTextureSide = 0;
    std::vector<Page> _pages;
    std::unordered_map<std::string, Place> _places;
};

}  // namespace engine
