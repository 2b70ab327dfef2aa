#pragma once

#include <string>

#include "engine/base/Value.h"

namespace engine {

// Deepest nesting of arrays and objects parseJson accepts; deeper text is refused.
constexpr int kMaxJsonDepth = 64;

// Parses JSON text into out: objects become ValueMap, arrays ValueVector, strings string,
// numbers int (when integral and in range) or double, true/false bool, null a null Value.
// On failure (bad text, nesting deeper than kMaxJsonDepth) returns false and leaves out null;
// the caller decides what to log.
bool parseJson(const std::string& text, Value& out);

}  // namespace engine
