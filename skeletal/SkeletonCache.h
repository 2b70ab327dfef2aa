#pragma once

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
    std::shared_ptr<const SkeletonData> load(const std::string& skeletonPath,
                                             const std::string& atlasPath, float scale);

    // Forgets every entry (nodes keep what they already hold).
    void clear() { _entries.clear(); }
    // Forgets the entries no node uses any more.
    void removeUnused();
    size_t size() const { return _entries.size(); }

private:
    std::shared_ptr<const SkeletonData> loadUncached(const std::string& skeletonPath,
                                                     const std::string& atlasPath, float scale);

    std::unordered_map<std::string, std::shared_ptr<const SkeletonData>> _entries;
};

}  // namespace skeletal
