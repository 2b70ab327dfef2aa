/*
 * Passes each ad request straight on to the platform bridge and fans the notices that come back
 * out to the registered observers. Requests leave no state here; the observer map is all the
 * object holds, and the three notices share one loop over a copy of it.
 */
#include "sk/Ads.h"

#include <vector>

#include "sk/PlatformBridge.h"

namespace sk {

std::shared_ptr<Ads> Ads::shared() {
    static std::shared_ptr<Ads> instance = std::make_shared<Ads>();
    return instance;
}

void Ads::initNetwork(AdNetworks network, const AdNetworkParams* params) {
    // The bridge call dereferences the record, so null has to stop here.
    if (!params) return;
    platformBridge().initNetwork(network, *params);
}

bool Ads::showRewardedVideo(RewardedVideoNetworks network) {
    return platformBridge().showRewardedVideo(network);
}

void Ads::showBanner(BannerNetworks network) {
    platformBridge().showBanner(network);
}

void Ads::hideBanner(BannerNetworks network) {
    platformBridge().hideBanner(network);
}

float Ads::getBannerHeight(BannerNetworks network) {
    return platformBridge().getBannerHeight(network);
}

void Ads::setMinDelayBetweenEvents(unsigned int delay) {
    platformBridge().setMinDelayBetweenEvents(delay);
}

void Ads::addNetworkToEvent(InterstitialNetworks network, std::string event) {
    platformBridge().addNetworkToEvent(network, event);
}

void Ads::onEvent(std::string event, bool flag) {
    platformBridge().onEvent(event, flag);
}

void Ads::logFlurry(std::string text) {
    platformBridge().logFlurry(text);
}

void Ads::addObserver(AdsObserver* observer) {
    // Keyed by the pointer itself, so a second add leaves one entry; null is refused because the
    // notices call through the pointer unchecked.
    if (observer) observers[observer] = observer;
}

void Ads::removeObserver(AdsObserver* observer) {
    // Removing an observer that was never added changes nothing.
    observers.erase(observer);
}

template <typename Call>
void Ads::notify(Call call) {
    // A callback that erased its own entry would invalidate an iterator walking the map. With A,
    // B, C called in that order, if A removes B and adds D, B is skipped, C is called and D waits
    // for the next notice.
    std::vector<AdsObserver*> copy;
    copy.reserve(observers.size());
    for (const auto& entry : observers) copy.push_back(entry.second);
    for (AdsObserver* observer : copy) {
        // One that an earlier observer's callback unregistered may already be gone.
        if (observers.count(observer)) call(observer);
    }
}

void Ads::onWillPresentInterstitial() {
    notify([](AdsObserver* o) { o->onWillPresentInterstitial(); });
}

void Ads::onDidDismissInterstitial() {
    notify([](AdsObserver* o) { o->onDidDismissInterstitial(); });
}

void Ads::onVideoRewardReceived(RewardedVideoNetworks network, unsigned int amount) {
    notify([network, amount](AdsObserver* o) { o->onVideoRewardReceived(network, amount); });
}

}  // namespace sk
