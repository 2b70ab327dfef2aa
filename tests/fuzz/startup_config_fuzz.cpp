// The start-up configuration's layers. The bytes are cut at NUL bytes into layers applied one
// over another, the first as the committed file: whatever they hold, every setting is either
// still empty or of its right form, and no log line ever shows a value.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/StartupConfig.h"
#include "engine/base/Log.h"

namespace {

// Log lines of the current input only; each run clears them first.
std::vector<std::string> g_lines;

// An unset value passes. One that is set must match its form and must not occur anywhere inside a
// collected log line.
void checkText(const std::string& value, bool (*valid)(const std::string&)) {
    if (value.empty()) return;
    if (!valid(value)) __builtin_trap();
    for (const std::string& line : g_lines) {
        if (line.find(value) != std::string::npos) __builtin_trap();
    }
}

// checkText takes a plain function of one string. These templates fix the lengths at compile time,
// so that letters<19>, for example, has that signature.
template <std::size_t N>
bool letters(const std::string& s) {
    return StartupConfig::isLetters(s, N);
}
template <std::size_t N>
bool lettersAndDigits(const std::string& s) {
    return StartupConfig::isLettersAndDigits(s, N);
}
template <std::size_t N>
bool lowerHex(const std::string& s) {
    return StartupConfig::isLowerHex(s, N);
}
template <std::size_t P, std::size_t N>
bool prefixedHex(const std::string& s) {
    return StartupConfig::isPrefixedHex(s, P, N);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::setLogSink([](const std::string& line) { g_lines.push_back(line); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    g_lines.clear();
    StartupConfig config;
    size_t start = 0;
    // For the bytes a, NUL, b, layer 0 gets "a" and start moves to 2; layer 1 gets "b" and start
    // moves to 4, past the size of 3, which ends the loop. Empty input still applies one empty
    // layer, a closing NUL adds an empty one, and bytes after a third NUL are not used.
    for (int layer = 0; layer < 3 && start <= bytes.size(); ++layer) {
        size_t end = bytes.find('\0', start);
        if (end == std::string::npos) end = bytes.size();
        config.apply(bytes.substr(start, end - start), "layer " + std::to_string(layer),
                     layer == 0);
        start = end + 1;
    }
    // The settings are checked once all layers are in, against the log lines of every layer.
    checkText(config.CORE_CUSTOM_SECRET, letters<19>);
    checkText(config.CLOUD_GAME_KEY, StartupConfig::isUuid);
    checkText(config.CLOUD_ENV_KEY, StartupConfig::isUuid);
    checkText(config.SOCIAL_CONSUMER_KEY, lettersAndDigits<25>);
    checkText(config.SOCIAL_CONSUMER_SECRET, lettersAndDigits<50>);
    checkText(config.SHARE_IMAGE_URL, StartupConfig::isSecureUrl);
    checkText(config.STORE_PAGE_URL, StartupConfig::isSecureUrl);
    checkText(config.ADMOB_PARAMS.unitId1, StartupConfig::isAdMobUnit);
    checkText(config.ADMOB_PARAMS.unitId2, StartupConfig::isAdMobUnit);
    checkText(config.CHARTBOOST_PARAMS.appId, lowerHex<24>);
    checkText(config.CHARTBOOST_PARAMS.appSignature, lowerHex<40>);
    checkText(config.APPLOVIN_PARAMS.sdkKey, lettersAndDigits<86>);
    checkText(config.ADCOLONY_PARAMS.appId, prefixedHex<3, 18>);
    checkText(config.ADCOLONY_PARAMS.zoneId, prefixedHex<2, 18>);
    return 0;
}
