#pragma once

#include <memory>
#include <string>
#include <vector>

#include "sk/AdsTypes.h"

namespace sk {

// What the services kit asks of the platform it runs on: the ad networks and the small native
// facilities (dialogs, web pages, e-mail). Ads and Helper forward every operation here, so the
// game never learns which platform answers. On a phone and on the desktop that is the app's
// Java side over JNI; a browser host sets its own. Every operation does nothing unless a
// platform overrides it, and the questions answer "no".
//
// A platform reports back through the deliver* functions below, from any thread.
class PlatformBridge {
public:
    virtual ~PlatformBridge() = default;

    // params is the record of that network (Ads checked its class).
    virtual void initNetwork(AdNetworks network, const AdNetworkParams& params);
    // False when no backend takes the request (no ad networks here, or none answers): no
    // video comes and nothing will be paid.
    virtual bool showRewardedVideo(int network);
    virtual void showBanner(int network);
    virtual void hideBanner(int network);
    virtual float getBannerHeight(int network);
    virtual void setMinDelayBetweenEvents(unsigned int delay);
    virtual void addNetworkToEvent(int network, const std::string& event);
    virtual void onEvent(const std::string& event, bool flag);
    virtual void logFlurry(const std::string& text);

    // The answer comes back through deliverDialogButton (0 is the first button).
    virtual void showDialogBox(const std::string& title, const std::string& message,
                               const std::string& button1, const std::string& button2,
                               const std::string& button3);
    virtual void openUrl(const std::string& url);
    virtual bool canSendEmail();
    virtual void presentEmailComposer(const std::string& subject,
                                      const std::vector<std::string>& recipients,
                                      const std::string& body, const std::string& footer);
    virtual bool isDeviceTablet();
};

// The platform in use: the one a host set, else the app's Java side (which does nothing
// without a Java VM, or in a build without JNI).
PlatformBridge& platformBridge();
// A host sets its platform before the game starts; null goes back to the Java side.
void setPlatformBridge(std::unique_ptr<PlatformBridge> bridge);
// The Java side over JNI; a bridge that does nothing in a build without JNI.
std::unique_ptr<PlatformBridge> makeJavaBridge();

// What a platform reports, handed to the engine's main thread, where Ads and Helper tell their
// observers and dialog callbacks on the next frame.
void deliverInterstitialWillPresent();
void deliverInterstitialDismissed();
// A negative amount is refused with one log line (it would wrap into billions of coins).
void deliverVideoReward(int network, int amount);
void deliverDialogButton(int button);

}  // namespace sk
