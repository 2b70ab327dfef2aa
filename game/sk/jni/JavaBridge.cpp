// The platform of a phone and of the desktop: the app's Java side (com/vantorllc/skads/Ads and
// com/vantorllc/skhelper/Helper), one static Java method per operation. Without a Java VM, or
// when the class or the method is missing, an operation does nothing.
#include "sk/PlatformBridge.h"

#include "engine/base/Log.h"

namespace sk {
namespace {

// The player asked for coins: say why none come (the Java side says so itself when it runs
// without an ads backend).
void sayNoAdsBackend(int network) {
    // Used by both builds: the one with JNI when no VM is running, and the one compiled without
    // JNI.
    engine::log(
        "Ads: no Java side, so no ads backend: rewarded video on network %d not shown, "
        "no coins paid",
        network);
}

}  // namespace
}  // namespace sk

#if defined(ENGINE_HAS_JNI)

#include <functional>

#include "engine/platform/JniHelper.h"
#include "sk/jni/JavaCall.h"

namespace sk {

namespace {

// JNI looks classes up by slash-separated names, not by the dotted names of Java source.
const char* const kAdsClass = "com/vantorllc/skads/Ads";
const char* const kHelperClass = "com/vantorllc/skhelper/Helper";
// A signature must match the Java method's parameter and return types exactly: (I)V takes one int
// and returns nothing. With a mismatch the method is not found, and the operation does nothing.
const char* const kSigIntVoid = "(I)V";
const char* const kSigStringVoid = "(Ljava/lang/String;)V";
const char* const kSigTwoStringsVoid = "(Ljava/lang/String;Ljava/lang/String;)V";

// The JavaCall has to exist before the string is made, because its environment and local frame
// hold the new reference. Both are released when call leaves scope. The class is a parameter
// because Ads and Helper methods both come through here.
void callOneString(const char* cls, const char* method, const std::string& a) {
    JavaCall call(cls, method, kSigStringVoid);
    jstring ja = call.string(a);
    call.callVoid(ja);
}

void callTwoStrings(const char* method, const std::string& a, const std::string& b) {
    JavaCall call(kAdsClass, method, kSigTwoStringsVoid);
    jstring ja = call.string(a);
    jstring jb = call.string(b);
    call.callVoid(ja, jb);
}

// Like callTwoStrings, bound to the Ads class; a Helper method with these parameters would not be
// found through it.
void callInt(const char* method, int value) {
    JavaCall call(kAdsClass, method, kSigIntVoid);
    call.callVoid(static_cast<jint>(value));
}

// The Java call that sets one network up, with its own copy of the record; empty for a record
// of another network.
std::function<void()> initCall(AdNetworks network, const AdNetworkParams& params) {
    switch (network) {
        case AdMob:
            if (auto* p = dynamic_cast<const AdMobParams*>(&params)) {
                return [r = *p] {
                    JavaCall call(kAdsClass, "sharedInitAdMob",
                                  "(Ljava/lang/String;Ljava/lang/String;ZZ)V");
                    jstring id1 = call.string(r.unitId1);
                    jstring id2 = call.string(r.unitId2);
                    call.callVoid(id1, id2, static_cast<jboolean>(r.flag1 ? JNI_TRUE : JNI_FALSE),
                                  static_cast<jboolean>(r.flag2 ? JNI_TRUE : JNI_FALSE));
                };
            }
            break;
        case Chartboost:
            if (auto* p = dynamic_cast<const ChartboostParams*>(&params)) {
                return
                    [r = *p] { callTwoStrings("sharedInitChartboost", r.appId, r.appSignature); };
            }
            break;
        case AppLovin:
            if (auto* p = dynamic_cast<const AppLovinParams*>(&params)) {
                return [r = *p] { callOneString(kAdsClass, "sharedInitAppLovin", r.sdkKey); };
            }
            break;
        case AdColony:
            if (auto* p = dynamic_cast<const AdColonyParams*>(&params)) {
                return [r = *p] { callTwoStrings("sharedInitAdColony", r.appId, r.zoneId); };
            }
            break;
        case TapJoy:
            if (auto* p = dynamic_cast<const TapJoyParams*>(&params)) {
                return [r = *p] { callTwoStrings("sharedInitTapJoy", r.key1, r.key2); };
            }
            break;
        case Flurry:
            if (auto* p = dynamic_cast<const FlurryParams*>(&params)) {
                return [r = *p] { callOneString(kAdsClass, "sharedInitFlurry", r.apiKey); };
            }
            break;
        case GoogleAnalytics:
            if (auto* p = dynamic_cast<const GoogleAnalyticsParams*>(&params)) {
                return [r = *p] {
                    callOneString(kAdsClass, "sharedInitGoogleAnalytics", r.trackingId);
                };
            }
            break;
        case UnityAds:
            if (auto* p = dynamic_cast<const UnityAdsParams*>(&params)) {
                return [r = *p] { callOneString(kAdsClass, "sharedInitUnityAds", r.gameId); };
            }
            break;
    }
    return nullptr;
}

class JavaBridge : public PlatformBridge {
public:
    // The set-up of the networks waits for the VM: a desktop starts it only once something
    // needs it, and the networks must then be set up before the first ad is asked for.
    void initNetwork(AdNetworks network, const AdNetworkParams& params) override {
        engine::JniHelper::whenJavaVMRuns(initCall(network, params));
    }

    bool showRewardedVideo(int network) override {
        if (!engine::JniHelper::requireJavaVM()) {
            sayNoAdsBackend(network);
            return false;
        }
        // The Java side still hears the request: it says itself why no video comes. A Java
        // side too old to be asked is taken at its word that it shows one.
        bool backend = true;
        {
            JavaCall ask(kAdsClass, "sharedHasBackend", "()Z");
            if (ask) backend = ask.callBoolean();
        }
        callInt("sharedShowRewardedVideo", network);
        return backend;
    }
    void showBanner(int network) override { callInt("sharedShowBanner", network); }
    // No banner is up before the VM runs: nothing to hide or measure, and no reason to start it.
    void hideBanner(int network) override {
        if (engine::JniHelper::getJavaVM()) callInt("sharedHideBanner", network);
    }

    float getBannerHeight(int network) override {
        if (!engine::JniHelper::getJavaVM()) return 0;
        JavaCall call(kAdsClass, "sharedGetBannerHeight", "(I)F");
        return call.callFloat(static_cast<jint>(network));
    }

    void setMinDelayBetweenEvents(unsigned int delay) override {
        engine::JniHelper::whenJavaVMRuns(
            [delay] { callInt("sharedSetMinDelayBetweenEvents", static_cast<int>(delay)); });
    }

    void addNetworkToEvent(int network, const std::string& event) override {
        engine::JniHelper::whenJavaVMRuns([network, event] {
            JavaCall call(kAdsClass, "sharedAddNetworkToEvent", "(ILjava/lang/String;)V");
            jstring jevent = call.string(event);
            call.callVoid(static_cast<jint>(network), jevent);
        });
    }

    void onEvent(const std::string& event, bool flag) override {
        JavaCall call(kAdsClass, "sharedOnEvent", "(Ljava/lang/String;I)V");
        jstring jevent = call.string(event);
        call.callVoid(jevent, static_cast<jint>(flag ? 1 : 0));
    }

    void logFlurry(const std::string& text) override {
        callOneString(kAdsClass, "sharedLogFlurry", text);
    }

    // Five strings and the class make six local references, well within the frame of 16 that
    // JavaCall reserves.
    void showDialogBox(const std::string& title, const std::string& message,
                       const std::string& button1, const std::string& button2,
                       const std::string& button3) override {
        JavaCall call(kHelperClass, "sharedShowDialogBox",
                      "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;"
                      "Ljava/lang/String;)V");
        jstring jtitle = call.string(title);
        jstring jmessage = call.string(message);
        jstring j1 = call.string(button1);
        jstring j2 = call.string(button2);
        jstring j3 = call.string(button3);
        call.callVoid(jtitle, jmessage, j1, j2, j3);
    }

    // Goes to the Helper class, as do the dialog, email and tablet operations; the ad and
    // analytics ones go to Ads.
    void openUrl(const std::string& url) override {
        callOneString(kHelperClass, "sharedOpenUrl", url);
    }

    bool canSendEmail() override {
        JavaCall call(kHelperClass, "sharedCanSendEmail", "()Z");
        return call.callBoolean();
    }

    // The recipients become one Java String[], the [L entry of the signature, so their number may
    // vary without another Java method. The arguments may be created in any order but must be
    // passed in the signature's order.
    void presentEmailComposer(const std::string& subject,
                              const std::vector<std::string>& recipients,
                              const std::string& body, const std::string& footer) override {
        JavaCall call(
            kHelperClass, "sharedPresentEmailComposer",
            "(Ljava/lang/String;[Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V");
        jstring text1 = call.string(subject);
        jobjectArray jrecipients = call.stringArray(recipients);
        jstring text2 = call.string(body);
        jstring text3 = call.string(footer);
        call.callVoid(text1, jrecipients, text2, text3);
    }

    bool isDeviceTablet() override {
        JavaCall call(kHelperClass, "sharedIsDeviceTablet", "()Z");
        return call.callBoolean();
    }
};

}  // namespace

// Defined once in each branch of the ENGINE_HAS_JNI switch, so callers link against the same
// function in either build. The caller owns the returned bridge.
std::unique_ptr<PlatformBridge> makeJavaBridge() {
    return std::make_unique<JavaBridge>();
}

}  // namespace sk

#else

namespace sk {

namespace {

class NoJavaBridge : public PlatformBridge {
public:
    bool showRewardedVideo(int network) override {
        sayNoAdsBackend(network);
        return false;
    }
};

}  // namespace

// Counterpart of the factory above for builds without JNI; both must keep the same signature.
std::unique_ptr<PlatformBridge> makeJavaBridge() {
    return std::make_unique<NoJavaBridge>();
}

}  // namespace sk

#endif  // ENGINE_HAS_JNI
