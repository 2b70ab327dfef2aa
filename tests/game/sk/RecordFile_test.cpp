#include "sk/services/RecordFile.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/base/Json.h"
#include "engine/io/FileUtils.h"
#include "tests/game/sk/SkTestSupport.h"

namespace {

TEST(RecordFile, ReplacesTheWholeFileOrLeavesItAlone) {
    sktest::Capture capture;
    const std::string path = capture.folder + "/records.json";
    ASSERT_TRUE(sk::RecordFile::write(path, "first, and longer than the second"));
    ASSERT_TRUE(sk::RecordFile::write(path, "second"));
    EXPECT_EQ(engine::FileUtils::getInstance()->getStringFromFile(path), "second");
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));

    // A folder that is gone: nothing written, one line naming the file.
    const std::string lost = capture.folder + "/gone/records.json";
    EXPECT_FALSE(sk::RecordFile::write(lost, "x"));
    const std::vector<std::string> lines = capture.take();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(lost), std::string::npos);

    // A damaged file is moved aside, never overwritten by the fresh start.
    sk::RecordFile::keepAside(path);
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_EQ(engine::FileUtils::getInstance()->getStringFromFile(path + ".damaged"), "second");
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
