#pragma once

#include <functional>
#include <set>
#include <string>

#include "engine/base/Value.h"

namespace sk {

// Our social profile service for Facebook, Twitter and Google+. What it does is announced as
// engine custom events on a later frame (never inside the call that asked for it).
//
// On the desktop there is no app account: the network's web share page, opened in the browser,
// is where the player signs in and posts. So a login finishes at once, and a story post (or
// the Facebook story dialog) opens the share page with the message and the link. The action
// is reported finished when the page was handed to a browser and failed when no browser could
// be started; nothing is reported posted that was not handed on.
//
// Provider parameters (the Twitter consumer key and secret, the Google client id) are kept in
// memory only and never logged. Main thread only.
class ProfileService {
public:
    enum class Provider { Facebook, Twitter, Google };

    // The services' names of the providers and of the story-post action.
    static const char* providerName(Provider provider);
    static bool providerFromName(const std::string& name, Provider& out);
    static constexpr const char* kActionUpdateStory = "UPDATE_STORY";

    // Event names. Payload keys: "provider", "action", "message", "payload" (texts), and for
    // a finished login "profile": {"provider": ..., "profileId": ...}.
    static constexpr const char* kProfileInitialized = "sk.profile.initialized";
    static constexpr const char* kUserRating = "sk.profile.userRating";
    static constexpr const char* kLoginFailed = "sk.profile.loginFailed";
    static constexpr const char* kLoginFinished = "sk.profile.loginFinished";
    static constexpr const char* kLoginStarted = "sk.profile.loginStarted";
    static constexpr const char* kLogoutFailed = "sk.profile.logoutFailed";
    static constexpr const char* kLogoutFinished = "sk.profile.logoutFinished";
    static constexpr const char* kLogoutStarted = "sk.profile.logoutStarted";
    static constexpr const char* kGetContactsFailed = "sk.profile.getContactsFailed";
    static constexpr const char* kGetContactsFinished = "sk.profile.getContactsFinished";
    static constexpr const char* kGetContactsStarted = "sk.profile.getContactsStarted";
    static constexpr const char* kGetFeedFailed = "sk.profile.getFeedFailed";
    static constexpr const char* kGetFeedFinished = "sk.profile.getFeedFinished";
    static constexpr const char* kGetFeedStarted = "sk.profile.getFeedStarted";
    static constexpr const char* kSocialActionFailed = "sk.profile.socialActionFailed";
    static constexpr const char* kSocialActionFinished = "sk.profile.socialActionFinished";
    static constexpr const char* kSocialActionStarted = "sk.profile.socialActionStarted";
    static constexpr const char* kLoginCancelled = "sk.profile.loginCancelled";
    static constexpr const char* kUserProfileUpdated = "sk.profile.userProfileUpdated";

    static ProfileService& shared();

    // providerParams is keyed by provider name ("twitter": {"consumerKey", "consumerSecret"},
    // "google": {"clientId"}).
    void initialize(const engine::ValueMap& providerParams);
    bool isInitialized() const { return _initialized; }
    const engine::ValueMap& providerParams() const { return _params; }

    bool isLoggedIn(Provider provider) const;
    void login(Provider provider, const std::string& payload = std::string());
    void logout(Provider provider);

    // A story post: message and link reach the share page; the other texts and the picture
    // have no place on a web share page and are only carried for the service's record.
    void updateStory(Provider provider, const std::string& message, const std::string& name,
                     const std::string& caption, const std::string& description,
                     const std::string& link, const std::string& picture,
                     const std::string& payload = std::string());
    // The story dialog (Facebook): the player edits the post in the share page. payload is
    // shown as the suggested text.
    void openDialog(Provider provider, const std::string& link, const std::string& name,
                    const std::string& caption, const std::string& description,
                    const std::string& picture, const std::string& payload);

    // Opens the app's page in the store, when one is known.
    void setAppPageUrl(const std::string& url) { _appPageUrl = url; }
    void openAppRatingPage();

    // The network's public share page for a message and a link.
    static std::string shareUrl(Provider provider, const std::string& message,
                                const std::string& link);
    // Percent-encodes every byte outside the unreserved characters (RFC 3986).
    static std::string urlEncode(const std::string& text);

    // While held, a login that starts stays open until finishLogin ends it: finished when ok,
    // failed otherwise (tests, and tools that sign in by hand). Releasing finishes nothing.
    void setLoginsHeld(bool held) { _loginsHeld = held; }
    void finishLogin(Provider provider, bool ok, const std::string& payload = std::string());

    // Who opens web pages; engine::openURL unless replaced (tests). Returns whether the page
    // was handed to a browser.
    using UrlOpener = std::function<bool(const std::string& url)>;
    void setUrlOpener(UrlOpener opener);

    // Logged out everywhere, parameters and opener forgotten (tests).
    void reset();

private:
    ProfileService() = default;
    void post(Provider provider, const std::string& message, const std::string& link,
              const std::string& payload);
    bool open(const std::string& url) const;
    void completeLogin(Provider provider, bool ok, const std::string& payload);

    bool _initialized = false;
    engine::ValueMap _params;
    std::set<Provider> _loggedIn;
    bool _loginsHeld = false;
    std::string _appPageUrl;
    UrlOpener _opener;
};

}  // namespace sk
