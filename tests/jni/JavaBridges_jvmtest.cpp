// The ads and helper bridges against the app's real Java classes in a real VM. A recorder
// stands behind those classes and writes down every call as Java received it.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <thread>

#include "JvmFixture.h"
#include "app/GameMetadata.h"
#include "sk/Ads.h"
#include "sk/Helper.h"
#include "tests/game/sk/SkTestSupport.h"

namespace {

const char* const kRecorder = "com/vantorllc/testing/CallRecorder";

// Returns what was recorded since the last take, one call to a line. The exact comparisons below
// rely on earlier calls not showing up again.
std::string takeCalls() {
    return sktest::callString(kRecorder, "take");
}

// The recorder is installed afresh for each test, but ads and helper are the shared objects and
// outlive it. A test that adds an observer from its own stack must therefore remove it before it
// returns.
class JavaBridgesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(sktest::callVoid(kRecorder, "install", "()V"));
        // The test body runs on this same thread, so callbacks can be compared with it.
        mainThread = std::this_thread::get_id();
    }
    void TearDown() override {
        // One more frame runs whatever is still waiting for the main thread, so it is not left for
        // the next test and any exception it causes is seen by the check below.
        sktest::stepFrames(1);
        EXPECT_FALSE(sktest::env()->ExceptionCheck()) << "a bridge left an exception pending";
    }

    sktest::Capture capture;
    std::shared_ptr<sk::Ads> ads = sk::Ads::shared();
    std::shared_ptr<sk::Helper> helper = sk::Helper::shared();
    std::thread::id mainThread;
};

TEST_F(JavaBridgesTest, AdsCallsArriveWithTheirArgumentsInOrder) {
    // The values differ from field to field, so swapped arguments would show. unitId2 is empty on
    // purpose: it must arrive as "" and not be dropped.
    sk::AdMobParams admob;
    admob.unitId1 = "unit-1";
    admob.unitId2 = "";
    admob.flag1 = false;
    admob.flag2 = true;
    sk::ChartboostParams chartboost;
    chartboost.appId = "cb-id";
    chartboost.appSignature = "cb-sig";
    sk::AppLovinParams applovin;
    applovin.sdkKey = "al-key";
    sk::AdColonyParams adcolony;
    adcolony.appId = "app-ac";
    adcolony.zoneId = "vz-ac";
    sk::TapJoyParams tapjoy;
    tapjoy.key1 = "tj1";
    tapjoy.key2 = "tj2";
    sk::FlurryParams flurry;
    flurry.apiKey = "fl";
    sk::GoogleAnalyticsParams analytics;
    analytics.trackingId = "UA-1";
    sk::UnityAdsParams unity;
    unity.gameId = "u-9";

    // A call on the bridge and the exact text the recorder must have written for it.
    struct Case {
        std::function<void()> call;
        const char* arrived;
    };
    // Network numbers must arrive unchanged. The flag of onEvent arrives as 1 or 0, while AdMob's
    // flags arrive as true or false. The banner height comes back from the recorder as 42.5, which
    // shows that the fraction survives the way from Java.
    const Case cases[] = {
        {[&] { ads->initNetwork(sk::AdMob, &admob); },
         "sharedInitAdMob(\"unit-1\",\"\",false,true)"},
        {[&] { ads->initNetwork(sk::Chartboost, &chartboost); },
         "sharedInitChartboost(\"cb-id\",\"cb-sig\")"},
        {[&] { ads->initNetwork(sk::AppLovin, &applovin); }, "sharedInitAppLovin(\"al-key\")"},
        {[&] { ads->initNetwork(sk::AdColony, &adcolony); },
         "sharedInitAdColony(\"app-ac\",\"vz-ac\")"},
        {[&] { ads->initNetwork(sk::TapJoy, &tapjoy); }, "sharedInitTapJoy(\"tj1\",\"tj2\")"},
        {[&] { ads->initNetwork(sk::Flurry, &flurry); }, "sharedInitFlurry(\"fl\")"},
        {[&] { ads->initNetwork(sk::GoogleAnalytics, &analytics); },
         "sharedInitGoogleAnalytics(\"UA-1\")"},
        {[&] { ads->initNetwork(sk::UnityAds, &unity); }, "sharedInitUnityAds(\"u-9\")"},
        {[&] { ads->showRewardedVideo(sk::RewardedVideoNetworks(3)); },
         "sharedShowRewardedVideo(3)"},
        {[&] { ads->showBanner(sk::BannerNetworks(1)); }, "sharedShowBanner(1)"},
        {[&] { ads->hideBanner(sk::BannerNetworks(2)); }, "sharedHideBanner(2)"},
        {[&] { EXPECT_EQ(ads->getBannerHeight(sk::BannerNetworks(4)), 42.5f); },
         "sharedGetBannerHeight(4)"},
        {[&] { ads->setMinDelayBetweenEvents(30); }, "sharedSetMinDelayBetweenEvents(30)"},
        {[&] { ads->addNetworkToEvent(sk::InterstitialNetworks(5), "menu"); },
         "sharedAddNetworkToEvent(5,\"menu\")"},
        {[&] { ads->onEvent("level_end", true); }, "sharedOnEvent(\"level_end\",1)"},
        {[&] { ads->onEvent("", false); }, "sharedOnEvent(\"\",0)"},
        {[&] { ads->logFlurry("shop"); }, "sharedLogFlurry(\"shop\")"},
    };
    // Taking after each call shows that it made exactly one Java call and that nothing is left for
    // the next row.
    for (const Case& c : cases) {
        c.call();
        EXPECT_EQ(takeCalls(), c.arrived);
    }
    // None of these calls may have logged a line.
    EXPECT_TRUE(capture.take().empty());
}

TEST_F(JavaBridgesTest, InitNetworkWithTheWrongRecordSendsNothing) {
    sk::AdMobParams admob;
    sk::ChartboostParams chartboost;
    sk::AppLovinParams applovin;
    sk::AdColonyParams adcolony;
    // Most rows pair a network with another network's record; one passes null, and the last two
    // cast 8 and -1 to the enum. initNetwork must find out what the record really is before
    // reading it, since reading an AdMob record as a Chartboost one would hand Java fields that
    // are not there.
    const std::pair<int, const sk::AdNetworkParams*> cases[] = {
        {sk::Chartboost, &admob},
        {sk::AdMob, &chartboost},
        {sk::AdColony, &chartboost},
        {sk::TapJoy, &adcolony},
        {sk::Flurry, &applovin},
        {sk::UnityAds, &admob},
        {sk::AppLovin, nullptr},
        {8, &admob},
        {-1, &applovin},
    };
    for (const auto& [network, params] : cases) {
        ads->initNetwork(static_cast<sk::AdNetworks>(network), params);
        EXPECT_EQ(takeCalls(), "") << "network " << network;
    }
}

TEST_F(JavaBridgesTest, HelperCallsArriveWithTheirArgumentsInOrder) {
    // Nobody answers these dialogs, so the callback only fills its parameter.
    auto ignore = [](sk::Helper::DialogBoxButtons) {};
    helper->showDialogBox("T", "M", "A", "B", "C", ignore);
    EXPECT_EQ(takeCalls(), "sharedShowDialogBox(\"T\",\"M\",\"A\",\"B\",\"C\")");
    // The shorter forms send "" for each button they lack, so Java needs only the one method with
    // five texts.
    helper->showDialogBox("T", "M", "A", "B", ignore);
    EXPECT_EQ(takeCalls(), "sharedShowDialogBox(\"T\",\"M\",\"A\",\"B\",\"\")");
    helper->showDialogBox("T", "M", "A", ignore);
    EXPECT_EQ(takeCalls(), "sharedShowDialogBox(\"T\",\"M\",\"A\",\"\",\"\")");
    helper->openUrl("https://example.com/x?y=1");
    EXPECT_EQ(takeCalls(), "sharedOpenUrl(\"https://example.com/x?y=1\")");
    EXPECT_TRUE(helper->canSendEmail());
    EXPECT_EQ(takeCalls(), "sharedCanSendEmail()");
    EXPECT_TRUE(helper->isDeviceTabled());
    EXPECT_EQ(takeCalls(), "sharedIsDeviceTablet()");

    // The order changes on the way: the record holds the recipients last, while Java receives them
    // second, right after the subject.
    helper->presentEmailComposer({"subject", "body", "footer", {"a@example.com", "b@example.com"}});
    EXPECT_EQ(takeCalls(),
              "sharedPresentEmailComposer(\"subject\",[\"a@example.com\",\"b@example.com\"],"
              "\"body\",\"footer\")");
    // No recipients must arrive as an empty array, and empty texts as "".
    helper->presentEmailComposer({"s", "", "", {}});
    EXPECT_EQ(takeCalls(), "sharedPresentEmailComposer(\"s\",[],\"\",\"\")");

    // More recipients than one call's share of local references.
    sk::Helper::EmailInfo many{"s", "b", "f", {}};
    // JNI promises room for only 16 local references unless more is asked for, and each recipient
    // needs a Java string. Checking r0 and r99 shows that the list arrived from its beginning to
    // its end.
    for (int i = 0; i < 100; ++i) many.recipients.push_back("r" + std::to_string(i));
    helper->presentEmailComposer(many);
    const std::string arrived = takeCalls();
    EXPECT_NE(arrived.find("\"r0\",\"r1\","), std::string::npos);
    EXPECT_NE(arrived.find("\"r99\"],\"b\",\"f\")"), std::string::npos);
}

TEST_F(JavaBridgesTest, TextsArriveAsJavaSeesThem) {
    // Non-ASCII and characters beyond 16 bits arrive intact; broken UTF-8 becomes U+FFFD
    // instead of corrupting the call.
    ads->logFlurry("h\xC3\xA9llo \xF0\x9F\x8E\xAE");
    // C3 A9 is U+00E9, one Java char. F0 9F 8E AE is U+1F3AE, which Java holds as the pair D83C
    // DFAE.
    EXPECT_EQ(takeCalls(), "sharedLogFlurry(\"h\\u00e9llo \\ud83c\\udfae\")");
    // The literal is split because b and c are hex digits and would otherwise be read as part of
    // the escapes before them. The length of 8 keeps the zero byte, where a plain C string would
    // end. FF can start no character, and E2 82 is a three-byte character cut short by the c; each
    // becomes one U+FFFD, and the letters around them stay.
    ads->logFlurry(
        std::string("a\xFF"
                    "b\xE2\x82"
                    "c\0d",
                    8));
    EXPECT_EQ(takeCalls(), "sharedLogFlurry(\"a\\ufffdb\\ufffdc\\u0000d\")");
}

// Notes each callback along with the thread it ran on. With leaveInside set it removes itself in
// the middle of being told, so the list of observers changes while it is being gone through.
struct ThreadRecorder : sk::AdsObserver {
    void onVideoRewardReceived(sk::RewardedVideoNetworks network, unsigned int amount) override {
        threads.push_back(std::this_thread::get_id());
        rewards.emplace_back(network, amount);
        if (leaveInside) sk::Ads::shared()->removeObserver(this);
    }
    void onWillPresentInterstitial() override { notices.push_back("present"); }
    void onDidDismissInterstitial() override { notices.push_back("dismiss"); }
    std::vector<std::thread::id> threads;
    std::vector<std::pair<int, unsigned int>> rewards;
    std::vector<std::string> notices;
    bool leaveInside = false;
};

TEST_F(JavaBridgesTest, ARewardFromAJavaThreadReachesEveryObserverOnceOnTheMainThread) {
    ThreadRecorder observers[3];
    // The middle one leaves, so if its removal made the round skip the next observer, the third
    // would miss its reward.
    observers[1].leaveInside = true;
    for (auto& o : observers) ads->addObserver(&o);

    ASSERT_TRUE(sktest::callVoid(kRecorder, "rewardFromOwnThread", "(II)V", jint(3), jint(25)));
    for (auto& o : observers) EXPECT_TRUE(o.rewards.empty()) << "only on the main thread";
    // The reward waits for this frame; until then the observers have heard nothing.
    sktest::stepFrames(1);
    for (auto& o : observers) {
        EXPECT_EQ(o.rewards, (std::vector<std::pair<int, unsigned int>>{{3, 25}}));
        EXPECT_EQ(o.threads, std::vector<std::thread::id>{mainThread});
    }

    // The one that left inside its callback hears no more; the others do.
    ASSERT_TRUE(sktest::callVoid(kRecorder, "rewardFromOwnThread", "(II)V", jint(3), jint(10)));
    sktest::stepFrames(1);
    EXPECT_EQ(observers[0].rewards.size(), 2u);
    EXPECT_EQ(observers[1].rewards.size(), 1u);
    EXPECT_EQ(observers[2].rewards.size(), 2u);

    // A negative count is no reward.
    ASSERT_TRUE(sktest::callVoid(kRecorder, "rewardFromOwnThread", "(II)V", jint(3), jint(-5)));
    // The observers take the amount as unsigned, so -5 passed on unchecked would be a reward of
    // 4294967291. It is dropped with one log line, the only one in the test so far, which also
    // shows that the real rewards logged nothing.
    sktest::stepFrames(1);
    EXPECT_EQ(observers[0].rewards.size(), 2u);
    EXPECT_EQ(capture.take().size(), 1u);

    ASSERT_TRUE(sktest::callVoid(kRecorder, "interstitialFromOwnThread", "()V"));
    // Both notices arrive in this one frame, in the order Java sent them.
    sktest::stepFrames(1);
    EXPECT_EQ(observers[2].notices, (std::vector<std::string>{"present", "dismiss"}));
    // The observers live on this stack while ads lives on, so they must go before the test
    // returns. The second has already left, so removing an observer that is no longer there must
    // do no harm.
    for (auto& o : observers) ads->removeObserver(&o);
}

TEST_F(JavaBridgesTest, DialogAnswersFromJavaReachTheKeptCallbackOnTheMainThread) {
    std::vector<std::string> heard;
    // Sends the answer from a Java thread, then runs the frame in which the callback is called. A
    // failed ASSERT here leaves only the lambda, not the test.
    auto answer = [](int button) {
        ASSERT_TRUE(sktest::callVoid(kRecorder, "dialogAnswerFromOwnThread", "(I)V", jint(button)));
        sktest::stepFrames(1);
    };
    helper->showDialogBox("Quit?", "", "Yes", "No", [&](sk::Helper::DialogBoxButtons b) {
        EXPECT_EQ(std::this_thread::get_id(), mainThread);
        heard.push_back("first:" + std::to_string(b));
    });
    answer(1);
    answer(0);  // the callback is kept
    // A new dialog replaces the kept callback, so the next answer goes to this one alone.
    helper->showDialogBox("Rate?", "", "Now", [&](sk::Helper::DialogBoxButtons b) {
        heard.push_back("second:" + std::to_string(b));
    });
    answer(0);
    EXPECT_EQ(heard, (std::vector<std::string>{"first:1", "first:0", "second:0"}));
}

TEST_F(JavaBridgesTest, AJavaExceptionIsClearedWithOneLineThatQuotesNoArgument) {
    sk::AppLovinParams applovin;
    // The same text is both the argument and part of the exception's message, so a log line that
    // quoted either would be caught. The line may name the method and the exception's class, but
    // not its message.
    applovin.sdkKey = "SECRET-SDK-KEY-abc123";
    ASSERT_TRUE(sktest::callVoid(kRecorder, "throwOnNextCall", "(Ljava/lang/String;)V",
                                 sktest::env()->NewStringUTF("bad key SECRET-SDK-KEY-abc123")));
    ads->initNetwork(sk::AppLovin, &applovin);
    EXPECT_FALSE(sktest::env()->ExceptionCheck());
    const std::vector<std::string> lines = capture.take();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("sharedInitAppLovin"), std::string::npos);
    EXPECT_NE(lines[0].find("java.lang.IllegalStateException"), std::string::npos);
    EXPECT_EQ(lines[0].find("SECRET"), std::string::npos);

    // Later calls work as before; the answer of a call that threw is the safe default.
    ads->showRewardedVideo(sk::RewardedVideoNetworks(3));
    EXPECT_EQ(takeCalls(), "sharedShowRewardedVideo(3)");
    ASSERT_TRUE(sktest::callVoid(kRecorder, "throwOnNextCall", "(Ljava/lang/String;)V",
                                 sktest::env()->NewStringUTF("x")));
    // The recorder otherwise answers true, so false can only stand for the call that threw.
    EXPECT_FALSE(helper->canSendEmail());
    EXPECT_EQ(capture.take().size(), 1u);

    // An exception some other native code left behind is cleared before the call is made.
    JNIEnv* env = sktest::env();
    // JNI allows very few calls while an exception is pending; DeleteLocalRef is one of them, so
    // the class reference can still be dropped after the throw.
    jclass runtime = env->FindClass("java/lang/RuntimeException");
    env->ThrowNew(runtime, "left behind");
    env->DeleteLocalRef(runtime);
    ads->showBanner(sk::BannerNetworks(2));
    EXPECT_EQ(takeCalls(), "sharedShowBanner(2)");
    const std::vector<std::string> left = capture.take();
    // The banner call still reached Java, and the one line names the exception that was found, so
    // it is not lost without a trace.
    ASSERT_EQ(left.size(), 1u);
    EXPECT_NE(left[0].find("java.lang.RuntimeException was left pending"), std::string::npos);
}

TEST_F(JavaBridgesTest, ANetworkReportsARewardFromItsOwnThread) {
    // This puts a simulated network behind the Java classes, and 25 is the reward it will report.
    ASSERT_TRUE(sktest::callVoid(kRecorder, "installSimulatedAds", "(I)V", jint(25)));
    ThreadRecorder observer;
    ads->addObserver(&observer);
    // The simulated network answers 0, where the recorder answers 42.5.
    EXPECT_EQ(ads->getBannerHeight(sk::BannerNetworks(0)), 0.0f);
    ads->showRewardedVideo(sk::RewardedVideoNetworks(3));
    // Wait until the video's thread has reported; otherwise the single frame below could run
    // before the reward is there to deliver.
    ASSERT_TRUE(sktest::callVoid(kRecorder, "awaitSimulatedVideo", "()V"));
    sktest::stepFrames(1);
    EXPECT_EQ(observer.rewards, (std::vector<std::pair<int, unsigned int>>{{3, 25}}));
    EXPECT_EQ(observer.threads, std::vector<std::thread::id>{mainThread});
    ads->removeObserver(&observer);
}

TEST_F(JavaBridgesTest, StartUpHandsTheConfiguredKeysToJavaAndNoneToTheLog) {
    const StartupConfig& c = gamemetadata::config();
    // Drops what was logged before, so that only lines from the start-up are searched.
    capture.take();
    gamemetadata::initSkServices();
    gamemetadata::initSkAds();
    // Gives work that the start-up put off a few frames to run, so its log lines are searched too.
    sktest::stepFrames(3);

    // The whole text is compared, so these four networks must be set up in this order and no other
    // call may reach Java.
    const std::string expected =
        "sharedInitAdMob(\"" + c.ADMOB_PARAMS.unitId1 + "\",\"" + c.ADMOB_PARAMS.unitId2 +
        "\",false,true)\n" + "sharedInitChartboost(\"" + c.CHARTBOOST_PARAMS.appId + "\",\"" +
        c.CHARTBOOST_PARAMS.appSignature + "\")\n" + "sharedInitAppLovin(\"" +
        c.APPLOVIN_PARAMS.sdkKey + "\")\n" + "sharedInitAdColony(\"" + c.ADCOLONY_PARAMS.appId +
        "\",\"" + c.ADCOLONY_PARAMS.zoneId + "\")";
    EXPECT_EQ(takeCalls(), expected);

    const std::string secrets[] = {
        c.CORE_CUSTOM_SECRET,     c.CLOUD_GAME_KEY,          c.CLOUD_ENV_KEY,
        c.SOCIAL_CONSUMER_KEY,    c.SOCIAL_CONSUMER_SECRET,  c.ADMOB_PARAMS.unitId1,
        c.ADMOB_PARAMS.unitId2,   c.CHARTBOOST_PARAMS.appId, c.CHARTBOOST_PARAMS.appSignature,
        c.APPLOVIN_PARAMS.sdkKey, c.ADCOLONY_PARAMS.appId,   c.ADCOLONY_PARAMS.zoneId,
    };
    const std::vector<std::string> lines = capture.take();
    // With no lines at all the search below would pass without having looked at anything.
    EXPECT_FALSE(lines.empty());
    for (const std::string& secret : secrets) {
        // An empty text is found in any line, so a key that was not configured would look like a
        // leak; stop here instead.
        ASSERT_FALSE(secret.empty());
        for (const std::string& line : lines) {
            EXPECT_EQ(line.find(secret), std::string::npos) << line;
        }
    }
}

// The VM finds a native method by a name built from its package, class and method. Renaming any of
// these on the Java side, or letting C++ mangle or hide the symbol, breaks the callback only when
// it is first called, so the names are looked up here.
TEST(NativeLibrary, ExportsTheCallbacksUnderTheirJavaNames) {
    for (const char* name :
         {"Java_com_vantorllc_skads_Ads_sharedOnWillPresentInterstitial",
          "Java_com_vantorllc_skads_Ads_sharedOnDidDismissInterstitial",
          "Java_com_vantorllc_skads_Ads_sharedOnVideoRewardReceived",
          "Java_com_vantorllc_skhelper_Helper_sharedOnDialogBoxCallback", "JNI_OnLoad"}) {
        EXPECT_NE(::dlsym(RTLD_DEFAULT, name), nullptr) << name;
    }
}

}  // namespace

// GoogleTest sets up the environment before the first test and deletes it itself, so it is made
// with new and never freed here.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(
        new sktest::JvmEnvironment({GH_JAVA_CLASSES_DIR, GH_TEST_JAVA_CLASSES_DIR}));
    return RUN_ALL_TESTS();
}
