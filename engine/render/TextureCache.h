#pragma once

#include <functional>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/base/RefPtr.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureAtlas.h"

namespace engine {

// Decoded pictures by file, each decoded once and kept until removed.
// Reach it through Director::getInstance()->getTextureCache().
class TextureCache {
public:
    // Resolves path through the search paths; returns the cached texture, or decodes and keeps
    // it. Null when the file is missing, not a picture or too big for a texture, with one log
    // line per file, not per call. A file that failed to decode is remembered and not decoded
    // again until removeAllTextures.
    Texture* addImage(const std::string& path);
    // The same, placing a picture decoded now in the pages of the named sheet: large pages for
    // large pictures that a frame draws among each other (the figures of a fight of several
    // kinds), so that they join one batch whatever their order. With `whiteCopy` the picture's
    // white silhouette is made now and placed beside it, so a flash batches with the rest. A
    // picture already loaded stays where it is; one the sheet has no room for is drawn on its own.
    // With `rowsDrawn` (> 0) nothing is drawn from the picture below its top rowsDrawn rows (a
    // skeleton's page, drawn only by its regions), and the sheet holds only those rows.
    Texture* addImage(const std::string& path, const std::string& sheet, bool whiteCopy = false,
                      int rowsDrawn = 0);
    // The texture under a path given to addImage (either the name or its full path); null if none.
    Texture* getTextureForKey(const std::string& path) const;
    // Drops textures that nothing but the cache holds.
    void removeUnusedTextures();
    // A cache of its own that keeps pictures alive (parsed skeletons hold their page) is asked
    // first, on each removeUnusedTextures, to let go of what nothing else uses, so its pictures
    // go in the same sweep instead of staying resident for the rest of the run. One at a time;
    // an empty function forgets it.
    void setHolderSweep(std::function<void()> sweep) { _holderSweep = std::move(sweep); }
    void removeAllTextures();
    size_t size() const { return _textures.size(); }
    // The renderer's longest texture side (0: no limit), so that no page outgrows what it can
    // hold: a renderer that cannot hold a sheet draws those pictures on their own (one log line).
    void setMaxTextureSide(int side);
    // Small pictures are also packed into shared pages (fewer draw calls); on by default.
    void setAtlasEnabled(bool enabled) { _atlasEnabled = enabled; }
    const TextureAtlas& atlas() const { return _atlas; }
    const TextureAtlas& sheets() const { return _sheets; }

    // Two 1024-pixel pictures side by side (a picture and its white copy) with their padding,
    // or four 512-pixel ones; as high as a texture may safely be.
    static constexpr int kSheetWidth = 4 * (512 + 2 * TextureAtlas::kPadding);
    static constexpr int kSheetMaxHeight = 4096;

private:
    std::unordered_map<std::string, RefPtr<Texture>> _textures;  // by full path
    std::unordered_set<std::string> _missing;                    // names reported not found
    std::unordered_set<std::string> _undecodable;                // full paths that failed
    TextureAtlas _atlas;
    TextureAtlas _sheets{TextureAtlas::Layout{kSheetWidth, kSheetMaxHeight, kSheetWidth}};
    bool _atlasEnabled = true;
    std::function<void()> _holderSweep;
};

}  // namespace engine
