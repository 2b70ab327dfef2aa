/*
 * Builds the start-up settings by laying up to three JSON files over one StartupConfig. load()
 * finds the files and gives each one's text to apply(), which parses it and passes the known keys
 * to readText or readFlag. These write a field only when the value has the right form, so the
 * order of the apply() calls decides which file wins. Unknown keys are ignored without a log line,
 * and a field that no file supplies keeps its member default.
 */
#include "app/StartupConfig.h"

#include <cstdlib>
#include <functional>

#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"

namespace {

using engine::Value;
using engine::ValueMap;

bool isAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool isAsciiDigit(char c) {
    return c >= '0' && c <= '9';
}
bool isLowerHexDigit(char c) {
    return isAsciiDigit(c) || (c >= 'a' && c <= 'f');
}

bool allOf(const std::string& s, std::size_t from, std::size_t count, bool (*pred)(char)) {
    // Refuses a range that runs past the end, so the loop never reads outside the string.
    if (from + count > s.size()) return false;
    for (std::size_t i = from; i < from + count; ++i) {
        if (!pred(s[i])) return false;
    }
    return true;
}

bool isAsciiLetterOrDigit(char c) {
    return isAsciiLetter(c) || isAsciiDigit(c);
}

// Reads one text setting of a layer into target when it has the right form.
void readText(const ValueMap& map, const std::string& key, const std::string& source, bool base,
              const std::function<bool(const std::string&)>& valid, std::string& target) {
    // Looks up the part after the last dot, while log lines show the full name:
    // "ADMOB_PARAMS.unitId1" is found as "unitId1". Without a dot rfind gives npos, and adding 1
    // wraps to 0, so the whole key is used.
    auto it = map.find(key.substr(key.rfind('.') + 1));
    if (it == map.end()) {
        if (base) engine::log("startup config: %s is missing from %s", key.c_str(), source.c_str());
        return;
    }
    // The type is tested first, so asString() is only reached for a string. The empty string fails
    // all the checks apply() passes in, so an override file can replace a value but not blank it.
    if (it->second.getType() != Value::Type::STRING || !valid(it->second.asString())) {
        engine::log("startup config: %s in %s has the wrong form; keeping the previous value",
                    key.c_str(), source.c_str());
        return;
    }
    target = it->second.asString();
}

void readFlag(const ValueMap& map, const std::string& key, const std::string& source, bool base,
              bool& target) {
    auto it = map.find(key.substr(key.rfind('.') + 1));
    if (it == map.end()) {
        if (base) engine::log("startup config: %s is missing from %s", key.c_str(), source.c_str());
        return;
    }
    // Only a JSON true or false is accepted; a number or the text "true" keeps the previous value.
    if (it->second.getType() != Value::Type::BOOLEAN) {
        engine::log("startup config: %s in %s has the wrong form; keeping the previous value",
                    key.c_str(), source.c_str());
        return;
    }
    target = it->second.asBool();
}

// The object of one network's record, or null (with a log line when it is there but wrong).
const ValueMap* record(const ValueMap& map, const char* key, const std::string& source, bool base) {
    auto it = map.find(key);
    if (it == map.end()) {
        if (base) engine::log("startup config: %s is missing from %s", key, source.c_str());
        return nullptr;
    }
    if (it->second.getType() != Value::Type::MAP) {
        engine::log("startup config: %s in %s has the wrong form; keeping the previous value", key,
                    source.c_str());
        return nullptr;
    }
    // Points into the parsed tree, so it may be used only while the caller's root value is alive.
    return &it->second.asValueMap();
}

}  // namespace

bool StartupConfig::isLetters(const std::string& s, std::size_t length) {
    return s.size() == length && allOf(s, 0, length, isAsciiLetter);
}

bool StartupConfig::isLettersAndDigits(const std::string& s, std::size_t length) {
    return s.size() == length && allOf(s, 0, length, isAsciiLetterOrDigit);
}

bool StartupConfig::isLowerHex(const std::string& s, std::size_t length) {
    return s.size() == length && allOf(s, 0, length, isLowerHexDigit);
}

bool StartupConfig::isUuid(const std::string& s) {
    if (s.size() != 36) return false;
    std::size_t at = 0;
    // Walks the groups and expects a hyphen before each one except the first. The groups start at
    // 0, 9, 14, 19 and 24, which puts the hyphens at 8, 13, 18 and 23, and the last group ends at
    // 36.
    for (std::size_t group : {8u, 4u, 4u, 4u, 12u}) {
        if (at > 0) {
            if (s[at] != '-') return false;
            ++at;
        }
        if (!allOf(s, at, group, isLowerHexDigit)) return false;
        at += group;
    }
    return at == s.size();
}

bool StartupConfig::isSecureUrl(const std::string& s) {
    static const std::string kScheme = "https://";
    if (s.size() <= kScheme.size() || s.compare(0, kScheme.size(), kScheme) != 0) return false;
    for (char c : s) {
        // Refuses spaces, control characters and non-ASCII bytes. A byte above 127 fails whether
        // char is signed or not: it is either negative, so below the space, or greater than '~'.
        if (c <= ' ' || c > '~') return false;
    }
    return true;
}

bool StartupConfig::isAdMobUnit(const std::string& s) {
    static const std::string kPrefix = "ca-app-pub-";
    // The length is 11 for the prefix, 16 digits, the slash at index 27 and 10 digits from index
    // 28, 38 in all. Testing it first keeps the fixed indexes inside the string.
    return s.size() == 38 && s.compare(0, kPrefix.size(), kPrefix) == 0 &&
           allOf(s, 11, 16, isAsciiDigit) && s[27] == '/' && allOf(s, 28, 10, isAsciiDigit);
}

bool StartupConfig::isPrefixedHex(const std::string& s, std::size_t prefixLetters,
                                  std::size_t hexDigits) {
    return s.size() == prefixLetters + hexDigits && allOf(s, 0, prefixLetters, isAsciiLetter) &&
           allOf(s, prefixLetters, hexDigits, isLowerHexDigit);
}

// Fields change one by one, so a bad value costs only itself and the result is still true; false
// means that no field was touched.
bool StartupConfig::apply(const std::string& json, const std::string& source, bool base) {
    Value root;
    if (!engine::parseJson(json, root) || root.getType() != Value::Type::MAP) {
        engine::log("startup config: %s is not a JSON object; ignoring it", source.c_str());
        return false;
    }
    const ValueMap& m = root.asValueMap();
    auto letters = [](std::size_t n) {
        // Captures the length by value, because the returned check is used after the outer lambda
        // has ended.
        return [n](const std::string& s) { return isLetters(s, n); };
    };
    auto alnum = [](std::size_t n) {
        return [n](const std::string& s) { return isLettersAndDigits(s, n); };
    };
    auto hex = [](std::size_t n) { return [n](const std::string& s) { return isLowerHex(s, n); }; };
    auto prefixed = [](std::size_t p, std::size_t n) {
        return [p, n](const std::string& s) { return isPrefixedHex(s, p, n); };
    };

    readText(m, "CORE_CUSTOM_SECRET", source, base, letters(19), CORE_CUSTOM_SECRET);
    readText(m, "CLOUD_GAME_KEY", source, base, isUuid, CLOUD_GAME_KEY);
    readText(m, "CLOUD_ENV_KEY", source, base, isUuid, CLOUD_ENV_KEY);
    readText(m, "SOCIAL_CONSUMER_KEY", source, base, alnum(25), SOCIAL_CONSUMER_KEY);
    readText(m, "SOCIAL_CONSUMER_SECRET", source, base, alnum(50), SOCIAL_CONSUMER_SECRET);
    readText(m, "SHARE_IMAGE_URL", source, base, isSecureUrl, SHARE_IMAGE_URL);
    readText(m, "STORE_PAGE_URL", source, base, isSecureUrl, STORE_PAGE_URL);
    // A missing or malformed record skips its fields altogether, so the log gets at most one line
    // for it instead of one per field.
    if (const ValueMap* r = record(m, "ADMOB_PARAMS", source, base)) {
        readText(*r, "ADMOB_PARAMS.unitId1", source, base, isAdMobUnit, ADMOB_PARAMS.unitId1);
        readText(*r, "ADMOB_PARAMS.unitId2", source, base, isAdMobUnit, ADMOB_PARAMS.unitId2);
        readFlag(*r, "ADMOB_PARAMS.flag1", source, base, ADMOB_PARAMS.flag1);
        readFlag(*r, "ADMOB_PARAMS.flag2", source, base, ADMOB_PARAMS.flag2);
    }
    if (const ValueMap* r = record(m, "CHARTBOOST_PARAMS", source, base)) {
        readText(*r, "CHARTBOOST_PARAMS.appId", source, base, hex(24), CHARTBOOST_PARAMS.appId);
        readText(*r, "CHARTBOOST_PARAMS.appSignature", source, base, hex(40),
                 CHARTBOOST_PARAMS.appSignature);
    }
    if (const ValueMap* r = record(m, "APPLOVIN_PARAMS", source, base)) {
        readText(*r, "APPLOVIN_PARAMS.sdkKey", source, base, alnum(86), APPLOVIN_PARAMS.sdkKey);
    }
    if (const ValueMap* r = record(m, "ADCOLONY_PARAMS", source, base)) {
        readText(*r, "ADCOLONY_PARAMS.appId", source, base, prefixed(3, 18), ADCOLONY_PARAMS.appId);
        readText(*r, "ADCOLONY_PARAMS.zoneId", source, base, prefixed(2, 18),
                 ADCOLONY_PARAMS.zoneId);
    }
    return true;
}

StartupConfig StartupConfig::load() {
    StartupConfig config;
    auto* files = engine::FileUtils::getInstance();

    std::string base = files->fullPathForFilename(kFileName);
    // Needed at launch: the application starts the services, and so loads these settings, before
    // it adds "assets" to the search paths.
    if (base.empty()) base = files->fullPathForFilename(std::string("assets/") + kFileName);
    // Even without the base file the override layers below are still applied.
    if (base.empty()) {
        engine::log("startup config: %s not found; the services start without keys", kFileName);
    } else {
        config.apply(files->getStringFromFile(base), kFileName, true);
    }

    const std::string writable = files->getWritablePath();
    // With an empty folder path the file name alone would be looked up, so the layer is skipped.
    if (!writable.empty()) {
        const std::string local = writable + kLocalFileName;
        if (files->isFileExist(local)) config.apply(files->getStringFromFile(local), local, false);
    }

    // A variable that is set but empty counts as unset. Unlike the local file, a file named here
    // but not found is logged, since someone asked for it.
    if (const char* env = std::getenv(kEnvVariable); env && *env) {
        if (files->isFileExist(env)) {
            config.apply(files->getStringFromFile(env), env, false);
        } else {
            engine::log("startup config: the file named by %s does not exist", kEnvVariable);
        }
    }
    return config;
}
