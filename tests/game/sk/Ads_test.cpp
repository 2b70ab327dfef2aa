// The bridges without a Java VM, and the observer set, which needs none.
#include "sk/Ads.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/platform/JniHelper.h"
#include "sk/Helper.h"
#include "tests/game/sk/SkTestSupport.h"

namespace {

// Counts the interstitial callbacks and stores each reward as a (network, amount) pair. onReward
// is optional and runs after the reward is stored, so a test can change the observer set in the
// middle of a notification and still see that this observer was reached.
struct Recorder : sk::AdsObserver {
    void onWillPresentInterstitial() override { ++presented; }
    void onDidDismissInterstitial() override { ++dismissed; }
    void onVideoRewardReceived(sk::RewardedVideoNetworks network, unsigned int amount) override {
        rewards.emplace_back(network, amount);
        if (onReward) onReward();
    }
    int presented = 0;
    int dismissed = 0;
    std::vector<std::pair<int, unsigned int>> rewards;
    std::function<void()> onReward;
};

class AdsObserversTest : public ::testing::Test {
protected:
    // The observer set holds raw pointers into this fixture, and the shared Ads may outlive it, so
    // all three recorders are taken out whether or not a test added them. This relies on
    // removeObserver accepting an observer that is not registered.
    void TearDown() override {
        for (Recorder* r : {&a, &b, &c}) ads->removeObserver(r);
    }
    std::shared_ptr<sk::Ads> ads = sk::Ads::shared();
    Recorder a, b, c;
};

TEST_F(AdsObserversTest, EveryRegisteredObserverHearsEachNotificationOnce) {
    // A reward reported to an empty set is dropped and not kept for later: the 10 appears in
    // neither recorder's list below.
    ads->onVideoRewardReceived(sk::RewardedVideoNetworks(3), 10);  // nobody listening yet
    ads->addObserver(&a);
    // The second add of a must change nothing. If duplicates were kept, a would hold {3, 25} twice
    // and differ from the expected list.
    ads->addObserver(&a);
    ads->addObserver(&b);
    ads->onVideoRewardReceived(sk::RewardedVideoNetworks(3), 25);
    ads->onVideoRewardReceived(sk::RewardedVideoNetworks(7), 5);  // a network never asked for
    ads->onWillPresentInterstitial();
    ads->onDidDismissInterstitial();
    const std::vector<std::pair<int, unsigned int>> expected{{3, 25}, {7, 5}};
    EXPECT_EQ(a.rewards, expected);
    EXPECT_EQ(b.rewards, expected);
    // One presented and one dismissed for each of a and b: 1 + 1 + 1 + 1 = 4.
    EXPECT_EQ(a.presented + a.dismissed + b.presented + b.dismissed, 4);

    // Added twice, removed once: gone.
    ads->removeObserver(&a);
    ads->removeObserver(&c);  // never added
    // Only b is left to hear this one, so a stays at two rewards while b goes from two to three.
    ads->onVideoRewardReceived(sk::RewardedVideoNetworks(3), 1);
    EXPECT_EQ(a.rewards.size(), 2u);
    EXPECT_EQ(b.rewards.size(), 3u);
    EXPECT_EQ(ads->shared().get(), ads.get());
}

TEST_F(AdsObserversTest, ObserversMayComeAndGoInsideTheirCallback) {
    ads->addObserver(&a);
    ads->addObserver(&b);
    auto late = std::make_unique<Recorder>();
    // a leaves and brings c in; whoever runs first, b still hears this reward, c only the next.
    a.onReward = [&] {
        ads->removeObserver(&a);
        ads->addObserver(&c);
    };
    // The set changes while it is being walked. After this call a and b hold one reward each and c
    // none; after the next, a still has one, b two and c its first.
    ads->onVideoRewardReceived(sk::RewardedVideoNetworks(3), 20);
    EXPECT_EQ(a.rewards.size(), 1u);
    EXPECT_EQ(b.rewards.size(), 1u);
    EXPECT_TRUE(c.rewards.empty());
    ads->onVideoRewardReceived(sk::RewardedVideoNetworks(3), 20);
    EXPECT_EQ(a.rewards.size(), 1u);
    EXPECT_EQ(b.rewards.size(), 2u);
    EXPECT_EQ(c.rewards.size(), 1u);
}

TEST_F(AdsObserversTest, AnObserverUnregisteredByAnotherDuringANotificationIsNotCalled) {
    // a and b each unregister the other, as a scene does when it tears down a sibling that
    // may be deleted right after: whichever runs first, the other must not be called.
    int calls = 0;
    // Both callbacks raise the same counter, so the result does not depend on which observer is
    // visited first. Notifying from a plain copy of the set, without checking that an observer is
    // still registered, would give 2.
    a.onReward = [&] {
        ++calls;
        ads->removeObserver(&b);
    };
    b.onReward = [&] {
        ++calls;
        ads->removeObserver(&a);
    };
    ads->addObserver(&a);
    ads->addObserver(&b);
    ads->onVideoRewardReceived(sk::RewardedVideoNetworks(3), 20);
    EXPECT_EQ(calls, 1);
}

TEST(BridgesWithoutJava, EveryOperationButTheRewardedVideoIsASilentNoOp) {
    // Fatal on purpose: with a Java VM present the calls below would take another path and the
    // expectations would mean nothing.
    ASSERT_EQ(engine::JniHelper::getJavaVM(), nullptr);
    sktest::Capture capture;
    auto ads = sk::Ads::shared();
    sk::AdMobParams admob;
    admob.unitId1 = "ca-app-pub-0000000000000000/0000000000";
    ads->initNetwork(sk::AdMob, &admob);
    ads->showBanner(sk::BannerNetworks(0));
    ads->hideBanner(sk::BannerNetworks(0));
    EXPECT_EQ(ads->getBannerHeight(sk::BannerNetworks(0)), 0.0f);
    ads->setMinDelayBetweenEvents(5);
    ads->addNetworkToEvent(sk::InterstitialNetworks(1), "menu");
    ads->onEvent("menu", true);
    ads->logFlurry("text");

    auto helper = sk::Helper::shared();
    int answers = 0;
    helper->showDialogBox("t", "m", "OK", [&](sk::Helper::DialogBoxButtons) { ++answers; });
    helper->openUrl("https://example.com");
    EXPECT_FALSE(helper->canSendEmail());
    helper->presentEmailComposer({"a", "b", "c", {"x@example.com"}});
    EXPECT_FALSE(helper->isDeviceTabled());
    // Gives an answer posted to the main thread time to arrive, so a count of zero means that none
    // comes, not that it is still waiting.
    sktest::stepFrames(2);
    EXPECT_EQ(answers, 0) << "no dialog was shown, so no answer comes";
    // Taking the lines also empties the capture, so the comparison further down sees only what
    // showRewardedVideo writes.
    EXPECT_TRUE(capture.take().empty());

    // The player asked for coins: no video, no reward, and one line saying why.
    ads->showRewardedVideo(sk::RewardedVideoNetworks(3));
    sktest::stepFrames(2);
    // Compares the whole list, so a second line, for example one repeated on each frame, would
    // fail as well.
    EXPECT_EQ(capture.take(),
              std::vector<std::string>{"Ads: no Java side, so no ads backend: rewarded video on "
                                       "network 3 not shown, no coins paid"});
}

// Reports are fed straight into onDialogBoxCallback, so the answers come within the call and no
// frame has to be stepped. The digit after each letter is the button's value, counted from zero:
// Button2 gives "A1" and Button1 gives "A0".
TEST(HelperDialog, TheLatestCallbackIsKeptAndAnswersEveryReport) {
    auto helper = sk::Helper::shared();
    std::vector<std::string> heard;
    helper->showDialogBox("first", "m", "OK", "No", [&](sk::Helper::DialogBoxButtons b) {
        heard.push_back("A" + std::to_string(b));
    });
    helper->onDialogBoxCallback(sk::Helper::Button2);
    helper->onDialogBoxCallback(sk::Helper::Button1);
    // Showing a second dialog replaces the stored callback, so the next report reaches only this
    // one and gives "B2". Until then the first callback had answered two reports in a row: a
    // report does not use it up.
    helper->showDialogBox("second", "m", "OK", "No", "Later", [&](sk::Helper::DialogBoxButtons b) {
        heard.push_back("B" + std::to_string(b));
    });
    helper->onDialogBoxCallback(sk::Helper::Button3);
    EXPECT_EQ(heard, (std::vector<std::string>{"A1", "A0", "B2"}));

    // A callback may open the next dialog from inside its own call.
    helper->showDialogBox("chain", "m", "OK", [&](sk::Helper::DialogBoxButtons) {
        heard.push_back("C");
        helper->showDialogBox("next", "m", "OK",
                              [&](sk::Helper::DialogBoxButtons) { heard.push_back("D"); });
    });
    helper->onDialogBoxCallback(sk::Helper::Button1);
    helper->onDialogBoxCallback(sk::Helper::Button1);
    EXPECT_EQ(heard.back(), "D");
    EXPECT_EQ(heard.size(), 5u);
}

}  // namespace
