/*
 * Holds the one bridge in use and carries a platform's reports back to the game. Requests go out
 * through platformBridge(), which creates the Java side on first use if no host has set a bridge.
 * Reports come in through the deliver functions, which queue a lambda on the Director so that Ads
 * and Helper hear them on the main thread.
 */
#include "sk/PlatformBridge.h"

#include <functional>

#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "sk/Ads.h"
#include "sk/Helper.h"

namespace sk {

// NoJavaBridge overrides showRewardedVideo alone and relies on these bodies for the rest, so
// making one pure virtual would break the build without JNI.
void PlatformBridge::initNetwork(AdNetworks, const AdNetworkParams&) {}
bool PlatformBridge::showRewardedVideo(int) {
    return false;
}
void PlatformBridge::showBanner(int) {}
void PlatformBridge::hideBanner(int) {}
float PlatformBridge::getBannerHeight(int) {
    return 0;
}
void PlatformBridge::setMinDelayBetweenEvents(unsigned int) {}
void PlatformBridge::addNetworkToEvent(int, const std::string&) {}
void PlatformBridge::onEvent(const std::string&, bool) {}
void PlatformBridge::logFlurry(const std::string&) {}
void PlatformBridge::showDialogBox(const std::string&, const std::string&, const std::string&,
                                   const std::string&, const std::string&) {}
void PlatformBridge::openUrl(const std::string&) {}
bool PlatformBridge::canSendEmail() {
    return false;
}
void PlatformBridge::presentEmailComposer(const std::string&, const std::vector<std::string>&,
                                          const std::string&, const std::string&) {}
bool PlatformBridge::isDeviceTablet() {
    return false;
}

namespace {

std::unique_ptr<PlatformBridge>& current() {
    static std::unique_ptr<PlatformBridge> bridge;
    return bridge;
}

// fn runs after the caller has returned, so lambdas passed here must capture by value.
void onMainThread(std::function<void()> fn) {
    engine::Director::getInstance()->performFunctionInMainThread(std::move(fn));
}

}  // namespace

PlatformBridge& platformBridge() {
    if (!current()) current() = makeJavaBridge();
    return *current();
}

// Destroys the previous bridge: a reference kept from platformBridge() dangles afterwards.
void setPlatformBridge(std::unique_ptr<PlatformBridge> bridge) {
    current() = std::move(bridge);
}

void deliverInterstitialWillPresent() {
    onMainThread([] { Ads::shared()->onWillPresentInterstitial(); });
}

void deliverInterstitialDismissed() {
    onMainThread([] { Ads::shared()->onDidDismissInterstitial(); });
}

void deliverVideoReward(int network, int amount) {
    onMainThread([network, amount] {
        // Tested while still signed: as a 32-bit unsigned int, -1 would become 4294967295. Zero
        // goes through.
        if (amount < 0) {
            engine::log("Ads: reward of %d coins from network %d ignored", amount, network);
            return;
        }
        Ads::shared()->onVideoRewardReceived(static_cast<RewardedVideoNetworks>(network),
                                             static_cast<unsigned int>(amount));
    });
}

void deliverDialogButton(int button) {
    onMainThread(
        [button] { Helper::shared()->onDialogBoxCallback(static_cast<Helper::DialogBoxButtons>(button)); });
}

}  // namespace sk
