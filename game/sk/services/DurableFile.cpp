/*
 * Passes whole-file writes to the engine and renames damaged files, turning a failure of either
 * into a log line.
 */
#include "sk/services/DurableFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/io/DurableFile.h"

namespace sk {

bool DurableFile::write(const std::string& path, const std::string& bytes) {
    std::string whyNot;
    if (engine::writeFileDurably(path, bytes, &whyNot)) return true;
    engine::log("Could not save %s (%s)", path.c_str(), whyNot.c_str());
    return false;
}

void DurableFile::keepAside(const std::string& path) {
    const std::string aside = path + ".damaged";
    // The new name lies in the same folder, so the rename stays within one file system and copies
    // no bytes.
    if (::rename(path.c_str(), aside.c_str()) != 0) {
        engine::log("Could not move the damaged file %s aside: %s", path.c_str(),
                    std::strerror(errno));
    }
}

}  // namespace sk
