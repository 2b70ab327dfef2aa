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
    ~Texture() override;

    int getPixelsWide() const { return _width; }
    int getPixelsHigh() const { return _height; }
    Size getContentSize() const {
        return Size(static_cast<float>(_width), static_cast<float>(_height));
    }
    const std::vector<uint8_t>& getPixels() const { return _pixels; }

    // Replaces the pixels; bumps getVersion() so a renderer re-uploads.
    void updatePixels(int width, int height, const uint8_t* rgba);
    // Starts at 1 and grows on every updatePixels.
    uint64_t getVersion() const { return _version; }

    // Writes a w*h block of RGBA pixels at (x, y), clipped to the picture; bumps getVersion().
    void updateRegion(int x, int y, int w, int h, const uint8_t* rgba);

    // A small picture may also live in a shared atlas page: drawing it then draws the page, so
    // a run of such pictures costs one draw call. Its own pixels stay as they are.
    void setAtlasPlacement(Texture* page, int x, int y);
    Texture* getAtlasPage() const { return _atlasPage.get(); }
    int getAtlasX() const { return _atlasX; }
    int getAtlasY() const { return _atlasY; }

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

    int _width = 0;
    int _height = 0;
    std::vector<uint8_t> _pixels;
    uint64_t _version = 1;
    std::string _path;
    RefPtr<Texture> _atlasPage;
    int _atlasX = 0;
    int _atlasY = 0;
    void* _backendHandle = nullptr;
    Renderer* _backendOwner = nullptr;
    uint64_t _uploadedVersion = 0;
};

}  // namespace engine
