/*
 * Sends a share to one of three networks at once when the player is logged in there, and otherwise
 * parks it as a callable until the service reports that login. Constructing the object subscribes
 * it to the service's events, which arrive through the engine's event dispatcher. A share that
 * finds no login stores itself and starts one; the login-finished handler then takes the callable
 * for that network and runs it, which re-enters the same post method. Each network has its own
 * pending slot, so waiting for one leaves the others alone. Outcomes of Twitter stories can also
 * open a message box.
 */
#include "sk/SWProfile.h"

#include <utility>

#include "engine/base/Log.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Director.h"
#include "sk/services/EventFields.h"
#include "sk/services/ProfileService.h"

namespace sk {

namespace {

const char* const kTag = "SWProfile:";
// Created by the first shared() and null again after releaseShared(); there is no lock around it.
SWProfile* instance = nullptr;

using Service = ProfileService;
using Provider = ProfileService::Provider;

// Takes the pending post out before running it: the post clears (or replaces) the pending
// callable, which must not be destroyed while it runs.
void release(bool& pending, std::function<void()>& post) {
    // The flag stays set here: the post clears it once sent, or sets it again if the network still
    // reports no login. An empty callable is turned away because calling it would throw
    // std::bad_function_call.
    if (!pending || !post) return;
    std::function<void()> run = std::move(post);
    // A moved-from std::function is left in an unspecified state, so the slot is emptied
    // explicitly before the post gets a chance to fill it anew.
    post = nullptr;
    run();
}

// Both fields must match, so another kind of Twitter action, or a story on Facebook or Google,
// opens no message box.
bool isTwitterStory(const EventFields& fields) {
    return fields.text("action") == Service::kActionUpdateStory &&
           fields.text("provider") == Service::providerName(Provider::Twitter);
}

}  // namespace

// The first call also registers the event listeners, through the constructor, so events dispatched
// before it go unseen.
SWProfile* SWProfile::shared() {
    if (!instance) instance = new SWProfile();
    return instance;
}

// Deleting null does nothing, so a repeated call changes nothing. A post still waiting for its
// login is dropped with the object, and the next shared() starts with empty slots.
void SWProfile::releaseShared() {
    delete instance;
    instance = nullptr;
}

SWProfile::SWProfile() {
    using Handler = void (SWProfile::*)(engine::EventCustom*);
    // Static, so the table is built once and reused by later instances. The entries point to
    // virtual members, so a subclass's override is what runs when an event arrives.
    static const std::pair<const char*, Handler> handlers[] = {
        {Service::kProfileInitialized, &SWProfile::onProfileInitialized},
        {Service::kUserRating, &SWProfile::onUserRatingEvent},
        {Service::kLoginFailed, &SWProfile::onLoginFailed},
        {Service::kLoginFinished, &SWProfile::onLoginFinished},
        {Service::kLoginStarted, &SWProfile::onLoginStarted},
        {Service::kLogoutFailed, &SWProfile::onLogoutFailed},
        {Service::kLogoutFinished, &SWProfile::onLogoutFinished},
        {Service::kLogoutStarted, &SWProfile::onLogoutStarted},
        {Service::kGetContactsFailed, &SWProfile::onGetContactsFailed},
        {Service::kGetContactsFinished, &SWProfile::onGetContactsFinished},
        {Service::kGetContactsStarted, &SWProfile::onGetContactsStarted},
        {Service::kGetFeedFailed, &SWProfile::onGetFeedFailed},
        {Service::kGetFeedFinished, &SWProfile::onGetFeedFinished},
        {Service::kGetFeedStarted, &SWProfile::onGetFeedStarted},
        {Service::kSocialActionFailed, &SWProfile::onSocialActionFailedEvent},
        {Service::kSocialActionFinished, &SWProfile::onSocialActionFinishedEvent},
        {Service::kSocialActionStarted, &SWProfile::onSocialActionStartedEvent},
        {Service::kLoginCancelled, &SWProfile::onLoginCancelledEvent},
        {Service::kUserProfileUpdated, &SWProfile::onUserProfileUpdatedEvent},
    };
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    for (const auto& [name, handler] : handlers) {
        // Copied to a plain variable because C++17 does not let a lambda capture a structured
        // binding.
        Handler h = handler;
        listeners.push_back(dispatcher->addCustomEventListener(
            name, [this, h](engine::EventCustom* e) { (this->*h)(e); }));
    }
}

// The listeners' lambdas hold a bare this, so they must be off the dispatcher before the object is
// gone. The vector's references last until this body has finished, which keeps each pointer valid
// while it is handed over.
SWProfile::~SWProfile() {
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    for (engine::EventListenerCustom* listener : listeners)
        dispatcher->removeEventListener(listener);
}

// Google's entry still reaches the service in this form, with an empty clientId.
void SWProfile::init(std::string consumerKey, std::string consumerSecret) {
    init(std::move(consumerKey), std::move(consumerSecret), std::string());
}

// Settings travel as one map per network, keyed by the provider's name as the service spells it;
// Facebook gets no entry. The constructor has already subscribed by the time this runs, so the
// initialized event finds its listener.
void SWProfile::init(std::string consumerKey, std::string consumerSecret, std::string clientId) {
    engine::ValueMap twitter;
    twitter["consumerKey"] = std::move(consumerKey);
    twitter["consumerSecret"] = std::move(consumerSecret);
    engine::ValueMap google;
    google["clientId"] = std::move(clientId);
    engine::ValueMap params;
    params[Service::providerName(Provider::Twitter)] = std::move(twitter);
    params[Service::providerName(Provider::Google)] = std::move(google);
    Service::shared().initialize(params);
}

// Can run twice for one press: first while logged out, to store itself and start the login, then
// from onLoginFinished to send. Pressing with text A and again with text B before the login ends
// overwrites the slot, so only B goes out.
void SWProfile::postFacebook(std::string message, std::string link, std::string picture) {
    Service& service = Service::shared();
    if (service.isLoggedIn(Provider::Facebook)) {
        // The link comes right after the provider and the message last, whereas updateStory in the
        // other two posts takes the message first and the link later.
        service.openDialog(Provider::Facebook, link, "", "", "", picture, message);
        // On a direct press this also discards an older post that was still waiting, so it cannot
        // go out after the newer one.
        facebookPostPending = false;
        pendingFacebookPost = nullptr;
        return;
    }
    // Flag and callable are set before login(), so that a login finishing at once already finds
    // the post. The lambda owns copies of the texts, since the parameters are gone when it runs.
    facebookPostPending = true;
    pendingFacebookPost = [this, message, link, picture] { postFacebook(message, link, picture); };
    service.login(Provider::Facebook);
}

// Follows the same two passes as postFacebook. The outcome handlers read showResult from the
// member rather than from the event, so the latest call decides whether a box appears.
void SWProfile::postTwitter(std::string message, std::string link, bool showResult) {
    Service& service = Service::shared();
    if (service.isLoggedIn(Provider::Twitter)) {
        service.updateStory(Provider::Twitter, message, "", "", "", link, "");
        twitterPostPending = false;
        showTwitterResult = showResult;
        pendingTwitterPost = nullptr;
        return;
    }
    twitterPostPending = true;
    showTwitterResult = showResult;
    pendingTwitterPost = [this, message, link, showResult] {
        postTwitter(message, link, showResult);
    };
    service.login(Provider::Twitter);
}

// Same two passes again, with a slot of its own; the outcome is only logged.
void SWProfile::postGoogleP(std::string message, std::string link) {
    Service& service = Service::shared();
    if (service.isLoggedIn(Provider::Google)) {
        service.updateStory(Provider::Google, message, "", "", "", link, "");
        googlePostPending = false;
        pendingGooglePost = nullptr;
        return;
    }
    googlePostPending = true;
    pendingGooglePost = [this, message, link] { postGoogleP(message, link); };
    service.login(Provider::Google);
}

void SWProfile::openAppRatingPage() {
    Service::shared().openAppRatingPage();
}

void SWProfile::onProfileInitialized(engine::EventCustom*) {
    engine::log("%s Profile has initialized", kTag);
}

void SWProfile::onUserRatingEvent(engine::EventCustom*) {
    engine::log("%s Market rating page has opened", kTag);
}

// Each c_str() is used only within its log statement, here and in the handlers below, so no
// pointer into the event's texts is kept.
void SWProfile::onLoginFailed(engine::EventCustom* event) {
    EventFields f(event);
    engine::log("%s Login to %s has failed: %s (%s)", kTag, f.text("provider").c_str(),
                f.text("message").c_str(), f.text("payload").c_str());
}

void SWProfile::onLoginFinished(engine::EventCustom* event) {
    EventFields f(event);
    engine::log("%s %s (%s)", kTag, "onLoginFinished", f.text("payload").c_str());
    Provider provider;
    // The network is read from the nested profile, not from the top-level provider field the other
    // handlers log. The local provider has no value until providerFromName succeeds, so both
    // failures must return before the switch.
    if (!f.hasNested("profile", "provider") ||
        !Service::providerFromName(f.nestedText("profile", "provider"), provider)) {
        engine::log("%s onLoginFinished without a known user profile provider; no post released",
                    kTag);
        return;
    }
    // Only the network that logged in is released: a Facebook login leaves a waiting Twitter post
    // in place. A login with nothing waiting sends nothing.
    switch (provider) {
        case Provider::Facebook:
            release(facebookPostPending, pendingFacebookPost);
            break;
        case Provider::Twitter:
            release(twitterPostPending, pendingTwitterPost);
            break;
        case Provider::Google:
            release(googlePostPending, pendingGooglePost);
            break;
    }
}

void SWProfile::onLoginStarted(engine::EventCustom* event) {
    EventFields f(event);
    engine::log("%s Login to %s has started (%s)", kTag, f.text("provider").c_str(),
                f.text("payload").c_str());
}

void SWProfile::onLogoutFailed(engine::EventCustom* event) {
    EventFields f(event);
    engine::log("%s Logout from %s has FAILED: %s", kTag, f.text("provider").c_str(),
                f.text("message").c_str());
}

void SWProfile::onLogoutFinished(engine::EventCustom* event) {
    EventFields f(event);
    engine::log("%s Logout from %s has finished", kTag, f.text("provider").c_str());
}

void SWProfile::onLogoutStarted(engine::EventCustom* event) {
    EventFields f(event);
    engine::log("%s Logout from %s has started", kTag, f.text("provider").c_str());
}

void SWProfile::onGetContactsFailed(engine::EventCustom* event) {
    EventFields f(event);
    engine::log("%s Get contacts from %s has FAILED: %s (%s)", kTag, f.text("provider").c_str(),
                f.text("message").c_str(), f.text("payload").c_str());
}

void SWProfile::onGetContactsFinished(engine::EventCustom* event) {
    EventFields f(event);
    engine::log("%s Get contacts from %s has finished (%s)", kTag, f.text("provider").c_str(),
                f.text("payload").c_str());
}

void SWProfile::onGetContactsStarted(engine::EventCustom* event) {
    EventFields f(event);
    engine::log("%s Get contacts from %s has started (%s)", kTag, f.text("provider").c_str(),
                f.text("payload").c_str());
}

void SWProfile::onGetFeedFailed(engine::EventCustom* event) {
    EventFields f(event);
    engine::log("%s Get feed from %s has FAILED: %s (%s)", kTag, f.text("provider").c_str(),
                f.text("message").c_str(), f.text("payload").c_str());
}

void SWProfile::onGetFeedFinished(engine::EventCustom* event) {
    EventFields f(event);
    engine::log("%s Get feed from %s has finished (%s)", kTag, f.text("provider").c_str(),
                f.text("payload").c_str());
}

void SWProfile::onGetFeedStarted(engine::EventCustom* event) {
    EventFields f(event);
    engine::log("%s Get feed from %s has started (%s)", kTag, f.text("provider").c_str(),
                f.text("payload").c_str());
}

void SWProfile::onSocialActionFailedEvent(engine::EventCustom* event) {
    EventFields f(event);
    engine::log("%s Social action %s on %s has FAILED: %s (%s)", kTag, f.text("action").c_str(),
                f.text("provider").c_str(), f.text("message").c_str(), f.text("payload").c_str());
    // The service's own failure message goes to the log only; the player sees a fixed text.
    if (showTwitterResult && isTwitterStory(f)) {
        engine::messageBox("Posting sharing message has failed.", "Error!");
    }
}

void SWProfile::onSocialActionFinishedEvent(engine::EventCustom* event) {
    EventFields f(event);
    engine::log("%s Social action %s on %s has finished (%s)", kTag, f.text("action").c_str(),
                f.text("provider").c_str(), f.text("payload").c_str());
    // A finished Facebook or Google action is only logged, even if the flag is still set from an
    // earlier Twitter post.
    if (showTwitterResult && isTwitterStory(f)) {
        engine::messageBox("Sharing message has been posted.", "Success!");
    }
}

void SWProfile::onSocialActionStartedEvent(engine::EventCustom* event) {
    EventFields f(event);
    engine::log("%s Social action %s on %s has started (%s)", kTag, f.text("action").c_str(),
                f.text("provider").c_str(), f.text("payload").c_str());
}

void SWProfile::onLoginCancelledEvent(engine::EventCustom* event) {
    EventFields f(event);
    engine::log("%s Login to %s has cancelled (%s)", kTag, f.text("provider").c_str(),
                f.text("payload").c_str());
}

void SWProfile::onUserProfileUpdatedEvent(engine::EventCustom*) {
    engine::log("%s %s", kTag, "onUserProfileUpdatedEvent");
}

}  // namespace sk
