/*
 * Each request is queued to run on a later frame, where its outcome is announced as custom events.
 * A provider's login state lives in one set: completeLogin adds to it, logout removes from it, and
 * post consults it before opening a page. Both kinds of story request end in post, which builds
 * the share address and hands it to the opener. Queued work reads the login state, the hold switch
 * and the opener when it runs, not when it was asked for.
 */
#include "sk/services/ProfileService.h"

#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Director.h"

namespace sk {

namespace {

// Runs fn on a later frame: the service never answers inside the call that asked.
void later(std::function<void()> fn) {
    engine::Director::getInstance()->performFunctionInMainThread(std::move(fn));
}

void announce(const char* eventName, engine::ValueMap payload = {}) {
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
        eventName, engine::Value(std::move(payload)));
}

// Started, finished and failed events of one post share this base, so a listener can match them by
// provider and payload; a failure adds "message".
engine::ValueMap actionPayload(ProfileService::Provider provider, const std::string& payload) {
    engine::ValueMap map;
    map["provider"] = ProfileService::providerName(provider);
    map["action"] = ProfileService::kActionUpdateStory;
    map["payload"] = payload;
    return map;
}

}  // namespace

const char* ProfileService::providerName(Provider provider) {
    switch (provider) {
        case Provider::Facebook:
            return "facebook";
        case Provider::Twitter:
            return "twitter";
        case Provider::Google:
            return "google";
    }
    // Reached only with a value outside the enum; every listed provider returns above.
    return "";
}

// Compares against providerName, so the two directions cannot disagree. The match is exact and
// case-sensitive: "twitter" is found, "Twitter" is not. On false, out keeps its old value. A new
// provider has to join this list as well as the switch.
bool ProfileService::providerFromName(const std::string& name, Provider& out) {
    for (Provider p : {Provider::Facebook, Provider::Twitter, Provider::Google}) {
        if (name == providerName(p)) {
            out = p;
            return true;
        }
    }
    return false;
}

ProfileService& ProfileService::shared() {
    static ProfileService instance;
    return instance;
}

// The parameters are replaced whole and the flag is set at once; only the event waits.
// isInitialized() is therefore already true before listeners hear of it.
void ProfileService::initialize(const engine::ValueMap& providerParams) {
    _params = providerParams;
    _initialized = true;
    later([] { announce(kProfileInitialized); });
}

void ProfileService::reset() {
    _initialized = false;
    _params.clear();
    _loggedIn.clear();
    // Without this, a hold left on would keep the next login open until finishLogin.
    _loginsHeld = false;
    _appPageUrl.clear();
    _opener = nullptr;
}

bool ProfileService::isLoggedIn(Provider provider) const {
    return _loggedIn.count(provider) > 0;
}

// The payload is copied into the queued function, because the caller's string may be gone by the
// time it runs.
void ProfileService::login(Provider provider, const std::string& payload) {
    later([this, provider, payload] {
        engine::ValueMap started;
        started["provider"] = providerName(provider);
        started["payload"] = payload;
        announce(kLoginStarted, std::move(started));
        // The hold is looked at after the started event, so a listener of that event can still
        // turn it on for this very login.
        if (!_loginsHeld) completeLogin(provider, true, payload);
    });
}

void ProfileService::finishLogin(Provider provider, bool ok, const std::string& payload) {
    later([this, provider, ok, payload] { completeLogin(provider, ok, payload); });
}

// Shared end of login and finishLogin, called from inside their queued functions, so it announces
// directly. A failure leaves the set alone: a provider that was already logged in stays so.
void ProfileService::completeLogin(Provider provider, bool ok, const std::string& payload) {
    if (!ok) {
        engine::ValueMap failed;
        failed["provider"] = providerName(provider);
        failed["message"] = "the login was not completed";
        failed["payload"] = payload;
        announce(kLoginFailed, std::move(failed));
        return;
    }
    // Inserted before the finished event, so a listener that asks isLoggedIn or posts in response
    // already sees the login. Repeating a login leaves the set as it is but is announced again.
    _loggedIn.insert(provider);
    engine::ValueMap profile;
    profile["provider"] = providerName(provider);
    // Made from the provider name alone, for example "local-twitter", so it is the same for every
    // login to that provider.
    profile["profileId"] = std::string("local-") + providerName(provider);
    engine::ValueMap finished;
    finished["profile"] = std::move(profile);
    finished["payload"] = payload;
    announce(kLoginFinished, std::move(finished));
}

// Both events are sent even when the provider was not logged in, since erasing an absent entry
// does nothing. During the started event the provider still counts as logged in; by the finished
// one it no longer does.
void ProfileService::logout(Provider provider) {
    later([this, provider] {
        engine::ValueMap map;
        map["provider"] = providerName(provider);
        // Passed as a copy, because the same map is moved into the finished event below.
        announce(kLogoutStarted, map);
        _loggedIn.erase(provider);
        announce(kLogoutFinished, std::move(map));
    });
}

void ProfileService::updateStory(Provider provider, const std::string& message,
                                 const std::string& /*name*/, const std::string& /*caption*/,
                                 const std::string& /*description*/, const std::string& link,
                                 const std::string& /*picture*/, const std::string& payload) {
    post(provider, message, link, payload);
}

void ProfileService::openDialog(Provider provider, const std::string& link,
                                const std::string& /*name*/, const std::string& /*caption*/,
                                const std::string& /*description*/, const std::string& /*picture*/,
                                const std::string& payload) {
    // The payload goes in twice: once as the suggested message and once to come back in the
    // events.
    post(provider, payload, link, payload);
}

// Announces the start, then exactly one of finished or failed. The login is checked first, so no
// page opens for a provider that is logged out.
void ProfileService::post(Provider provider, const std::string& message, const std::string& link,
                          const std::string& payload) {
    later([this, provider, message, link, payload] {
        announce(kSocialActionStarted, actionPayload(provider, payload));
        const char* failure = nullptr;
        if (!isLoggedIn(provider)) {
            failure = "not logged in";
        } else if (!open(shareUrl(provider, message, link))) {
            failure = "no web browser could be started for the share page";
        }
        // Built anew because the first payload was given away with the started event.
        engine::ValueMap result = actionPayload(provider, payload);
        if (failure) {
            result["message"] = failure;
            announce(kSocialActionFailed, std::move(result));
        } else {
            announce(kSocialActionFinished, std::move(result));
        }
    });
}

void ProfileService::openAppRatingPage() {
    // Checked before queueing, so without an address nothing is scheduled and no event is sent.
    if (_appPageUrl.empty()) {
        engine::log("Profile service: no store page is known, the rating page stays closed");
        return;
    }
    later([this] {
        // The rating event means that the page was handed over, not that the player rated
        // anything.
        if (open(_appPageUrl)) announce(kUserRating);
    });
}

// Works byte by byte, so a multi-byte UTF-8 character becomes several escapes: a space (0x20)
// gives "%20", and "é" (0xC3 0xA9) gives "%C3%A9".
std::string ProfileService::urlEncode(const std::string& text) {
    static const char* const hex = "0123456789ABCDEF";
    std::string out;
    // Worst case: every byte turns into three characters.
    out.reserve(text.size() * 3);
    // The bytes must be unsigned: with a signed char, one above 0x7F would be negative and c >> 4
    // would index before the hex table.
    for (unsigned char c : text) {
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                                (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.' ||
                                c == '~';
        if (unreserved) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 0x0F];
        }
    }
    return out;
}

// Both texts are encoded before joining, so an "&" or "#" inside them cannot end a parameter
// early.
std::string ProfileService::shareUrl(Provider provider, const std::string& message,
                                     const std::string& link) {
    switch (provider) {
        case Provider::Facebook: {
            std::string url = "https://www.facebook.com/sharer/sharer.php?u=" + urlEncode(link);
            // The quote is optional and left out when empty, while the link parameter is always
            // written.
            if (!message.empty()) url += "&quote=" + urlEncode(message);
            return url;
        }
        case Provider::Twitter:
            return "https://twitter.com/intent/tweet?text=" + urlEncode(message) +
                   "&url=" + urlEncode(link);
        case Provider::Google:
            // This page takes only the link; the message is dropped.
            return "https://plus.google.com/share?url=" + urlEncode(link);
    }
    return std::string();
}

void ProfileService::setUrlOpener(UrlOpener opener) {
    _opener = std::move(opener);
}

bool ProfileService::open(const std::string& url) const {
    return _opener ? _opener(url) : engine::openURL(url);
}

}  // namespace sk
