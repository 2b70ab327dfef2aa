#pragma once

#include <string>

// The keys, secrets and identifiers of the hosted services and ad networks. They are settings,
// never part of the code: the committed file config/startup.json holds placeholders of the
// right form, and a machine or build that has real values puts them in an override file that
// is never committed (see load()).
//
// Values are secrets: nothing here ever logs or shows one; log lines name the key only.
class StartupConfig {
public:
    struct AdMob {
        std::string unitId1;  // "ca-app-pub-", 16 digits, "/", 10 digits
        std::string unitId2;
        bool flag1 = false;
        bool flag2 = true;
    };
    struct Chartboost {
        std::string appId;         // 24 lowercase hexadecimal digits
        std::string appSignature;  // 40 lowercase hexadecimal digits
    };
    struct AppLovin {
        std::string sdkKey;  // 86 letters and digits
    };
    struct AdColony {
        std::string appId;   // 3 letters and 18 lowercase hexadecimal digits
        std::string zoneId;  // 2 letters and 18 lowercase hexadecimal digits
    };

    static constexpr const char* kFileName = "config/startup.json";
    static constexpr const char* kLocalFileName = "startup.local.json";
    static constexpr const char* kEnvVariable = "GRAVEL_HAVOC_CONFIG";

    // Layers, each overriding the one before it key by key: the committed config/startup.json
    // (through the search paths, else assets/config/startup.json), then startup.local.json in
    // the writable folder, then the file named by $GRAVEL_HAVOC_CONFIG. A layer that is
    // missing is skipped; a malformed value keeps what the layers before it gave.
    static StartupConfig load();

    // Applies one layer. base says whether a key missing from it is worth a log line (only
    // the committed file must name every key). Returns false when the text is not a JSON
    // object.
    bool apply(const std::string& json, const std::string& source, bool base);

    std::string CORE_CUSTOM_SECRET;      // 19 letters
    std::string CLOUD_GAME_KEY;          // lowercase canonical UUID
    std::string CLOUD_ENV_KEY;           // lowercase canonical UUID
    std::string SOCIAL_CONSUMER_KEY;     // 25 letters and digits
    std::string SOCIAL_CONSUMER_SECRET;  // 50 letters and digits
    std::string SHARE_IMAGE_URL;         // https address
    std::string STORE_PAGE_URL;          // https address
    AdMob ADMOB_PARAMS;
    Chartboost CHARTBOOST_PARAMS;
    AppLovin APPLOVIN_PARAMS;
    AdColony ADCOLONY_PARAMS;

    // The forms the values are checked for.
    static bool isLetters(const std::string& s, std::size_t length);
    static bool isLettersAndDigits(const std::string& s, std::size_t length);
    static bool isLowerHex(const std::string& s, std::size_t length);
    static bool isUuid(const std::string& s);
    static bool isSecureUrl(const std::string& s);
    static bool isAdMobUnit(const std::string& s);
    static bool isPrefixedHex(const std::string& s, std::size_t prefixLetters,
                              std::size_t hexDigits);
};
