#include "WebData.h"

#include <emscripten.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/TZLoadingScreen.h"
#include "engine/render/ImageDecoder.h"
#include "sound/TZSoundManager.h"

// clang-format off
// The paths come one per line; a page without its data side has everything already.
EM_JS(float, gh_js_data_progress, (const char* paths, int fetch), {
    if (!globalThis.GH || !GH.data) return 1;
    return GH.data.progress(UTF8ToString(paths).split("\n"), fetch !== 0);
});
// Whether the data side's last fetch failed with nothing come since (web/data.js).
EM_JS(int, gh_js_data_trouble, (), {
    return globalThis.GH && GH.data && GH.data.trouble ? 1 : 0;
});
// The size of the decoded picture at path, or 0 when the page has none.
EM_JS(int, gh_js_picture_size, (const char* path, int* width, int* height), {
    const bitmap = globalThis.GH && GH.data ? GH.data.picture(UTF8ToString(path)) : null;
    if (!bitmap) return 0;
    HEAP32[width >> 2] = bitmap.width;
    HEAP32[height >> 2] = bitmap.height;
    return 1;
});
EM_JS(int, gh_js_picture_pixels, (const char* path, uint8_t* out, int bytes), {
    const bitmap = GH.data.picture(UTF8ToString(path));
    if (!bitmap || bitmap.width * bitmap.height * 4 !== bytes) return 0;
    HEAPU8.set(GH.data.pixels(bitmap), out);
    return 1;
});
// clang-format on

extern "C" {

// A package has landed (web/data.js).
EMSCRIPTEN_KEEPALIVE void gh_web_files_arrived() {
    TZSoundManager::instance()->filesArrived();
}

}  // extern "C"

namespace web {

void connectPageData() {
    TZLoadingScreen::setDataProgress([](const std::vector<std::string>& files, bool fetch) {
        std::string joined;
        for (const std::string& f : files) {
            if (!joined.empty()) joined += '\n';
            joined += f;
        }
        return gh_js_data_progress(joined.c_str(), fetch ? 1 : 0);
    });
    TZLoadingScreen::setDataTrouble([] { return gh_js_data_trouble() != 0; });
    engine::ImageDecoder::setDecodedSource(
        [](const std::string& fullPath, int& width, int& height, std::vector<uint8_t>& rgba) {
            int w = 0, h = 0;
            if (!gh_js_picture_size(fullPath.c_str(), &w, &h)) return false;
            // The size is checked before any pixel memory is taken.
            if (!engine::ImageDecoder::refuseSize(w, h).empty()) {
                width = w;
                height = h;
                rgba.clear();
                return true;
            }
            rgba.resize(static_cast<size_t>(w) * h * 4);
            if (!gh_js_picture_pixels(fullPath.c_str(), rgba.data(), static_cast<int>(rgba.size()))) {
                rgba.clear();
                return false;
            }
            width = w;
            height = h;
            return true;
        });
}

}  // namespace web
