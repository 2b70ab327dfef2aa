#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace skeletal {

// The regions of one atlas page (see FORMAT.md). Parsing needs no renderer: the page picture
// is loaded separately by whoever owns the atlas (SkeletonCache), which then calls
// setPageSize with the picture's real size.
class Atlas {
public:
    struct Region {
        std::string name;
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
        // Texture coordinates of the corners, 0..1, v down from the top of the page.
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    };

    // Returns null and fills `error` with what is wrong when the text is not a valid atlas.
    static std::shared_ptr<Atlas> parse(const std::string& text, std::string& error);

    // Null when the page has no such region.
    const Region* findRegion(const std::string& name) const;

    // The page picture's file name, relative to the atlas's folder.
    const std::string& getPageFile() const { return _pageFile; }
    int getPageWidth() const { return _pageWidth; }
    int getPageHeight() const { return _pageHeight; }
    // Recomputes every region's texture coordinates for a page of this pixel size.
    void setPageSize(int width, int height);

    const std::vector<Region>& getRegions() const { return _regions; }

private:
    std::string _pageFile;
    int _pageWidth = 0;
    int _pageHeight = 0;
    std::vector<Region> _regions;
    std::unordered_map<std::string, size_t> _byName;
};

}  // namespace skeletal
