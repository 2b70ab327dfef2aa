#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/math/Size.h"

namespace engine {

class Renderer;

// A picture in memory: straight-alpha RGBA8 pixels, rows top to bottom. The pixels stay on the
// CPU so sizes are known and tests run without a renderer; a renderer uploads them on first use
// and keeps its own object in the backend handle. One texture point is one pixel.
class Texture : public Ref {
public:
    // Takes a copy of width*height*4 bytes; null when the sizes are not positive.
    static Texture* createWithPixels(int width, int height, const uint8_t* rgba);
    // Takes the pixels over without a copy; null when the sizes are not positive or do not
    // match the buffer.
    static Texture* createWithPixels(int width, int height, std::vector<uint8_t>&& rgba);
    ~Texture() override;

    int getPixelsWide() const { return _width; }
    int getPixelsHigh() const { return _height; }
    Size getContentSize() const {
        return Size(static_cast<float>(_width), static_cast<float>(_height));
    }
    // For a picture whose pixels were left to its atlas page, the first call copies them back.
    const std::vector<uint8_t>& getPixels() const;

    // Replaces the pixels; bumps getVersion() so a renderer re-uploads. A picture placed in an
    // atlas page leaves it (the page keeps the old pixels) and is drawn on its own.
    void updatePixels(int width, int height, const uint8_t* rgba);
    // Starts at 1 and grows on every updatePixels.
    uint64_t getVersion() const { return _version; }

    // Makes room for rows up to `height` without touching that memory yet, so a picture that
    // grows (an atlas page) never copies itself and costs only the rows it uses. Nothing in a
    // browser, where memory reserved is memory held.
    void reserveRows(int height);
    // Adds transparent rows at the bottom up to `height`, keeping the pixels above; bumps
    // getVersion(). Nothing happens for a height that is not larger.
    void growRows(int height);

    // Writes a w*h block of RGBA pixels at (x, y), clipped to the picture; bumps getVersion().
    // Leaves an atlas page as updatePixels does.
    void updateRegion(int x, int y, int w, int h, const uint8_t* rgba);

    // A small picture may also live in a shared atlas page: drawing it then draws the page, so
    // a run of such pictures costs one draw call. Its own pixels stay as they are. With `rows`
    // (0 < rows < its height) the page holds only its top rows, the ones ever drawn; the rest
    // read back as clear.
    void setAtlasPlacement(Texture* page, int x, int y, int rows = 0);
    // A picture made in place in a page: its pixels are the w*h block at (x, y) there, with no
    // copy of its own (read back by getPixels() when asked), `rows` as above. Null for sizes that
    // are not positive.
    static Texture* createInPage(Texture* page, int x, int y, int width, int height, int rows = 0);
    // Frees the picture's own copy of its pixels once the page holds them (what is drawn is the
    // page); getPixels() still answers, from the page. Nothing happens for a picture not placed.
    void leavePixelsToPage();
    Texture* getAtlasPage() const { return _atlasPage.get(); }
    int getAtlasX() const { return _atlasX; }
    int getAtlasY() const { return _atlasY; }

    // The same picture in flat white, alpha kept: drawn over the picture it flashes the shape
    // white on any renderer. Made on first call and kept with this texture (and remade after
    // its pixels change); owned by this texture.
    Texture* getWhiteSilhouette();
    // Takes `white` as that copy of the current pixels (one made elsewhere, such as beside the
    // picture in its page).
    void setWhiteSilhouette(Texture* white);

    // Where the picture came from (cache key), empty for generated pictures.
    const std::string& getPath() const { return _path; }
    void setPath(const std::string& path) { _path = path; }

    // Renderer side. The owner gets releaseTexture(this) when the texture dies; a renderer that
    // goes away first calls clearBackendHandle on what it still holds.
    void setBackendHandle(void* handle, Renderer* owner, uint64_t uploadedVersion);
    void* getBackendHandle() const { return _backendHandle; }
    Renderer* getBackendOwner() const { return _backendOwner; }
    uint64_t getUploadedVersion() const { return _uploadedVersion; }
    void clearBackendHandle();

private:
    Texture() = default;
    void leavePage();

    int _width = 0;
    int _height = 0;
    mutable std::vector<uint8_t> _pixels;  // empty while they are left to the page
    bool _pixelsInPage = false;
    uint64_t _version = 1;
    std::string _path;
    RefPtr<Texture> _atlasPage;
    RefPtr<Texture> _silhouette;
    uint64_t _silhouetteOf = 0;  // the version it was made from
    int _atlasX = 0;
    int _atlasY = 0;
    int _rowsInPage = 0;  // of its rows, those the page holds
    void* _backendHandle = nullptr;
    Renderer* _backendOwner = nullptr;
    uint64_t _uploadedVersion = 0;
};

}  // namespace engine
