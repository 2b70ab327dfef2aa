#include "sk/Ads.h"

#include <vector>

#include "engine/base/Log.h"
#include "sk/jni/JavaCall.h"

#if defined(ENGINE_HAS_JNI)
#include "engine/platform/JniHelper.h"
#endif

namespace sk {

namespace {

#if defined(ENGINE_HAS_JNI)
const char* const kAdsClass = "com/vantorllc/skads/Ads";
const char* const kSigIntVoid = "(I)V";
const char* const kSigStringVoid = "(Ljava/lang/String;)V";
const char* const kSigTwoStringsVoid = "(Ljava/lang/String;Ljava/lang/String;)V";

void callOneString(const char* method, const std::string& a) {
    JavaCall call(kAdsClass, method, kSigStringVoid);
    jstring ja = call.string(a);
    call.callVoid(ja);
}

void callTwoStrings(const char* method, const std::string& a, const std::string& b) {
    JavaCall call(kAdsClass, method, kSigTwoStringsVoid);
    jstring ja = call.string(a);
    jstring jb = call.string(b);
    call.callVoid(ja, jb);
}

void callInt(const char* method, int value) {
    JavaCall call(kAdsClass, method, kSigIntVoid);
    call.callVoid(static_cast<jint>(value));
}
#else
void callOneString(const char*, const std::string&) {}
void callTwoStrings(const char*, const std::string&, const std::string&) {}
void callInt(const char*, int) {}
#endif

}  // namespace

std::shared_ptr<Ads> Ads::shared() {
    static std::shared_ptr<Ads> instance = std::make_shared<Ads>();
    return instance;
}

void Ads::initNetwork(AdNetworks network, const AdNetworkParams* params) {
    if (!params) return;
    switch (network) {
        case AdMob:
            if (auto* p = dynamic_cast<const AdMobParams*>(params)) {
#if defined(ENGINE_HAS_JNI)
                JavaCall call(kAdsClass, "sharedInitAdMob",
                              "(Ljava/lang/String;Ljava/lang/String;ZZ)V");
                jstring id1 = call.string(p->unitId1);
                jstring id2 = call.string(p->unitId2);
                call.callVoid(id1, id2, static_cast<jboolean>(p->flag1 ? JNI_TRUE : JNI_FALSE),
                              static_cast<jboolean>(p->flag2 ? JNI_TRUE : JNI_FALSE));
#else
                (void)p;
#endif
            }
            break;
        case Chartboost:
            if (auto* p = dynamic_cast<const ChartboostParams*>(params)) {
                callTwoStrings("sharedInitChartboost", p->appId, p->appSignature);
            }
            break;
        case AppLovin:
            if (auto* p = dynamic_cast<const AppLovinParams*>(params)) {
                callOneString("sharedInitAppLovin", p->sdkKey);
            }
            break;
        case AdColony:
            if (auto* p = dynamic_cast<const AdColonyParams*>(params)) {
                callTwoStrings("sharedInitAdColony", p->appId, p->zoneId);
            }
            break;
        case TapJoy:
            if (auto* p = dynamic_cast<const TapJoyParams*>(params)) {
                callTwoStrings("sharedInitTapJoy", p->key1, p->key2);
            }
            break;
        case Flurry:
            if (auto* p = dynamic_cast<const FlurryParams*>(params)) {
                callOneString("sharedInitFlurry", p->apiKey);
            }
            break;
        case GoogleAnalytics:
            if (auto* p = dynamic_cast<const GoogleAnalyticsParams*>(params)) {
                callOneString("sharedInitGoogleAnalytics", p->trackingId);
            }
            break;
        case UnityAds:
            if (auto* p = dynamic_cast<const UnityAdsParams*>(params)) {
                callOneString("sharedInitUnityAds", p->gameId);
            }
            break;
    }
}

void Ads::showRewardedVideo(RewardedVideoNetworks network) {
#if defined(ENGINE_HAS_JNI)
    if (engine::JniHelper::getJavaVM()) {
        callInt("sharedShowRewardedVideo", network);
        return;
    }
#endif
    // The player asked for coins: say why none come (the Java side says so itself when it
    // runs without an ads backend).
    engine::log(
        "Ads: no Java side, so no ads backend: rewarded video on network %d not shown, "
        "no coins paid",
        static_cast<int>(network));
}

void Ads::showBanner(BannerNetworks network) {
    callInt("sharedShowBanner", network);
}

void Ads::hideBanner(BannerNetworks network) {
    callInt("sharedHideBanner", network);
}

float Ads::getBannerHeight(BannerNetworks network) {
#if defined(ENGINE_HAS_JNI)
    JavaCall call(kAdsClass, "sharedGetBannerHeight", "(I)F");
    return call.callFloat(static_cast<jint>(network));
#else
    (void)network;
    return 0;
#endif
}

void Ads::setMinDelayBetweenEvents(unsigned int delay) {
    callInt("sharedSetMinDelayBetweenEvents", static_cast<int>(delay));
}

void Ads::addNetworkToEvent(InterstitialNetworks network, std::string event) {
#if defined(ENGINE_HAS_JNI)
    JavaCall call(kAdsClass, "sharedAddNetworkToEvent", "(ILjava/lang/String;)V");
    jstring jevent = call.string(event);
    call.callVoid(static_cast<jint>(network), jevent);
#else
    (void)network;
    (void)event;
#endif
}

void Ads::onEvent(std::string event, bool flag) {
#if defined(ENGINE_HAS_JNI)
    JavaCall call(kAdsClass, "sharedOnEvent", "(Ljava/lang/String;I)V");
    jstring jevent = call.string(event);
    call.callVoid(jevent, static_cast<jint>(flag ? 1 : 0));
#else
    (void)event;
    (void)flag;
#endif
}

void Ads::logFlurry(std::string text) {
    callOneString("sharedLogFlurry", text);
}

void Ads::addObserver(AdsObserver* observer) {
    if (observer) observers[observer] = observer;
}

void Ads::removeObserver(AdsObserver* observer) {
    observers.erase(observer);
}

template <typename Call>
void Ads::notify(Call call) {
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
