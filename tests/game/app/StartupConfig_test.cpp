/*
 * Checks which strings StartupConfig accepts as well formed, and what its load() returns and logs
 * for given files. The form checks are called directly, from a table. The loading tests share a
 * fixture that builds a temporary folder tree, points the engine's file lookup and the working
 * folder at it, and gathers log lines. A test writes its JSON files first, then calls load(), then
 * compares both the settings and the log, since a rejected value shows up in the log while the
 * setting keeps what it had.
 */
#include "app/StartupConfig.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "tests/support/TestHarness.h"

namespace {

std::string repeat(char c, std::size_t n) {
    return std::string(n, c);
}

TEST(StartupConfigTest, ValueForms) {
    using C = StartupConfig;
    // One row of the table. The check is a plain function pointer, so the lambdas below must stay
    // without captures to convert to it; that is why the lengths are written inside them.
    struct Case {
        const char* what;
        bool (*check)(const std::string&);
        std::string value;
        bool valid;
    };
    const auto letters19 = [](const std::string& s) { return C::isLetters(s, 19); };
    const auto alnum25 = [](const std::string& s) { return C::isLettersAndDigits(s, 25); };
    const auto hex24 = [](const std::string& s) { return C::isLowerHex(s, 24); };
    // Three letters followed by 18 hex digits, 21 characters in all. The rows using it break one
    // part at a time: a digit in the prefix, a G among the digits, one digit too many.
    const auto app18 = [](const std::string& s) { return C::isPrefixedHex(s, 3, 18); };
    // Several bad rows have the right length on purpose, so that a check of the size alone would
    // not pass. The UUID with its first hyphen moved to the end and the one in braces are both 36
    // characters, like the valid one.
    const Case cases[] = {
        {"letters", letters19, "AbcdefghijKlmnopqrs", true},
        {"letters", letters19, "Abcdefghij", false},
        {"letters", letters19, "Abcdefghij1lmnopqrs", false},
        {"letters", letters19, "Abcdefghij lmnopqrs", false},
        {"letters", letters19, "Abcdefghijklmnopq\xc3\xa9", false},  // 19 bytes, not ASCII
        {"alnum", alnum25, "abcDEF1234567890abcdefghi", true},
        {"alnum", alnum25, "abcDEF1234567890abcdefgh", false},
        {"alnum", alnum25, "abcDEF1234567890abcdefgh-", false},
        {"hex", hex24, repeat('a', 24), true},
        {"hex", hex24, repeat('A', 24), false},
        {"hex", hex24, repeat('g', 24), false},
        {"uuid", C::isUuid, "0123abcd-4567-89ef-0123-456789abcdef", true},
        {"uuid", C::isUuid, "0123ABCD-4567-89ef-0123-456789abcdef", false},
        {"uuid", C::isUuid, "0123abcd4567-89ef-0123-456789abcdef-", false},
        {"uuid", C::isUuid, "{123abcd-4567-89ef-0123-456789abcde}", false},
        {"uuid", C::isUuid, "0123abcd-4567-89ef-0123-456789abcdef0", false},
        {"uuid", C::isUuid, "", false},
        {"url", C::isSecureUrl, "https://example.com/a.png", true},
        {"url", C::isSecureUrl, "http://example.com/a.png", false},
        {"url", C::isSecureUrl, "https://", false},
        {"url", C::isSecureUrl, "https://exa mple.com", false},
        {"url", C::isSecureUrl, "https://example.com/\n", false},
        {"admob", C::isAdMobUnit, "ca-app-pub-1234567890123456/1234567890", true},
        {"admob", C::isAdMobUnit, "ca-app-pub-1234567890123456~1234567890", false},
        {"admob", C::isAdMobUnit, "xx-app-pub-1234567890123456/1234567890", false},
        {"admob", C::isAdMobUnit, "ca-app-pub-123456789012345a/1234567890", false},
        {"admob", C::isAdMobUnit, "ca-app-pub-1234567890123456/123456789", false},
        {"prefixed", app18, "app" + repeat('0', 18), true},
        {"prefixed", app18, "ap1" + repeat('0', 18), false},
        {"prefixed", app18, "app" + repeat('0', 17) + "G", false},
        {"prefixed", app18, "app" + repeat('0', 19), false},
    };
    // All rows share this one expectation, so the message carries the form and the value; EXPECT
    // lets the remaining rows run after a failure.
    for (const auto& c : cases) {
        EXPECT_EQ(c.check(c.value), c.valid) << c.what << ": " << c.value;
    }
}

class StartupConfigFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the final name over the X's, so this has to be a writable array and not a
        // pointer to a literal.
        char dir[] = "/tmp/gh_config_XXXXXX";
        ASSERT_NE(mkdtemp(dir), nullptr);
        _dir = dir;
        // The committed file is also looked for relative to the working folder.
        _savedCwd = std::filesystem::current_path();
        std::filesystem::current_path(_dir);
        std::filesystem::create_directories(_dir + "/assets/config");
        std::filesystem::create_directories(_dir + "/data");
        auto* files = engine::FileUtils::getInstance();
        // FileUtils is shared by the whole process; the old search paths are kept so that TearDown
        // can give them back to the tests that follow.
        _savedPaths = files->getSearchPaths();
        files->setSearchPaths({_dir + "/assets"});
        files->setWritablePath(_dir + "/data/");
        // A variable inherited from the shell would bring another settings file into tests that
        // expect none.
        unsetenv(StartupConfig::kEnvVariable);
        // The sink holds a pointer to this fixture, so it must be removed before the fixture is
        // destroyed; TearDown does that first.
        engine::setLogSink([this](const std::string& line) { _log.push_back(line); });
    }
    void TearDown() override {
        engine::setLogSink({});
        unsetenv(StartupConfig::kEnvVariable);
        auto* files = engine::FileUtils::getInstance();
        files->setSearchPaths(_savedPaths);
        files->setWritablePath("");
        // The process has to step out of the temporary folder before the next line deletes it.
        std::filesystem::current_path(_savedCwd);
        std::filesystem::remove_all(_dir);
    }
    void write(const std::string& relative, const std::string& text) {
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // load() runs. Writing the same path again replaces the old text, but the parent folder
        // must already exist.
        std::ofstream(_dir + "/" + relative) << text;
    }
    static std::string committedText() {
        // Reads from the harness's assets folder, not from the temporary tree, so tests work on a
        // copy of the real file.
        std::ifstream in(ghtest::Harness::assetsDir() + "/config/startup.json");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    std::string allLog() const {
        std::string all;
        for (const auto& line : _log) all += line + "\n";
        return all;
    }

    std::string _dir;
    std::filesystem::path _savedCwd;
    std::vector<std::string> _savedPaths;
    std::vector<std::string> _log;
};

TEST_F(StartupConfigFiles, TheCommittedPlaceholdersHaveTheRightForms) {
    const std::string text = committedText();
    ASSERT_FALSE(text.empty()) << "assets/config/startup.json";
    write("assets/config/startup.json", text);
    const StartupConfig config = StartupConfig::load();
    // Bad and missing keys are logged, as the tests below show, so an empty log means that the
    // file is complete and its values were accepted.
    EXPECT_EQ(allLog(), "");
    EXPECT_EQ(config.CORE_CUSTOM_SECRET.size(), 19u);
    EXPECT_EQ(config.CLOUD_GAME_KEY.size(), 36u);
    EXPECT_EQ(config.CLOUD_ENV_KEY.size(), 36u);
    EXPECT_EQ(config.SOCIAL_CONSUMER_KEY.size(), 25u);
    EXPECT_EQ(config.SOCIAL_CONSUMER_SECRET.size(), 50u);
    EXPECT_FALSE(config.SHARE_IMAGE_URL.empty());
    EXPECT_FALSE(config.STORE_PAGE_URL.empty());
    // 38 is the 11 characters of "ca-app-pub-", 16 digits, a slash and 10 more digits.
    EXPECT_EQ(config.ADMOB_PARAMS.unitId1.size(), 38u);
    EXPECT_EQ(config.ADMOB_PARAMS.unitId2.size(), 38u);
    EXPECT_FALSE(config.ADMOB_PARAMS.flag1);
    EXPECT_TRUE(config.ADMOB_PARAMS.flag2);
    EXPECT_EQ(config.CHARTBOOST_PARAMS.appId.size(), 24u);
    EXPECT_EQ(config.CHARTBOOST_PARAMS.appSignature.size(), 40u);
    EXPECT_EQ(config.APPLOVIN_PARAMS.sdkKey.size(), 86u);
    EXPECT_EQ(config.ADCOLONY_PARAMS.appId.size(), 21u);
    EXPECT_EQ(config.ADCOLONY_PARAMS.zoneId.size(), 20u);
}

TEST_F(StartupConfigFiles, OverridesApplyKeyByKeyAndBadValuesKeepThePreviousOne) {
    write("assets/config/startup.json", committedText());
    const std::string realSecret = "RealSecretLettersAb";
    const std::string realKey = "0123abcd-4567-89ef-0123-456789abcdef";
    // The nested object names flag1 alone: flag2 must keep its value from the base file, which
    // shows that the merge goes key by key inside objects too.
    write("data/startup.local.json", R"({"CORE_CUSTOM_SECRET": ")" + realSecret +
                                         R"(", "CLOUD_GAME_KEY": ")" + realKey +
                                         R"(", "ADMOB_PARAMS": {"flag1": true}})");
    // Three kinds of bad value: a string of the right length but the wrong form, a number where a
    // string belongs, and a string where an object belongs.
    write("env.json", R"({"CLOUD_GAME_KEY": "NOT-A-UUID-but-36-characters-long!!!",
                          "SOCIAL_CONSUMER_KEY": 12345,
                          "APPLOVIN_PARAMS": "sdk"})");
    setenv(StartupConfig::kEnvVariable, (_dir + "/env.json").c_str(), 1);

    const StartupConfig config = StartupConfig::load();
    EXPECT_EQ(config.CORE_CUSTOM_SECRET, realSecret);
    EXPECT_EQ(config.CLOUD_GAME_KEY, realKey);
    EXPECT_TRUE(config.ADMOB_PARAMS.flag1);
    EXPECT_TRUE(config.ADMOB_PARAMS.flag2);
    EXPECT_EQ(config.SOCIAL_CONSUMER_KEY, "PlaceholderConsumerKey000");
    EXPECT_EQ(config.APPLOVIN_PARAMS.sdkKey.size(), 86u);

    const std::string log = allLog();
    for (const char* key : {"CLOUD_GAME_KEY", "SOCIAL_CONSUMER_KEY", "APPLOVIN_PARAMS"}) {
        EXPECT_NE(log.find(key), std::string::npos) << key << " in:\n" << log;
    }
    // Overrides need not name every key: only the bad values are reported.
    EXPECT_EQ(_log.size(), 3u) << log;
    // The log may name keys but must not quote values, whether accepted, rejected or kept from the
    // base file.
    for (const std::string& secret : {realSecret, realKey, std::string("NOT-A-UUID"),
                                      std::string("12345"), std::string("Placeholder")}) {
        EXPECT_EQ(log.find(secret), std::string::npos) << "a value reached the log: " << secret;
    }
}

TEST_F(StartupConfigFiles, MissingOrDamagedFilesLeaveEmptySettings) {
    // An empty file, an unclosed object, valid JSON that is not an object, and an object cut off
    // after its first value.
    const std::string damaged[] = {"", "{", "[1, 2]", R"({"CORE_CUSTOM_SECRET": 1)"};
    // No file has been written yet, so this first load covers the missing base file.
    StartupConfig config = StartupConfig::load();
    EXPECT_TRUE(config.CORE_CUSTOM_SECRET.empty());
    EXPECT_EQ(_log.size(), 1u) << allLog();
    for (const std::string& text : damaged) {
        _log.clear();
        write("assets/config/startup.json", text);
        config = StartupConfig::load();
        EXPECT_TRUE(config.CORE_CUSTOM_SECRET.empty()) << text;
        EXPECT_TRUE(config.ADMOB_PARAMS.unitId1.empty()) << text;
        // One line for the whole file: damage is not also reported as a missing line for every
        // key. The log is cleared before each round to make this count hold.
        EXPECT_EQ(_log.size(), 1u) << allLog();
    }
    // A base file that forgets keys names each one.
    _log.clear();
    write("assets/config/startup.json", R"({"CORE_CUSTOM_SECRET": "AbcdefghijKlmnopqrs"})");
    config = StartupConfig::load();
    EXPECT_EQ(config.CORE_CUSTOM_SECRET, "AbcdefghijKlmnopqrs");
    EXPECT_NE(allLog().find("STORE_PAGE_URL is missing"), std::string::npos) << allLog();
    // An environment variable naming nothing is reported, not fatal.
    setenv(StartupConfig::kEnvVariable, (_dir + "/nowhere.json").c_str(), 1);
    _log.clear();
    config = StartupConfig::load();
    // The base file written above is still in place, so its value must come through although the
    // override cannot be read.
    EXPECT_EQ(config.CORE_CUSTOM_SECRET, "AbcdefghijKlmnopqrs");
    EXPECT_NE(allLog().find(StartupConfig::kEnvVariable), std::string::npos) << allLog();
}

}  // namespace
