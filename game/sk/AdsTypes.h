#pragma once

#include <string>

namespace sk {

// Selects the parameter record and the Java initialisation method of Ads::initNetwork.
enum AdNetworks : int {
    AdMob = 0,
    Chartboost = 1,
    AppLovin = 2,
    AdColony = 3,
    TapJoy = 4,
    Flurry = 5,
    GoogleAnalytics = 6,
    UnityAds = 7,
};

// Network codes that go to the Java side unchanged and come back unchanged with a reward.
// Which network a code selects is the Java side's business; the game uses rewarded video 3.
enum BannerNetworks : int {};
enum InterstitialNetworks : int {};
enum RewardedVideoNetworks : int {};

// Common base of the per-network records; Ads::initNetwork checks the record's class against
// the network it is asked to start.
struct AdNetworkParams {
    virtual ~AdNetworkParams() = default;
};

struct AdMobParams : AdNetworkParams {
    std::string unitId1;
    std::string unitId2;
    bool flag1 = false;
    bool flag2 = false;
};

struct ChartboostParams : AdNetworkParams {
    std::string appId;
    std::string appSignature;
};

struct AppLovinParams : AdNetworkParams {
    std::string sdkKey;
};

struct AdColonyParams : AdNetworkParams {
    std::string appId;
    std::string zoneId;
};

struct TapJoyParams : AdNetworkParams {
    std::string key1;
    std::string key2;
};

struct FlurryParams : AdNetworkParams {
    std::string apiKey;
};

struct GoogleAnalyticsParams : AdNetworkParams {
    std::string trackingId;
};

struct UnityAdsParams : AdNetworkParams {
    std::string gameId;
};

}  // namespace sk
