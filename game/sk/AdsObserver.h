#pragma once

#include "sk/AdsTypes.h"

namespace sk {

// Listener of the ads bridge. Register with Ads::shared()->addObserver(this) and unregister
// before the object dies (in the destructor). Notifications always arrive on the engine's
// main thread, whatever thread the Java side reported on.
class AdsObserver {
public:
    virtual ~AdsObserver() = default;

    virtual void onWillPresentInterstitial() {}
    virtual void onDidDismissInterstitial() {}
    // amount is the number of coins the video earned; the network is whatever code the Java
    // side reported, whether or not the game asked for it.
    virtual void onVideoRewardReceived(RewardedVideoNetworks network, unsigned int amount) {
        (void)network;
        (void)amount;
    }
};

}  // namespace sk
