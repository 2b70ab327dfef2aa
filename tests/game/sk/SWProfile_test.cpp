/*
 * Drives SWProfile against ProfileService and checks what a player or a log reader would notice. A
 * login or post goes into the service, its answer comes back as an event in a later frame, and
 * SWProfile turns that event into a log line, a released post or a message box. A recording URL
 * opener and a log and box capture collect the results. The service, the wrappers and the director
 * are shared objects that outlive a test, so the tests using them reset them, and a request must
 * be followed by a few frames before its result is checked.
 */
#include "sk/SWProfile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tests/game/sk/SkTestSupport.h"
#include "engine/events/EventDispatcher.h"
#include "sk/SWCore.h"
#include "sk/SWHighway.h"
#include "sk/services/CloudService.h"
#include "sk/services/CoreService.h"
#include "sk/services/ProfileService.h"

namespace {

using sk::ProfileService;
using sk::SWProfile;
using Provider = ProfileService::Provider;
using sktest::Box;

const char* const kMessage = "Check out this brutal action game!";
const char* const kLink = "https://play.example.com/store/apps/details?id=com.vantorllc.gh";
const char* const kPicture = "https://cdn.example.com/gh/share.png";

// The text comes first and the title second, in the field order of Box; swapping them would still
// compile but match no captured box.
const Box kPosted{"Sharing message has been posted.", "Success!"};
const Box kFailed{"Posting sharing message has failed.", "Error!"};

class SWProfileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Listeners go before the reset that would drop them under the wrapper's feet.
        SWProfile::releaseShared();
        // The director owns the event dispatcher, so this reset also discards events left over
        // from an earlier test.
        engine::Director::getInstance()->reset();
        ProfileService::shared().reset();
        // The opener keeps a pointer to the test object and reads browserPresent when a page is
        // opened, so a test can change the flag between posts without installing a new opener.
        ProfileService::shared().setUrlOpener([this](const std::string& url) {
            opened.push_back(url);
            return browserPresent;
        });
        // Fetched only after the resets, because releaseShared gave up the previous instance and a
        // pointer kept from before it would be stale.
        profile = SWProfile::shared();
        profile->init("consumer-key-1234", "consumer-secret-5678");
        settle();
        // Initialising logs a line of its own once the frames have run. Dropping it here lets the
        // tests compare the whole log with just the lines they cause.
        capture.take();
    }
    void TearDown() override {
        // Same order as in SetUp: the wrapper goes while the dispatcher it listens to still
        // exists.
        SWProfile::releaseShared();
        ProfileService::shared().reset();
        engine::Director::getInstance()->reset();
    }

    // Every request of the service is answered within a couple of frames.
    void settle() { sktest::stepFrames(4); }

    // Logs in through the service directly rather than through a post, so SWProfile holds no
    // pending post when the login finishes. The login's log lines are discarded, which lets a test
    // later prove that a share started no second login.
    void loginFirst(Provider provider) {
        ProfileService::shared().login(provider);
        settle();
        capture.take();
    }

    // Expected addresses come from the same shareUrl the service offers, so these tests check
    // which message and link went out. The exact spelling of the address is pinned separately by
    // the ShareUrl test.
    static std::string twitterPage(const std::string& message, const std::string& link) {
        return ProfileService::shareUrl(Provider::Twitter, message, link);
    }

    // As a member it is built before SetUp and destroyed after TearDown, so log lines written
    // during either still have a live sink, and the service resets run with the temporary folder
    // in place.
    sktest::Capture capture;
    SWProfile* profile = nullptr;
    // Addresses in the order they were opened, including those for which the opener then reported
    // failure.
    std::vector<std::string> opened;
    // The opener's answer: true makes the share succeed, false makes the service report the social
    // action as failed.
    bool browserPresent = true;
};

// One pending Twitter post is kept while the login runs, and a newer press replaces it. The two
// presses here therefore give one opened page, carrying the second message and link.
TEST_F(SWProfileTest, LoggedOutTwitterShareLogsInThenPostsTheLastPress) {
    profile->postTwitter("first press", "https://a.example/1", true);
    profile->postTwitter(kMessage, kLink, true);
    EXPECT_TRUE(opened.empty()) << "nothing goes out before the login";
    settle();

    // Comparing the whole list also proves that the first press was dropped and not merely sent
    // earlier.
    EXPECT_EQ(opened, std::vector<std::string>{twitterPage(kMessage, kLink)});
    EXPECT_EQ(capture.takeBoxes(), std::vector<Box>{kPosted});
    // The empty brackets show that a login begun by a Twitter post carries an empty payload; the
    // message is not passed along with it.
    EXPECT_TRUE(capture.logged("SWProfile: Login to twitter has started ()"));
    EXPECT_TRUE(capture.logged("SWProfile: onLoginFinished ()"));
    EXPECT_TRUE(capture.logged("SWProfile: Social action UPDATE_STORY on twitter has finished ()"));
}

// The box needs showResult, while the browser decides which box it is. With showResult true and no
// browser the failure box appears; with showResult false neither outcome shows one, though the log
// line is still written.
TEST_F(SWProfileTest, TwitterOutcomeBoxFollowsShowResultAndTheBrowser) {
    struct Case {
        bool showResult;
        bool browser;
        std::vector<Box> boxes;
    };
    const Case cases[] = {
        {true, true, {kPosted}},
        {true, false, {kFailed}},
        {false, true, {}},
        {false, false, {}},
    };
    // One login serves all four cases, so each post goes straight to the share step.
    loginFirst(Provider::Twitter);
    for (const Case& c : cases) {
        // Must be set before the post, since the opener reads it while the frames run.
        browserPresent = c.browser;
        profile->postTwitter(kMessage, kLink, c.showResult);
        settle();
        EXPECT_EQ(capture.takeBoxes(), c.boxes) << c.showResult << c.browser;
        // Without a browser the post is reported failed, never posted.
        EXPECT_EQ(capture.logged("has finished"), c.browser);
        EXPECT_EQ(capture.logged("has FAILED"), !c.browser);
        // takeBoxes leaves the log lines alone. Without this, a "has finished" from the first case
        // would still be found in the second, where only a failure is expected.
        capture.take();
    }
}

TEST_F(SWProfileTest, FacebookShareWhileLoggedInOpensTheDialogWithoutABox) {
    loginFirst(Provider::Facebook);
    profile->postFacebook(kMessage, kLink, kPicture);
    settle();
    EXPECT_EQ(opened, std::vector<std::string>{
                          ProfileService::shareUrl(Provider::Facebook, kMessage, kLink)});
    EXPECT_TRUE(capture.takeBoxes().empty());
    // The lines of the preparatory login were already dropped, so a match here could only come
    // from a second login begun by the share.
    EXPECT_FALSE(capture.logged("Login to facebook has started"));
    // The message travels as the request's payload.
    EXPECT_TRUE(capture.logged(
        std::string("Social action UPDATE_STORY on facebook has finished (") + kMessage + ")"));

    // A failing Facebook share shows nothing to the player either.
    browserPresent = false;
    // The service is still logged in, so this share reaches the opener and fails there, not at the
    // login.
    profile->postFacebook(kMessage, kLink, kPicture);
    settle();
    EXPECT_TRUE(capture.takeBoxes().empty());
}

TEST_F(SWProfileTest, LoginsReleaseOnlyTheirOwnNetworksPendingPost) {
    // Held logins stay unanswered however many frames run, until finishLogin settles one with the
    // given result. That lets both networks wait at once and be answered in a chosen order.
    ProfileService::shared().setLoginsHeld(true);
    profile->postTwitter("for twitter", kLink, false);
    profile->postFacebook("for facebook", kLink, kPicture);
    settle();
    EXPECT_TRUE(opened.empty());

    // Facebook is answered first although Twitter was asked first, so releasing posts in the order
    // of the presses would fail the next check.
    ProfileService::shared().finishLogin(Provider::Facebook, true);
    settle();
    EXPECT_EQ(opened, std::vector<std::string>{
                          ProfileService::shareUrl(Provider::Facebook, "for facebook", kLink)});

    // A failed login keeps the post waiting for the next successful one.
    ProfileService::shared().finishLogin(Provider::Twitter, false);
    settle();
    // Still one page, the Facebook one: the failed Twitter login neither sent its post nor
    // repeated the other.
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_TRUE(capture.logged("SWProfile: Login to twitter has failed: "));

    ProfileService::shared().finishLogin(Provider::Twitter, true);
    settle();
    // An assertion rather than an expectation, because the next line indexes the second element.
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[1], twitterPage("for twitter", kLink));

    // Both posts went out; later logins release nothing more.
    ProfileService::shared().finishLogin(Provider::Twitter, true);
    // A post is forgotten once it has been released. If it were kept, these two extra successes
    // would raise the count from 2 to 4.
    ProfileService::shared().finishLogin(Provider::Facebook, true);
    settle();
    EXPECT_EQ(opened.size(), 2u);
}

TEST_F(SWProfileTest, InitPassesTheKeysAndAnEmptyClientIdAndLogsNoneOfThem) {
    // These are the parameters from the two-argument init in SetUp, which names no client id.
    const engine::ValueMap& params = ProfileService::shared().providerParams();
    const engine::ValueMap& twitter = params.at("twitter").asValueMap();
    EXPECT_EQ(twitter.at("consumerKey").asString(), "consumer-key-1234");
    EXPECT_EQ(twitter.at("consumerSecret").asString(), "consumer-secret-5678");
    const engine::ValueMap& google = params.at("google").asValueMap();
    // The key must be present even when no client id was given. The test stops here if it is
    // absent, as the next lines read it with at().
    ASSERT_EQ(google.count("clientId"), 1u);
    EXPECT_EQ(google.at("clientId").getType(), engine::Value::Type::STRING);
    EXPECT_EQ(google.at("clientId").asString(), "");

    profile->init("consumer-key-1234", "consumer-secret-5678", "client-42");
    settle();
    // The map is looked up again from the service, so the check does not rely on references taken
    // before the second init.
    EXPECT_EQ(ProfileService::shared()
                  .providerParams()
                  .at("google")
                  .asValueMap()
                  .at("clientId")
                  .asString(),
              "client-42");
    // Equality with the single expected line is what shows that no key, secret or client id was
    // logged, since a further line or a longer one would fail it.
    EXPECT_EQ(capture.take(), std::vector<std::string>{"SWProfile: Profile has initialized"});
}

// Every handler's line, with complete events and with events that lack what it reads.
TEST_F(SWProfileTest, EachEventWritesItsLineEvenWhenElementsAreMissing) {
    // One map holds the fields for all the handlers' complete lines, so each handler must pick out
    // its own and ignore the rest.
    engine::ValueMap full;
    full["provider"] = "twitter";
    full["message"] = "boom";
    full["payload"] = "p";
    full["action"] = "UPDATE_STORY";
    engine::ValueMap profileMap;
    profileMap["provider"] = "google";
    full["profile"] = profileMap;

    // A null complete line means the event is sent only in its incomplete form, as for the SWCore
    // events, whose fields the shared map does not carry.
    struct Case {
        const char* event;
        const char* complete;
        const char* missing;
    };
    const Case cases[] = {
        {ProfileService::kProfileInitialized, "SWProfile: Profile has initialized",
         "SWProfile: Profile has initialized"},
        {ProfileService::kUserRating, "SWProfile: Market rating page has opened",
         "SWProfile: Market rating page has opened"},
        {ProfileService::kLoginFailed, "SWProfile: Login to twitter has failed: boom (p)",
         "SWProfile: Login to (missing) has failed: (missing) ((missing))"},
        {ProfileService::kLoginStarted, "SWProfile: Login to twitter has started (p)",
         "SWProfile: Login to (missing) has started ((missing))"},
        {ProfileService::kLogoutFailed, "SWProfile: Logout from twitter has FAILED: boom",
         "SWProfile: Logout from (missing) has FAILED: (missing)"},
        {ProfileService::kLogoutFinished, "SWProfile: Logout from twitter has finished",
         "SWProfile: Logout from (missing) has finished"},
        {ProfileService::kLogoutStarted, "SWProfile: Logout from twitter has started",
         "SWProfile: Logout from (missing) has started"},
        {ProfileService::kGetContactsFailed,
         "SWProfile: Get contacts from twitter has FAILED: boom (p)",
         "SWProfile: Get contacts from (missing) has FAILED: (missing) ((missing))"},
        {ProfileService::kGetContactsFinished,
         "SWProfile: Get contacts from twitter has finished (p)",
         "SWProfile: Get contacts from (missing) has finished ((missing))"},
        {ProfileService::kGetContactsStarted,
         "SWProfile: Get contacts from twitter has started (p)",
         "SWProfile: Get contacts from (missing) has started ((missing))"},
        {ProfileService::kGetFeedFailed, "SWProfile: Get feed from twitter has FAILED: boom (p)",
         "SWProfile: Get feed from (missing) has FAILED: (missing) ((missing))"},
        {ProfileService::kGetFeedFinished, "SWProfile: Get feed from twitter has finished (p)",
         "SWProfile: Get feed from (missing) has finished ((missing))"},
        {ProfileService::kGetFeedStarted, "SWProfile: Get feed from twitter has started (p)",
         "SWProfile: Get feed from (missing) has started ((missing))"},
        {ProfileService::kSocialActionStarted,
         "SWProfile: Social action UPDATE_STORY on twitter has started (p)",
         "SWProfile: Social action (missing) on (missing) has started ((missing))"},
        {ProfileService::kLoginCancelled, "SWProfile: Login to twitter has cancelled (p)",
         "SWProfile: Login to (missing) has cancelled ((missing))"},
        {ProfileService::kUserProfileUpdated, "SWProfile: onUserProfileUpdatedEvent",
         "SWProfile: onUserProfileUpdatedEvent"},
        {sk::CoreService::kRewardGivenEvent, nullptr, "SWCore: Reward (missing) was given"},
        {sk::CoreService::kRewardTakenEvent, nullptr, "SWCore: Reward (missing) was taken"},
        {sk::CoreService::kCustomEvent, nullptr, "SWCore: Custom event arrived (missing)"},
    };
    // Creating the shared instance registers its listeners; without it the three SWCore rows would
    // log nothing.
    sk::SWCore::shared();
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    for (const Case& c : cases) {
        if (c.complete) {
            // Delivery happens inside this call, so the line can be taken at once without running
            // frames.
            dispatcher->dispatchCustomEventNow(c.event, engine::Value(full));
            EXPECT_EQ(capture.take(), std::vector<std::string>{c.complete});
        }
        // A plain string stands for the worst payload: not a map at all. Each field a handler
        // reads must then come out as "(missing)" instead of failing.
        dispatcher->dispatchCustomEventNow(c.event, engine::Value("not a map"));
        EXPECT_EQ(capture.take(), std::vector<std::string>{c.missing});
    }

    // The social action results and a login without a profile: their lines, and no box,
    // since no Twitter post asked for one.
    dispatcher->dispatchCustomEventNow(ProfileService::kSocialActionFinished, engine::Value(full));
    // A null value is a second kind of payload without fields and has to read the same as the
    // string above.
    dispatcher->dispatchCustomEventNow(ProfileService::kSocialActionFailed, engine::Value());
    dispatcher->dispatchCustomEventNow(ProfileService::kLoginFinished, engine::Value());
    // Three events give four lines, because a finished login with no readable provider logs a
    // second line saying that no post was released.
    EXPECT_EQ(capture.take(),
              (std::vector<std::string>{
                  "SWProfile: Social action UPDATE_STORY on twitter has finished (p)",
                  "SWProfile: Social action (missing) on (missing) has FAILED: (missing) "
                  "((missing))",
                  "SWProfile: onLoginFinished ((missing))",
                  "SWProfile: onLoginFinished without a known user profile provider; no post "
                  "released",
              }));
    EXPECT_TRUE(capture.takeBoxes().empty());
    // Dropped here because TearDown knows only SWProfile, and this wrapper's listeners too must go
    // before the director is reset.
    sk::SWCore::releaseShared();
}

// Letters, digits and the marks - _ . ~ stay as they are; other bytes become a percent sign and
// two hex digits. A space becomes %20 rather than a plus, and é becomes %C3%A9, one escape for
// each of its two UTF-8 bytes. Twitter puts the text before the link, Facebook the link before the
// quote.
TEST(ShareUrl, UsesEachNetworksPublicSharePageWithEncodedTexts) {
    const std::string link = "https://x.example/a?b=c&d=e f";
    EXPECT_EQ(ProfileService::shareUrl(Provider::Twitter, "Hi & bye! é", link),
              "https://twitter.com/intent/tweet?text=Hi%20%26%20bye%21%20%C3%A9"
              "&url=https%3A%2F%2Fx.example%2Fa%3Fb%3Dc%26d%3De%20f");
    EXPECT_EQ(ProfileService::shareUrl(Provider::Facebook, "50% off #1", link),
              "https://www.facebook.com/sharer/sharer.php?u=https%3A%2F%2Fx.example%2Fa%3Fb%3Dc"
              "%26d%3De%20f&quote=50%25%20off%20%231");
    // The Google page has no field for a message, so the first text is dropped.
    EXPECT_EQ(ProfileService::shareUrl(Provider::Google, "ignored", "https://x.example/~z_-."),
              "https://plus.google.com/share?url=https%3A%2F%2Fx.example%2F~z_-.");
}

TEST(StartUpWrappers, CoreStoresTheReferrerAndNoKeyReachesALogOrAFile) {
    // Created before the services are reset, so that CoreService stores its file in the temporary
    // folder.
    sktest::Capture capture;
    sk::SWCore::releaseShared();
    engine::Director::getInstance()->reset();
    sk::CoreService::shared().reset();

    sk::SWCore::shared()->init("QwErTyUiOpAsDfGhJkL", "Gravel Havoc");
    // The second argument of init is built into the stored referrer; the first must not show up in
    // it or anywhere else checked below.
    EXPECT_EQ(sk::CoreService::shared().getValue(sk::CoreService::kReferrerKey),
              "Vantor - Gravel Havoc [Android]");
    sk::CoreService::shared().giveReward("free_coins");
    sk::CoreService::shared().postCustomEvent("shop_opened");
    // Rewards and custom events reach the listeners through frames, so nothing would be logged
    // without these steps.
    sktest::stepFrames(2);
    // This is the whole log since the capture began, so it also shows that init wrote no line.
    EXPECT_EQ(capture.take(), (std::vector<std::string>{
                                  "SWCore: Reward free_coins was given",
                                  "SWCore: Custom event arrived shop_opened",
                              }));

    // The first key is deliberately malformed: the service must still count as initialised and
    // report the bad form separately.
    sk::SWHighway::shared()->init("NOT-A-UUID-game-key", "0e5b1c9a-4f7d-4a41-9b7c-3d2e1f0a9b8c");
    EXPECT_TRUE(sk::CloudService::shared().isInitialized());
    EXPECT_FALSE(sk::CloudService::shared().hasWellFormedKeys());
    const std::vector<std::string> lines = capture.take();
    // Exactly one line is required before it is indexed and searched for parts of either key.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].find("NOT-A-UUID"), std::string::npos);
    EXPECT_EQ(lines[0].find("0e5b1c9a"), std::string::npos);

    // The storage file holds the referrer, never the secret.
    std::ifstream file(sk::CoreService::shared().filePath());
    std::stringstream text;
    text << file.rdbuf();
    // Finding the referrer first proves the file was really read; otherwise the missing secret
    // below could simply mean an empty stream.
    EXPECT_NE(text.str().find("Vantor - Gravel Havoc [Android]"), std::string::npos);
    EXPECT_EQ(text.str().find("QwErTyUiOpAsDfGhJkL"), std::string::npos);

    // A new launch reads the stored values back.
    sk::CoreService::shared().reset();
    EXPECT_TRUE(sk::CoreService::shared().isRewardGiven("free_coins"));

    sk::SWCore::releaseShared();
    engine::Director::getInstance()->reset();
}

}  // namespace
