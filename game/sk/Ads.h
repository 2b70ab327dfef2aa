#pragma once

#include <map>
#include <memory>
#include <string>

#include "sk/AdsObserver.h"
#include "sk/AdsTypes.h"

namespace sk {

// Bridge to the ad networks of the app's Java side (class com/vantorllc/skads/Ads). Every
// operation is one call of a static Java method; without a Java VM, or when the class or the
// method is missing, an operation does nothing (getBannerHeight answers 0).
//
// Main thread only. Rewards and interstitial notices reported by Java on any thread reach
// the observers on the main thread, on the next frame.
class Ads {
public:
    static std::shared_ptr<Ads> shared();

    // Starts one network. params must be the record of that network (AdMobParams for AdMob,
    // ...); any other record, a null one or an unknown network sends nothing.
    void initNetwork(AdNetworks network, const AdNetworkParams* params);

    // The reward comes back later through AdsObserver::onVideoRewardReceived. False when no
    // ads backend takes the request (without a Java VM, or a Java side without ad networks):
    // no reward ever comes, and the caller tells the player.
    bool showRewardedVideo(RewardedVideoNetworks network);

    void showBanner(BannerNetworks network);
    void hideBanner(BannerNetworks network);
    float getBannerHeight(BannerNetworks network);

    void setMinDelayBetweenEvents(unsigned int delay);
    void addNetworkToEvent(InterstitialNetworks network, std::string event);
    void onEvent(std::string event, bool flag);
    void logFlurry(std::string text);

    // An observer is registered at most once; the pointer is not owned.
    void addObserver(AdsObserver* observer);
    void removeObserver(AdsObserver* observer);

    // Notify every registered observer. Observers may register or unregister inside their
    // callback; one removed during a notification is not called by it any more.
    void onWillPresentInterstitial();
    void onDidDismissInterstitial();
    void onVideoRewardReceived(RewardedVideoNetworks network, unsigned int amount);

private:
    template <typename Call>
    void notify(Call call);

    std::map<AdsObserver*, AdsObserver*> observers;
};

}  // namespace sk
