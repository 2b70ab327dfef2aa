// The desktop's Java VM is started by the first call that needs it, not at launch: the ad
// networks' set-up at start-up waits for it, and reaches Java, in its order, before the call
// that started it. A program of its own: here no VM runs before the test.
#include <gtest/gtest.h>

#include "JvmFixture.h"
#include "sk/Ads.h"

namespace {

const char* const kRecorder = "com/vantorllc/testing/CallRecorder";

TEST(LateJavaVm, TheFirstAdStartsItAndTheNetworksAreSetUpFirst) {
    JavaHost::Options options = JavaHost::defaultOptions();
    options.classPath = {GH_JAVA_CLASSES_DIR, GH_TEST_JAVA_CLASSES_DIR};
    options.extraOptions.push_back("-Xcheck:jni");
    engine::JniHelper::setJavaVMStarter([options] {
        if (JavaHost::start(options)) sktest::callVoid(kRecorder, "install", "()V");
    });
    auto ads = sk::Ads::shared();
    sk::AdMobParams admob;
    admob.unitId1 = "unit-1";
    ads->initNetwork(sk::AdMob, &admob);
    sk::UnityAdsParams unity;
    unity.gameId = "game-7";
    ads->initNetwork(sk::UnityAds, &unity);
    EXPECT_EQ(ads->getBannerHeight(sk::BannerNetworks(1)), 0.0f);
    EXPECT_FALSE(JavaHost::isRunning()) << "nothing so far needed the VM";

    EXPECT_TRUE(ads->showRewardedVideo(sk::RewardedVideoNetworks(3)));
    ASSERT_TRUE(JavaHost::isRunning());
    EXPECT_EQ(sktest::callString(kRecorder, "take"),
              "sharedInitAdMob(\"unit-1\",\"\",false,false)\n"
              "sharedInitUnityAds(\"game-7\")\n"
              "sharedShowRewardedVideo(3)");
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
