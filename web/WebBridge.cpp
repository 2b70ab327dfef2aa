#include "WebBridge.h"

#include <emscripten.h>

#include <string>

// The page's side of each call. A page without it (a bare test page) leaves the call unanswered.
// clang-format off
EM_JS(int, gh_js_show_rewarded_video, (int network), {
    if (!globalThis.GH || !GH.ads) return 0;
    GH.ads.showRewardedVideo(network);
    return 1;
});
EM_JS(void, gh_js_show_dialog, (const char* title, const char* message, const char* b1,
                                const char* b2, const char* b3), {
    if (globalThis.GH && GH.helper) {
        GH.helper.showDialogBox(UTF8ToString(title), UTF8ToString(message),
                                [UTF8ToString(b1), UTF8ToString(b2), UTF8ToString(b3)]);
    }
});
EM_JS(void, gh_js_open_url, (const char* url), {
    if (globalThis.GH && GH.helper) GH.helper.openUrl(UTF8ToString(url));
});
EM_JS(void, gh_js_log_event, (const char* kind, const char* text), {
    if (globalThis.GH && GH.ads) GH.ads.logEvent(UTF8ToString(kind), UTF8ToString(text));
});
// clang-format on

namespace web {

namespace {

class WebBridge : public sk::PlatformBridge {
public:
    bool showRewardedVideo(int network) override { return gh_js_show_rewarded_video(network) != 0; }
    void onEvent(const std::string& event, bool) override {
        gh_js_log_event("event", event.c_str());
    }
    void logFlurry(const std::string& text) override { gh_js_log_event("log", text.c_str()); }
    void showDialogBox(const std::string& title, const std::string& message,
                       const std::string& button1, const std::string& button2,
                       const std::string& button3) override {
        gh_js_show_dialog(title.c_str(), message.c_str(), button1.c_str(), button2.c_str(),
                          button3.c_str());
    }
    void openUrl(const std::string& url) override { gh_js_open_url(url.c_str()); }
};

}  // namespace

std::unique_ptr<sk::PlatformBridge> makeBridge() {
    return std::make_unique<WebBridge>();
}

}  // namespace web

// What the page reports back, the web side of the Java side's native callbacks.
extern "C" {

EMSCRIPTEN_KEEPALIVE void gh_web_video_reward(int network, int amount) {
    sk::deliverVideoReward(network, amount);
}

EMSCRIPTEN_KEEPALIVE void gh_web_dialog_button(int button) {
    sk::deliverDialogButton(button);
}

}  // extern "C"
