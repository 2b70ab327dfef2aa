#pragma once

#include <string>

namespace sk {

// Whole-file writes that survive a crash: the bytes go to a temporary file beside the target,
// are synced, renamed over the target and the folder is synced, so the file holds either the
// old or the new contents, never a mix.
class DurableFile {
public:
    // False (with one log line naming the file and the step) when the file was not replaced;
    // the old contents are then untouched.
    static bool write(const std::string& path, const std::string& bytes);

    // Moves a damaged file out of the way (to path + ".damaged", replacing an older one) so
    // that a fresh start never overwrites what might still be rescued.
    static void keepAside(const std::string& path);
};

}  // namespace sk
