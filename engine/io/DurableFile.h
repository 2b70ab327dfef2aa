#pragma once

#include <string>

namespace engine {

// Replaces the whole file at path with bytes so that a crash at any moment leaves it holding
// either the old or the new contents, never a mix: the bytes go to path + ".tmp", are synced,
// renamed over path, and the folder is synced. The folder must already exist.
//
// Logs nothing, so each caller decides how loud a failure is. On failure returns false, the
// old file is untouched, and whyNot (when given) names the step and the reason, e.g.
// "open: No such file or directory".
bool writeFileDurably(const std::string& path, const std::string& bytes,
                      std::string* whyNot = nullptr);

}  // namespace engine
