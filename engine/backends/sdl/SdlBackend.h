#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Types.h"

namespace engine {

// Hands SDL to the engine's core: pictures decoded by SDL_image, text drawn by SDL_ttf, sound
// through SDL_mixer, message boxes, and web addresses where the system has no opener the core
// starts itself. Windows are SdlGLViews, which each host makes in its own view factory. A host
// calls this once before the game starts; calling it again changes nothing.
void useSdlBackend();

// The pieces, as the core's seams take them.
bool sdlDecodePicture(const uint8_t* bytes, size_t size, int& width, int& height,
                      std::vector<uint8_t>& rgba, std::string& error);
bool sdlRenderText(const std::string& fontPath, int pointSize, const std::string& text,
                   TextHAlignment align, int wrapWidth, int& width, int& height,
                   std::vector<uint8_t>& rgba, std::string& error);
int sdlLineHeight(const std::string& fontPath, int pointSize);
void sdlCloseFonts();

}  // namespace engine
