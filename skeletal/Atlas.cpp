/*
 * Turns an atlas's JSON text into pixel rectangles that can be found by name, and derives their
 * texture coordinates. Parsing checks the page and each region as it reads them, and a caller gets
 * either a complete atlas or null with an error. Regions live in a vector and _byName maps a name
 * to its position there, so the two must grow together. A later setPageSize call replaces the
 * coordinates without touching the pixel rectangles.
 */
#include "skeletal/Atlas.h"

#include <cjson/cJSON.h>

#include "skeletal/JsonReader.h"

namespace skeletal {

namespace {

// A page name must stay inside the atlas's folder.
bool isSafePageName(const std::string& name) {
    if (name.empty() || name[0] == '/' || name[0] == '\\') return false;
    if (name.find(':') != std::string::npos || name.find('\\') != std::string::npos) return false;
    // Walks the parts between slashes: "pages/hero.png" passes, "../hero.png" stops at "..". For
    // "a/" start becomes 2, equal to the size, so the loop runs once more and refuses the empty
    // last part.
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string::npos) end = name.size();
        std::string part = name.substr(start, end - start);
        if (part == ".." || part.empty()) return false;
        start = end + 1;
    }
    return true;
}

}  // namespace

std::shared_ptr<Atlas> Atlas::parse(const std::string& text, std::string& error) {
    error.clear();
    JsonReader reader(error);
    cJSON* root = cJSON_ParseWithLength(text.data(), text.size());
    if (!root) {
        reader.fail("not valid JSON");
        return nullptr;
    }
    auto atlas = std::make_shared<Atlas>();
    // The lambda gives every failed check one way out, so the tree is freed below on each path.
    bool ok = [&]() {
        if (!cJSON_IsObject(root)) return reader.fail("not a JSON object");
        if (!reader.requiredString(root, "page", atlas->_pageFile, "atlas")) return false;
        if (!isSafePageName(atlas->_pageFile)) {
            return reader.fail("page '" + atlas->_pageFile + "' is not a file beside the atlas");
        }
        if (!reader.integer(root, "width", 0, atlas->_pageWidth, "atlas") ||
            !reader.integer(root, "height", 0, atlas->_pageHeight, "atlas")) {
            return false;
        }
        if (atlas->_pageWidth <= 0 || atlas->_pageHeight <= 0) {
            return reader.fail("page width and height must be positive");
        }
        const cJSON* regions = nullptr;
        if (!reader.optionalObject(root, "regions", regions, "atlas")) return false;
        // A missing or null section fails, but an empty object passes and gives an atlas without
        // regions.
        if (!regions) return reader.fail("no regions");
        const cJSON* item = nullptr;
        cJSON_ArrayForEach(item, regions) {
            Region region;
            region.name = item->string ? item->string : "";
            std::string where = "region '" + region.name + "'";
            if (region.name.empty()) return reader.fail("a region has no name");
            if (!cJSON_IsObject(item)) return reader.fail(where + " is not an object");
            if (!reader.integer(item, "x", 0, region.x, where) ||
                !reader.integer(item, "y", 0, region.y, where) ||
                !reader.integer(item, "width", 0, region.width, where) ||
                !reader.integer(item, "height", 0, region.height, where)) {
                return false;
            }
            if (region.width <= 0 || region.height <= 0) {
                return reader.fail(where + " has no size");
            }
            // The sums cannot overflow, since the reader limits each value to a million. A region
            // may end exactly on the edge: x 48 with width 16 fits a page 64 wide.
            if (region.x < 0 || region.y < 0 || region.x + region.width > atlas->_pageWidth ||
                region.y + region.height > atlas->_pageHeight) {
                return reader.fail(where + " lies outside the page");
            }
            // Stores the position that push_back fills next, so it must run before the push, which
            // also moves the name away.
            if (!atlas->_byName.emplace(region.name, atlas->_regions.size()).second) {
                return reader.fail(where + " is listed twice");
            }
            atlas->_regions.push_back(std::move(region));
        }
        return true;
    }();
    cJSON_Delete(root);
    if (!ok) return nullptr;
    atlas->setPageSize(atlas->_pageWidth, atlas->_pageHeight);
    return atlas;
}

const Atlas::Region* Atlas::findRegion(const std::string& name) const {
    auto found = _byName.find(name);
    return found == _byName.end() ? nullptr : &_regions[found->second];
}

void Atlas::setPageSize(int width, int height) {
    // Keeps the old size and coordinates, and prevents a division by zero.
    if (width <= 0 || height <= 0) return;
    _pageWidth = width;
    _pageHeight = height;
    for (Region& region : _regions) {
        // On a page 256 wide, x 64 and width 32 give u0 0.25 and u1 0.375. Without the cast the
        // integer division would drop the fraction.
        region.u0 = static_cast<float>(region.x) / width;
        region.v0 = static_cast<float>(region.y) / height;
        region.u1 = static_cast<float>(region.x + region.width) / width;
        region.v1 = static_cast<float>(region.y + region.height) / height;
    }
}

}  // namespace skeletal
