#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Types.h"

namespace engine {

// Renders UTF-8 text with a TrueType font into white RGBA8 pixels (coverage in alpha), so the
// colour can be applied when drawing. Lines break at '\n', and also at wrapWidth pixels when it
// is positive; each line is placed by align. The work is the backend's (SDL_ttf where the host
// hands SDL to the engine, keeping opened fonts per file and size).
class FontRasterizer {
public:
    // What a backend does for each of the calls below.
    struct Backend {
        bool (*render)(const std::string& fontPath, int pointSize, const std::string& text,
                       TextHAlignment align, int wrapWidth, int& width, int& height,
                       std::vector<uint8_t>& rgba, std::string& error);
        int (*lineHeight)(const std::string& fontPath, int pointSize);
        void (*closeAll)();
    };
    // Until a host sets one, no font opens ("no font backend") and lines are 0 high.
    static void setBackend(const Backend& backend);

    // False with a reason when the font cannot be opened. Empty text gives width 0, height 0
    // and true.
    static bool render(const std::string& fontPath, int pointSize, const std::string& text,
                       TextHAlignment align, int wrapWidth, int& width, int& height,
                       std::vector<uint8_t>& rgba, std::string& error);
    // The height of one line, 0 when the font cannot be opened.
    static int lineHeight(const std::string& fontPath, int pointSize);
    // Closes every cached font (tests, shutdown).
    static void closeAll();
};

}  // namespace engine
