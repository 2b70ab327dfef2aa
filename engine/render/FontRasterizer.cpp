/*
 * Passes font calls on to the functions a host has set, and answers for itself where a function
 * pointer is null.
 */
#include "engine/render/FontRasterizer.h"

namespace engine {

namespace {

FontRasterizer::Backend g_backend{};

}  // namespace

void FontRasterizer::setBackend(const Backend& backend) {
    g_backend = backend;
}

bool FontRasterizer::render(const std::string& fontPath, int pointSize, const std::string& text,
                            TextHAlignment align, int wrapWidth, int& width, int& height,
                            std::vector<uint8_t>& rgba, std::string& error) {
    // Cleared before the backend is checked, so a caller who reuses its buffers does not see the
    // last text's size or pixels when there is no backend.
    width = height = 0;
    rgba.clear();
    if (!g_backend.render) {
        error = "no font backend";
        return false;
    }
    return g_backend.render(fontPath, pointSize, text, align, wrapWidth, width, height, rgba,
                            error);
}

int FontRasterizer::lineHeight(const std::string& fontPath, int pointSize) {
    return g_backend.lineHeight ? g_backend.lineHeight(fontPath, pointSize) : 0;
}

void FontRasterizer::closeAll() {
    if (g_backend.closeAll) g_backend.closeAll();
}

}  // namespace engine
