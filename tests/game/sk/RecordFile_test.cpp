#include "sk/services/RecordFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>

#include "engine/base/Json.h"
#include "engine/io/FileUtils.h"
#include "sk/services/CoreService.h"
#include "sk/services/LevelProgressService.h"
#include "tests/game/sk/SkTestSupport.h"

namespace {

TEST(RecordFile, ReplacesTheWholeFileOrLeavesItAlone) {
    sktest::Capture capture;
    const std::string path = capture.folder + "/records.json";
    ASSERT_TRUE(sk::RecordFile::write(path, "first, and longer than the second"));
    ASSERT_TRUE(sk::RecordFile::write(path, "second"));
    EXPECT_EQ(engine::FileUtils::getInstance()->getStringFromFile(path), "second");
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));

    // A folder that is gone: nothing written, one line naming the file however many saves
    // fail in a row, and one more once a save has gone through and the next fails again.
    const std::string lost = capture.folder + "/gone/records.json";
    EXPECT_FALSE(sk::RecordFile::write(lost, "x"));
    EXPECT_FALSE(sk::RecordFile::write(lost, "y"));
    std::vector<std::string> lines = capture.take();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(lost), std::string::npos);
    std::filesystem::create_directory(capture.folder + "/gone");
    EXPECT_TRUE(sk::RecordFile::write(lost, "z"));
    std::filesystem::remove_all(capture.folder + "/gone");
    EXPECT_FALSE(sk::RecordFile::write(lost, "x"));
    EXPECT_EQ(capture.take().size(), 1u);
}

// The damaged copies kept beside the records at path: contents by file name.
std::map<std::string, std::string> damagedCopies(const std::string& path) {
    std::map<std::string, std::string> out;
    const std::string prefix = std::filesystem::path(path).filename().string() + ".damaged-";
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(path).parent_path())) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) == 0) {
            out[name] = engine::FileUtils::getInstance()->getStringFromFile(entry.path());
        }
    }
    return out;
}

struct ServiceStart {
    const char* service;
    std::function<std::string()> path;
    std::function<void()> start;  // what a new launch of the game does with the service
};

const ServiceStart kServiceStarts[] = {
    {"core storage", [] { return sk::CoreService::shared().filePath(); },
     [] {
         sk::CoreService::shared().reset();
         sk::CoreService::shared().initialize("secret");
     }},
    {"level progress", [] { return sk::LevelProgressService::shared().filePath(); },
     [] {
         sk::LevelProgressService::shared().reset();
         sk::LevelProgressService::shared().initialize(
             std::make_shared<sk::LevelProgressService::World>("GlobalWorld"));
     }},
};

// Every damaged file keeps a name of its own, however many starts find one; a temporary left
// by a write that was killed is gone after the next start, and the records it would have
// replaced are read as they are.
TEST(RecordFile, EachStartKeepsEveryDamagedFileAndDropsAKilledWrite) {
    for (const ServiceStart& c : kServiceStarts) {
        sktest::Capture capture;
        const std::string path = c.path();
        const std::string tmp = path + ".tmp";
        const char* damaged[] = {"{\"first\": ", "[\"second\"]", "third"};
        for (const char* bytes : damaged) {
            std::ofstream(path) << bytes;
            std::ofstream(tmp) << "{\"half\": \"writ";
            c.start();
            EXPECT_FALSE(std::filesystem::exists(tmp)) << c.service;
            EXPECT_FALSE(std::filesystem::exists(path)) << c.service;
        }
        std::multiset<std::string> kept;
        for (const auto& [name, bytes] : damagedCopies(path)) kept.insert(bytes);
        EXPECT_EQ(kept, std::multiset<std::string>(std::begin(damaged), std::end(damaged)))
            << c.service;
        // One line per damaged file, naming where it was kept: "...; kept as F, starting
        // afresh".
        const std::vector<std::string> lines = capture.take();
        EXPECT_EQ(lines.size(), 3u) << c.service;
        std::set<std::string> named;
        for (const std::string& line : lines) {
            const size_t at = line.find("kept as ");
            const size_t comma = line.find(", starting afresh");
            ASSERT_TRUE(at != std::string::npos && comma != std::string::npos && at < comma)
                << line;
            named.insert(std::filesystem::path(line.substr(at + 8, comma - at - 8)).filename());
        }
        std::set<std::string> copies;
        for (const auto& [name, bytes] : damagedCopies(path)) copies.insert(name);
        EXPECT_EQ(named, copies) << c.service;

        // A sound file beside a killed write: the records stay, the temporary goes.
        ASSERT_TRUE(sk::RecordFile::write(path, "{}"));
        std::ofstream(tmp) << "{\"half";
        c.start();
        EXPECT_FALSE(std::filesystem::exists(tmp)) << c.service;
        EXPECT_EQ(engine::FileUtils::getInstance()->getStringFromFile(path), "{}") << c.service;
        EXPECT_TRUE(capture.take().empty()) << c.service;
        sk::CoreService::shared().reset();
        sk::LevelProgressService::shared().reset();
    }
}

TEST(RecordFile, ReadsOnlyAJsonObject) {
    sktest::Capture capture;
    EXPECT_EQ(sk::RecordFile::pathFor("records.json"), capture.folder + "/records.json");
    const std::string path = sk::RecordFile::pathFor("records.json");

    engine::ValueMap out;
    out["stale"] = "left from before";
    EXPECT_TRUE(sk::RecordFile::read(path, out)) << "no file yet is a fresh start";
    EXPECT_TRUE(out.empty());
    EXPECT_TRUE(sk::RecordFile::read("", out)) << "no writable folder";

    ASSERT_TRUE(sk::RecordFile::write(path, R"({"a": "1", "b": {"c": 2}})"));
    ASSERT_TRUE(sk::RecordFile::read(path, out));
    EXPECT_EQ(out["a"].asString(), "1");
    EXPECT_EQ(out["b"].asValueMap().at("c").asInt(), 2);

    for (const char* damaged : {"", "{\"a\": ", "[1, 2]", "\"text\"", "12"}) {
        ASSERT_TRUE(sk::RecordFile::write(path, damaged));
        out["stale"] = "left from before";
        EXPECT_FALSE(sk::RecordFile::read(path, out)) << damaged;
        EXPECT_TRUE(out.empty()) << damaged;
        EXPECT_TRUE(std::filesystem::exists(path)) << "the caller decides when to move it";
    }
    EXPECT_TRUE(capture.take().empty());

    // A whole object, but larger than any records: damaged like the others, and left unread.
    ASSERT_TRUE(sk::RecordFile::write(path, "{\"a\": \"" + std::string(1 << 20, 'x') + "\"}"));
    EXPECT_FALSE(sk::RecordFile::read(path, out));
    EXPECT_TRUE(out.empty());
    EXPECT_TRUE(capture.take().empty());

    // Not a file: nothing to read or to move, so a fresh start with one line, and it stays.
    std::filesystem::remove(path);
    ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
    out["stale"] = "left from before";
    EXPECT_TRUE(sk::RecordFile::read(path, out));
    EXPECT_TRUE(out.empty());
    EXPECT_EQ(capture.take().size(), 1u);
    EXPECT_TRUE(std::filesystem::is_fifo(path));
}

TEST(RecordFile, StringsSurviveTheRoundTrip) {
    const std::string texts[] = {"plain", "quote \" and backslash \\", "tab\tnew line\n\x01", "",
                                 "caf\xc3\xa9"};
    for (const std::string& text : texts) {
        std::string json;
        sk::RecordFile::appendString(json, text);
        engine::Value back;
        ASSERT_TRUE(engine::parseJson(json, back)) << json;
        EXPECT_EQ(back.asString(), text) << json;
    }
}

}  // namespace
