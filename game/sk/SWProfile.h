#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"

namespace engine {
class EventCustom;
class EventListenerCustom;
}  // namespace engine

namespace sk {

// One-call sharing to Facebook, Twitter and Google+ through the social profile service.
// A post made while logged out to that network logs in first and goes out when that login
// finishes, with the texts of the latest press. Every event of the service writes one
// "SWProfile:" log line; a Twitter story post made with showResult tells the player its
// outcome in a message box. Main thread only.
class SWProfile {
public:
    static SWProfile* shared();
    static void releaseShared();

    virtual ~SWProfile();

    // The Twitter consumer key and secret stay inside the profile service; never logged.
    void init(std::string consumerKey, std::string consumerSecret);
    void init(std::string consumerKey, std::string consumerSecret, std::string clientId);

    void postFacebook(std::string message, std::string link, std::string picture);
    void postTwitter(std::string message, std::string link, bool showResult);
    void postGoogleP(std::string message, std::string link);
    void openAppRatingPage();

    // The service's events, in slot order. An event without an element a handler reads is
    // logged with what it has.
    virtual void onProfileInitialized(engine::EventCustom* event);
    virtual void onUserRatingEvent(engine::EventCustom* event);
    virtual void onLoginFailed(engine::EventCustom* event);
    virtual void onLoginFinished(engine::EventCustom* event);
    virtual void onLoginStarted(engine::EventCustom* event);
    virtual void onLogoutFailed(engine::EventCustom* event);
    virtual void onLogoutFinished(engine::EventCustom* event);
    virtual void onLogoutStarted(engine::EventCustom* event);
    virtual void onGetContactsFailed(engine::EventCustom* event);
    virtual void onGetContactsFinished(engine::EventCustom* event);
    virtual void onGetContactsStarted(engine::EventCustom* event);
    virtual void onGetFeedFailed(engine::EventCustom* event);
    virtual void onGetFeedFinished(engine::EventCustom* event);
    virtual void onGetFeedStarted(engine::EventCustom* event);
    virtual void onSocialActionFailedEvent(engine::EventCustom* event);
    virtual void onSocialActionFinishedEvent(engine::EventCustom* event);
    virtual void onSocialActionStartedEvent(engine::EventCustom* event);
    virtual void onLoginCancelledEvent(engine::EventCustom* event);
    virtual void onUserProfileUpdatedEvent(engine::EventCustom* event);

protected:
    SWProfile();

private:
    bool facebookPostPending = false;
    std::function<void()> pendingFacebookPost;
    bool twitterPostPending = false;
    bool showTwitterResult = false;
    std::function<void()> pendingTwitterPost;
    bool googlePostPending = false;
    std::function<void()> pendingGooglePost;

    // Retained: an engine reset may drop the listeners before this object goes.
    std::vector<engine::RefPtr<engine::EventListenerCustom>> listeners;
};

}  // namespace sk
