#pragma once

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
    // The texture under a path given to addImage (either the name or its full path); null if none.
    Texture* getTextureForKey(const std::string& path) const;
    // Drops textures that nothing but the cache holds.
    void removeUnusedTextures();
    void removeTexture(Texture* texture);
    void removeAllTextures();
    size_t size() const { return _textures.size(); }
    // Small pictures are also packed into shared pages (fewer draw calls); on by default.
    void setAtlasEnabled(bool enabled) { _atlasEnabled = enabled; }
    const TextureAtlas& atlas() const { return _atlas; }

private:
    std::unordered_map<std::string, RefPtr<Texture>> _textures;  // by full path
    std::unordered_set<std::string> _missing;                    // names reported not found
    std::unordered_set<std::string> _undecodable;                // full paths that failed
    TextureAtlas _atlas;
    bool _atlasEnabled = true;
};

}  // namespace engine
