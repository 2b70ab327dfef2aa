// An app whose Java side lacks most of the bridges' methods (and the helper class entirely):
// the missing ones are skipped without a word and leave nothing pending, so the ones that
// exist keep working.
#include <gtest/gtest.h>

#include "JvmFixture.h"
#include "tests/game/sk/SkTestSupport.h"
#include "sk/Ads.h"
#include "sk/Helper.h"

namespace {

TEST(PartialJavaSide, MissingClassesAndMethodsAreSilentNoOps) {
    sktest::Capture capture;
    auto ads = sk::Ads::shared();
    auto helper = sk::Helper::shared();

    sk::AdMobParams admob;
    ads->initNetwork(sk::AdMob, &admob);
    ads->showRewardedVideo(sk::RewardedVideoNetworks(3));
    ads->showBanner(sk::BannerNetworks(1));  // present, with another signature
    EXPECT_EQ(ads->getBannerHeight(sk::BannerNetworks(1)), 0.0f);
    ads->onEvent("e", true);

    int answers = 0;
    helper->showDialogBox("t", "m", "OK", [&](sk::Helper::DialogBoxButtons) { ++answers; });
    helper->openUrl("https://example.com");
    EXPECT_FALSE(helper->canSendEmail());
    helper->presentEmailComposer({"a", "b", "c", {"x@example.com"}});
    EXPECT_FALSE(helper->isDeviceTabled());

    EXPECT_FALSE(sktest::env()->ExceptionCheck());
    EXPECT_TRUE(capture.take().empty());
    EXPECT_EQ(sktest::callString("com/vantorllc/skads/Ads", "last"), "");

    ads->logFlurry("still works");
    EXPECT_EQ(sktest::callString("com/vantorllc/skads/Ads", "last"),
              "sharedLogFlurry(still works)");
    sktest::stepFrames(1);
    EXPECT_EQ(answers, 0);
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new sktest::JvmEnvironment({GH_PARTIAL_JAVA_CLASSES_DIR}));
    return RUN_ALL_TESTS();
}
