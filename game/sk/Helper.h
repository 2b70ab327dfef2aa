#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace sk {

// Bridge to small native facilities of the app's Java side (class com/vantorllc/skhelper/Helper):
// a dialog box of up to three buttons, opening a web address, an e-mail composer, the tablet
// question. Without a Java VM, or when the class or method is missing, an operation does
// nothing and the questions answer false.
//
// Main thread only; the pressed dialog button reaches the callback on the main thread.
class Helper {
public:
    // The pressed button as the Java side numbers it: 0 is the first button.
    enum DialogBoxButtons : int { Button1 = 0, Button2 = 1, Button3 = 2 };
    using DialogBoxCallback = std::function<void(DialogBoxButtons)>;

    struct EmailInfo {
        std::string text1;
        std::string text2;
        std::string text3;
        std::vector<std::string> recipients;
    };

    static std::shared_ptr<Helper> shared();

    // Only one dialog at a time: each call replaces the callback, so the answer to an earlier
    // dialog that is still open reaches the latest callback. The callback is kept after it
    // ran. Missing button labels go to Java as empty strings.
    void showDialogBox(const std::string& title, const std::string& message,
                       const std::string& button1, const std::string& button2,
                       const std::string& button3, DialogBoxCallback callback);
    void showDialogBox(const std::string& title, const std::string& message,
                       const std::string& button1, const std::string& button2,
                       DialogBoxCallback callback);
    void showDialogBox(const std::string& title, const std::string& message,
                       const std::string& button1, DialogBoxCallback callback);

    void openUrl(std::string url);
    bool canSendEmail();
    void presentEmailComposer(EmailInfo info);
    bool isDeviceTabled();

    // Runs the kept dialog callback, if any.
    void onDialogBoxCallback(DialogBoxButtons button);

private:
    DialogBoxCallback dialogCallback;
};

}  // namespace sk
