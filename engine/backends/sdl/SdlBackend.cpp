/*
 * Plugs SDL functions into the engine's hooks for pictures, text, sound, message boxes and web
 * addresses. useSdlBackend hands the functions over without opening a sound device; that waits
 * until Audio calls openMixer through its factory. Errors SDL reports for a box or an address go
 * to the log.
 */
#include "engine/backends/sdl/SdlBackend.h"

#include <SDL.h>

#include "engine/audio/Audio.h"
#include "engine/backends/sdl/SdlMixerAudio.h"
#include "engine/base/Log.h"
#include "engine/platform/Platform.h"
#include "engine/render/FontRasterizer.h"
#include "engine/render/ImageDecoder.h"

namespace engine {

namespace {

bool windowSystemUp() {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return false;
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver) return false;
    std::string d = driver;
    // These drivers put no window on a desktop, so a message box would have nowhere to appear.
    return d != "offscreen" && d != "dummy" && d != "evdev";
}

bool showMessageBox(const std::string& text, const std::string& title) {
    if (!windowSystemUp()) return false;
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.c_str(), text.c_str(),
                                 SDL_GetKeyboardFocus()) != 0) {
        log("message box could not be shown (%s): %s: %s", SDL_GetError(), title.c_str(),
            text.c_str());
    }
    // Also true when SDL failed to show the box; its text is in the log by then.
    return true;
}

bool openUrl(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) != 0) {
        log("openURL: cannot open %s (%s)", url.c_str(), SDL_GetError());
        return false;
    }
    return true;
}

std::unique_ptr<AudioBackend> openMixer() {
    return SdlMixerAudio::open();
}

}  // namespace

void useSdlBackend() {
#if !defined(__EMSCRIPTEN__)
    // In a browser the page decodes the pictures and hands them over decoded.
    ImageDecoder::setDecoder(sdlDecodePicture);
#endif
    FontRasterizer::setBackend({sdlRenderText, sdlLineHeight, sdlCloseFonts});
    Audio::setBackendFactory(openMixer);
    setMessageBoxShower(showMessageBox);
    setUrlOpener(openUrl);
}

}  // namespace engine
