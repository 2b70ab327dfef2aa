#include "sk/Helper.h"

#include <utility>

#include "sk/jni/JavaCall.h"

namespace sk {

namespace {
#if defined(ENGINE_HAS_JNI)
const char* const kHelperClass = "com/vantorllc/skhelper/Helper";
#endif
}  // namespace

std::shared_ptr<Helper> Helper::shared() {
    static std::shared_ptr<Helper> instance = std::make_shared<Helper>();
    return instance;
}

void Helper::showDialogBox(const std::string& title, const std::string& message,
                           const std::string& button1, const std::string& button2,
                           const std::string& button3, DialogBoxCallback callback) {
    dialogCallback = std::move(callback);
#if defined(ENGINE_HAS_JNI)
    JavaCall call(kHelperClass, "sharedShowDialogBox",
                  "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;"
                  "Ljava/lang/String;)V");
    jstring jtitle = call.string(title);
    jstring jmessage = call.string(message);
    jstring j1 = call.string(button1);
    jstring j2 = call.string(button2);
    jstring j3 = call.string(button3);
    call.callVoid(jtitle, jmessage, j1, j2, j3);
#else
    (void)title;
    (void)message;
    (void)button1;
    (void)button2;
    (void)button3;
#endif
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
#if defined(ENGINE_HAS_JNI)
    JavaCall call(kHelperClass, "sharedOpenUrl", "(Ljava/lang/String;)V");
    jstring jurl = call.string(url);
    call.callVoid(jurl);
#else
    (void)url;
#endif
}

bool Helper::canSendEmail() {
#if defined(ENGINE_HAS_JNI)
    JavaCall call(kHelperClass, "sharedCanSendEmail", "()Z");
    return call.callBoolean();
#else
    return false;
#endif
}

void Helper::presentEmailComposer(EmailInfo info) {
#if defined(ENGINE_HAS_JNI)
    JavaCall call(kHelperClass, "sharedPresentEmailComposer",
                  "(Ljava/lang/String;[Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V");
    jstring text1 = call.string(info.text1);
    jobjectArray recipients = call.stringArray(info.recipients);
    jstring text2 = call.string(info.text2);
    jstring text3 = call.string(info.text3);
    call.callVoid(text1, recipients, text2, text3);
#else
    (void)info;
#endif
}

bool Helper::isDeviceTabled() {
#if defined(ENGINE_HAS_JNI)
    JavaCall call(kHelperClass, "sharedIsDeviceTablet", "()Z");
    return call.callBoolean();
#else
    return false;
#endif
}

void Helper::onDialogBoxCallback(DialogBoxButtons button) {
    if (!dialogCallback) return;
    // A copy runs, so a callback that opens the next dialog may replace the kept one safely.
    DialogBoxCallback callback = dialogCallback;
    callback(button);
}

}  // namespace sk
