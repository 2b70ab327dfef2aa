// Text rasterising with SDL_ttf. Opened fonts are kept per (file, size).

#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <utility>

#include "engine/backends/sdl/SdlBackend.h"
#include "engine/backends/sdl/SdlPixels.h"

namespace engine {

namespace {

// Never destroyed: fonts may still be in use while static objects are torn down at exit.
std::map<std::pair<std::string, int>, TTF_Font*>& fonts() {
    static auto* cache = new std::map<std::pair<std::string, int>, TTF_Font*>();
    return *cache;
}

TTF_Font* openFont(const std::string& path, int size, std::string& error) {
    if (!TTF_WasInit() && TTF_Init() != 0) {
        error = TTF_GetError();
        return nullptr;
    }
    auto key = std::make_pair(path, size);
    auto it = fonts().find(key);
    if (it != fonts().end()) return it->second;
    TTF_Font* font = TTF_OpenFont(path.c_str(), size);
    if (!font) {
        error = TTF_GetError();
        return nullptr;
    }
    fonts()[key] = font;
    return font;
}

}  // namespace

bool sdlRenderText(const std::string& fontPath, int pointSize, const std::string& text,
                   TextHAlignment align, int wrapWidth, int& width, int& height,
                   std::vector<uint8_t>& rgba, std::string& error) {
    width = height = 0;
    rgba.clear();
    TTF_Font* font = openFont(fontPath, pointSize, error);
    if (!font) return false;
    if (text.empty()) return true;

    int wrapped = TTF_WRAPPED_ALIGN_LEFT;
    if (align == TextHAlignment::CENTER) wrapped = TTF_WRAPPED_ALIGN_CENTER;
    if (align == TextHAlignment::RIGHT) wrapped = TTF_WRAPPED_ALIGN_RIGHT;
    TTF_SetFontWrappedAlign(font, wrapped);

    const SDL_Color white{255, 255, 255, 255};
    // Wrap length 0 breaks lines only at '\n'.
    SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(
        font, text.c_str(), white, wrapWidth > 0 ? static_cast<Uint32>(wrapWidth) : 0);
    if (!surface) {
        // Text of nothing but line breaks renders to nothing; that is not a font problem.
        error.clear();
        return true;
    }
    return takeRgbaPixels(surface, width, height, rgba, error);
}

int sdlLineHeight(const std::string& fontPath, int pointSize) {
    std::string error;
    TTF_Font* font = openFont(fontPath, pointSize, error);
    return font ? TTF_FontLineSkip(font) : 0;
}

void sdlCloseFonts() {
    for (auto& entry : fonts()) TTF_CloseFont(entry.second);
    fonts().clear();
}

}  // namespace engine
