// The services kit reaches its platform only through the bridge a host sets, and what the
// platform reports comes back on the main thread, as the Java side's callbacks do.
#include "sk/PlatformBridge.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "sk/Ads.h"
#include "sk/Helper.h"
#include "tests/game/sk/SkTestSupport.h"

namespace {

// Calls with different signatures are flattened to a name plus string arguments, so they fit one
// ordered list and a whole sequence can be compared with a single ==.
struct Call {
    std::string what;
    std::vector<std::string> args;
    bool operator==(const Call& o) const { return what == o.what && args == o.args; }
};

// GoogleTest finds this operator when a comparison of calls fails, so the message reads like
// banner(1,) and not as raw bytes.
std::ostream& operator<<(std::ostream& os, const Call& c) {
    os << c.what << "(";
    for (const std::string& a : c.args) os << a << ",";
    return os << ")";
}

// Stands in for the host's platform. Actions are logged in the order they arrive; the two queries,
// banner height and tablet, return fixed answers and leave no entry, so they never show up in an
// expected list.
struct RecordingBridge : sk::PlatformBridge {
    explicit RecordingBridge(std::vector<Call>& log) : calls(log) {}
    bool showRewardedVideo(int network) override {
        calls.push_back({"video", {std::to_string(network)}});
        return true;
    }
    void showBanner(int network) override { calls.push_back({"banner", {std::to_string(network)}}); }
    float getBannerHeight(int) override { return 50; }
    void onEvent(const std::string& event, bool flag) override {
        calls.push_back({"event", {event, flag ? "1" : "0"}});
    }
    void showDialogBox(const std::string& title, const std::string& message, const std::string& b1,
                       const std::string& b2, const std::string& b3) override {
        calls.push_back({"dialog", {title, message, b1, b2, b3}});
    }
    void openUrl(const std::string& url) override { calls.push_back({"url", {url}}); }
    void presentEmailComposer(const std::string& subject, const std::vector<std::string>& to,
                              const std::string& body, const std::string& footer) override {
        // The recipients go last because their number varies: the three fixed fields keep
        // positions 0 to 2 and each address follows as its own argument.
        std::vector<std::string> args{subject, body, footer};
        args.insert(args.end(), to.begin(), to.end());
        calls.push_back({"email", args});
    }
    bool isDeviceTablet() override { return true; }
    // A reference to the fixture's list, because the bridge itself is handed over by unique_ptr.
    // The list must outlive the bridge and stays readable after the bridge is replaced.
    std::vector<Call>& calls;
};

struct Rewards : sk::AdsObserver {
    void onWillPresentInterstitial() override {}
    void onDidDismissInterstitial() override {}
    void onVideoRewardReceived(sk::RewardedVideoNetworks network, unsigned int amount) override {
        got.emplace_back(static_cast<int>(network), amount);
    }
    std::vector<std::pair<int, unsigned int>> got;
};

class PlatformBridgeTest : public ::testing::Test {
protected:
    void SetUp() override { sk::setPlatformBridge(std::make_unique<RecordingBridge>(calls)); }
    // Runs before the fixture's members are destroyed, so neither the shared Ads object nor the
    // installed bridge is left pointing at rewards or calls. It also runs for tests that never
    // added the observer.
    void TearDown() override {
        sk::Ads::shared()->removeObserver(&rewards);
        sk::setPlatformBridge(nullptr);
    }
    sktest::Capture capture;
    std::vector<Call> calls;
    Rewards rewards;
};

TEST_F(PlatformBridgeTest, EveryOperationReachesTheHostsPlatformWithItsArguments) {
    auto ads = sk::Ads::shared();
    auto helper = sk::Helper::shared();
    ads->showRewardedVideo(sk::RewardedVideoNetworks(3));
    ads->showBanner(sk::BannerNetworks(1));
    ads->onEvent("level_won", true);
    // With only two buttons given, the bridge still receives three labels, the last one empty.
    helper->showDialogBox("Rate us", "Like it?", "Yes", "Later", [](sk::Helper::DialogBoxButtons) {});
    helper->openUrl("https://example.org/game");
    helper->presentEmailComposer({"Hi", "Body", "Footer", {"a@example.org", "b@example.org"}});
    // Vector equality also checks order and length, so a repeated, missing or swapped call fails
    // the test.
    const std::vector<Call> expected = {
        {"video", {"3"}},
        {"banner", {"1"}},
        {"event", {"level_won", "1"}},
        {"dialog", {"Rate us", "Like it?", "Yes", "Later", ""}},
        {"url", {"https://example.org/game"}},
        {"email", {"Hi", "Body", "Footer", "a@example.org", "b@example.org"}},
    };
    EXPECT_EQ(calls, expected);
    EXPECT_EQ(ads->getBannerHeight(sk::BannerNetworks(1)), 50);
    EXPECT_TRUE(helper->isDeviceTabled());
}

TEST_F(PlatformBridgeTest, ReportsArriveOnTheNextFrameAndANegativeRewardIsRefused) {
    sk::Ads::shared()->addObserver(&rewards);
    // -1 means no button has been reported yet. The callback writes here by reference, so it has
    // to run before this test returns.
    int pressed = -1;
    sk::Helper::shared()->showDialogBox("t", "m", "a", "b", "c",
                                        [&](sk::Helper::DialogBoxButtons b) { pressed = b; });
    sk::deliverVideoReward(3, 25);
    sk::deliverVideoReward(3, -5);
    sk::deliverDialogButton(2);
    EXPECT_TRUE(rewards.got.empty());  // not before the main thread's next frame
    EXPECT_EQ(pressed, -1);
    sktest::stepFrames(1);
    // Exactly one entry proves that -5 was dropped. Converted to the observer's unsigned amount it
    // would have become 4294967291 coins.
    EXPECT_EQ(rewards.got, (std::vector<std::pair<int, unsigned int>>{{3, 25u}}));
    EXPECT_EQ(pressed, 2);
    EXPECT_TRUE(capture.logged("reward of -5 coins from network 3 ignored"));
}

TEST_F(PlatformBridgeTest, WithoutAHostsPlatformTheJavaSideAnswersAndSaysWhyNoVideoComes) {
    // Takes out the bridge that SetUp installed. The empty list at the end shows that the recorder
    // was not reached by either request.
    sk::setPlatformBridge(nullptr);
    sk::Ads::shared()->showRewardedVideo(sk::RewardedVideoNetworks(3));
    EXPECT_TRUE(capture.logged("no ads backend"));
    EXPECT_FALSE(sk::Helper::shared()->canSendEmail());
    EXPECT_TRUE(calls.empty());
}

}  // namespace
