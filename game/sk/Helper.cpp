/*
 * Forwards dialog, web address and e-mail requests to platformBridge() and keeps one dialog
 * callback for the answer. The shorter showDialogBox() overloads end in the three-button one,
 * which stores the callback, and onDialogBoxCallback() later runs it.
 */
#include "sk/Helper.h"

#include <utility>

#include "sk/PlatformBridge.h"

namespace sk {

std::shared_ptr<Helper> Helper::shared() {
    static std::shared_ptr<Helper> instance = std::make_shared<Helper>();
    return instance;
}

void Helper::showDialogBox(const std::string& title, const std::string& message,
                           const std::string& button1, const std::string& button2,
                           const std::string& button3, DialogBoxCallback callback) {
    // Stored before the platform is asked, so the callback is in place whenever the answer
    // arrives.
    dialogCallback = std::move(callback);
    platformBridge().showDialogBox(title, message, button1, button2, button3);
}

void Helper::showDialogBox(const std::string& title, const std::string& message,
                           const std::string& button1, const std::string& button2,
                           DialogBoxCallback callback) {
    showDialogBox(title, message, button1, button2, std::string(), std::move(callback));
}

void Helper::showDialogBox(const std::string& title, const std::string& message,
                           const std::string& button1, DialogBoxCallback callback) {
    showDialogBox(title, message, button1, std::string(), std::string(), std::move(callback));
}

void Helper::openUrl(std::string url) {
    platformBridge().openUrl(url);
}

bool Helper::canSendEmail() {
    return platformBridge().canSendEmail();
}

void Helper::presentEmailComposer(EmailInfo info) {
    // The bridge takes subject, recipients, body and footer in that order, so text1 is the
    // subject, text2 the body and text3 the footer.
    platformBridge().presentEmailComposer(info.text1, info.recipients, info.text2, info.text3);
}

bool Helper::isDeviceTabled() {
    return platformBridge().isDeviceTablet();
}

void Helper::onDialogBoxCallback(DialogBoxButtons button) {
    // Calling an empty std::function would throw std::bad_function_call.
    if (!dialogCallback) return;
    // A copy runs, so a callback that opens the next dialog may replace the kept one safely.
    DialogBoxCallback callback = dialogCallback;
    callback(button);
}

}  // namespace sk
