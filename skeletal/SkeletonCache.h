#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "skeletal/SkeletonData.h"

namespace skeletal {

// Skeleton files parsed once per (skeleton file, atlas file, scale) and shared by every node
// that shows them, together with the atlas page's texture. A file that fails to load is
// remembered too, so it is reported once, not once per character. Main thread only.
class SkeletonCache {
public:
    static SkeletonCache* getInstance();

    // Paths go through the engine's search paths. Null when the skeleton, the atlas or the page
    // picture is missing or damaged; one log line then names the file and the fault.
    // A `sheet` puts the page picture, with its white copy for flashes, in that sheet of the
    // texture cache (TextureCache::addImage), so figures of several skeletons drawn among each
    // other batch together; it counts when the picture is first loaded.
    std::shared_ptr<const SkeletonData> load(const std::string& skeletonPath,
                                             const std::string& atlasPath, float scale,
                                             const std::string& sheet = std::string());

    // Forgets every entry (nodes keep what they already hold).
    void clear() { _entries.clear(); }
    // Forgets the entries no node uses any more (their page pictures may go with them).
    void removeUnused();
    size_t size() const { return _entries.size(); }

    // Told of each skeleton that fails to load, after its log line: the skeleton file asked
    // for, the file at fault (the skeleton, its atlas or its page picture) and what is wrong.
    // A game stops on the skeletons it cannot be played without.
    using FailureListener = std::function<void(const std::string& skeletonPath,
                                               const std::string& file, const std::string& what)>;
    void setFailureListener(FailureListener listener) { _failureListener = std::move(listener); }

private:
    std::shared_ptr<const SkeletonData> loadUncached(const std::string& skeletonPath,
                                                     const std::string& atlasPath, float scale,
                                                     const std::string& sheet);

    std::unordered_map<std::string, std::shared_ptr<const SkeletonData>> _entries;
    FailureListener _failureListener;
};

}  // namespace skeletal
