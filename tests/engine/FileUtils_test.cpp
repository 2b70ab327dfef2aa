// File lookup through search paths, the writable folder, and JSON into Values.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/Engine.h"
#include "tests/support/TestHarness.h"

using namespace engine;
using ghtest::EngineTest;

namespace {

// ASSERT_NE returns from this helper only, not from the calling test. The folder must already
// exist, as fopen does not create it.
void writeFile(const std::string& path, const std::string& text) {
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr) << path;
    // Binary mode and an explicit size keep zero bytes and line ends as they are.
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
}

// Gives each test a small tree of three folders. The shared file is in b and c but not in a, and
// its text names its folder, so a test can tell which one answered.
class FileUtilsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Folder names are appended without a separator, so the path has to end in a slash.
        root = harness().writablePath();
        files = FileUtils::getInstance();
        // FileUtils is a shared instance, so its search paths are emptied to let only those a test
        // adds decide the lookup.
        files->setSearchPaths({});
        for (const char* dir : {"a", "b", "c"}) {
            ASSERT_TRUE(files->createDirectory(root + dir + "/data"));
        }
        writeFile(root + "a/data/only_a.txt", "A");
        writeFile(root + "b/data/shared.txt", "from b");
        writeFile(root + "c/data/shared.txt", "from c");
    }
    std::string root;
    FileUtils* files = nullptr;
};

}  // namespace

TEST_F(FileUtilsTest, FirstSearchPathWithTheFileWins) {
    files->addSearchPath(root + "a");
    files->addSearchPath(root + "b");
    files->addSearchPath(root + "c");
    // Folder a is asked first but lacks the file, so the search moves on to b and stops before c.
    EXPECT_EQ(files->fullPathForFilename("data/shared.txt"), root + "b/data/shared.txt");
    EXPECT_EQ(files->getStringFromFile("data/shared.txt"), "from b");
    EXPECT_EQ(files->fullPathForFilename("data/only_a.txt"), root + "a/data/only_a.txt");

    files->addSearchPath(root + "c/", true);  // to the front; the earlier entry stays unique
    // The same name gave b's text above, so the answer must follow the changed order and not an
    // earlier lookup.
    EXPECT_EQ(files->getStringFromFile("data/shared.txt"), "from c");
    EXPECT_EQ(files->getSearchPaths().front(), root + "c/");
}

TEST_F(FileUtilsTest, MissingFilesAndAbsolutePaths) {
    files->addSearchPath(root + "a");
    EXPECT_EQ(files->fullPathForFilename("data/nothing.txt"), "");
    EXPECT_FALSE(files->isFileExist("data/nothing.txt"));
    EXPECT_TRUE(files->getDataFromFile("data/nothing.txt").empty());
    EXPECT_EQ(files->getStringFromFile("data/nothing.txt"), "");
    EXPECT_EQ(files->fullPathForFilename(""), "");
    EXPECT_EQ(files->fullPathForFilename("data"), "");  // a folder is not a file

    std::string abs = root + "c/data/shared.txt";
    // Folder c is not among the search paths here: an absolute path is checked by itself and
    // returned unchanged.
    EXPECT_EQ(files->fullPathForFilename(abs), abs);
    EXPECT_EQ(files->fullPathForFilename(root + "c/data/none.txt"), "");
}

TEST_F(FileUtilsTest, BinaryDataIsReadWhole) {
    // The length is given because the literal holds zero bytes: four raw bytes and "tail" make 8,
    // while without it the string would end at the first zero and be empty.
    std::string bytes("\x00\x01\xff\x00tail", 8);
    writeFile(root + "a/data/bin", bytes);
    files->addSearchPath(root + "a");
    auto data = files->getDataFromFile("data/bin");
    EXPECT_EQ(std::string(data.begin(), data.end()), bytes);
}

TEST_F(FileUtilsTest, WritablePathComesFromTheEnvironmentAndIsCreated) {
    // With no path set, the next getWritablePath works it out from the environment.
    files->setWritablePath("");
    std::string dir = root + "custom/deeper";
    ::setenv("GRAVEL_HAVOC_DATA_DIR", dir.c_str(), 1);
    EXPECT_EQ(files->getWritablePath(), dir + "/");
    struct stat st;
    // The parent folder "custom" did not exist either, so the call has to create the whole chain.
    EXPECT_EQ(::stat(dir.c_str(), &st), 0);

    ::unsetenv("GRAVEL_HAVOC_DATA_DIR");
    std::string xdg = root + "xdg";
    ::setenv("XDG_DATA_HOME", xdg.c_str(), 1);
    // No setWritablePath comes in between, so the environment is read again on this call. Here a
    // folder of the game's own is added below the given one.
    EXPECT_EQ(files->getWritablePath(), xdg + "/gravel-havoc/");
    ::unsetenv("XDG_DATA_HOME");
}

// ---- JSON and values ----

TEST(Json, ParsesIntoValues) {
    Value v;
    ASSERT_TRUE(parseJson(R"({"name":"zombie","hp":"100","list":[1,2.5,true,null],"o":{}})", v));
    const ValueMap& m = v.asValueMap();
    EXPECT_EQ(m.at("name").asString(), "zombie");
    // A quoted number stays a string and is converted only when read as a number.
    EXPECT_EQ(m.at("hp").getType(), Value::Type::STRING);
    EXPECT_EQ(m.at("hp").asInt(), 100);
    EXPECT_FLOAT_EQ(m.at("hp").asFloat(), 100.0f);
    const ValueVector& list = m.at("list").asValueVector();
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0].getType(), Value::Type::INTEGER);
    EXPECT_EQ(list[1].asDouble(), 2.5);
    EXPECT_TRUE(list[2].asBool());
    EXPECT_TRUE(list[3].isNull());
    EXPECT_TRUE(m.at("o").asValueMap().empty());
}

TEST(Json, RefusesBrokenOrTooDeepText) {
    // The balanced text one level too deep is well formed and fails for its depth alone. The
    // 100000 open brackets must be refused without using up the stack.
    const std::string cases[] = {
        "",
        "{",
        "{\"a\":}",
        "[1,2",
        "not json",
        std::string(kMaxJsonDepth + 1, '[') + std::string(kMaxJsonDepth + 1, ']'),
        std::string(100000, '['),
    };
    for (const auto& text : cases) {
        SCOPED_TRACE(text.substr(0, 20));
        // Starts out non-null, so the check below shows that a failed parse clears the old value.
        Value v(5);
        EXPECT_FALSE(parseJson(text, v));
        EXPECT_TRUE(v.isNull());
    }
    Value ok;
    // Exactly the limit is still accepted, which together with the refused limit + 1 pins the
    // boundary.
    EXPECT_TRUE(parseJson(std::string(kMaxJsonDepth, '[') + std::string(kMaxJsonDepth, ']'), ok));
    // Brackets inside strings do not count as nesting.
    EXPECT_TRUE(parseJson("{\"s\":\"" + std::string(200, '[') + "\"}", ok));
}

TEST(Value, ReadersConvertOrFallBack) {
    // The columns are the expected int, double, string and bool. Text is read as far as it makes a
    // number, so " 42abc" gives 42. "-7.5e1" is -75 as a double but -7 as an int, because the int
    // reading stops at the point. "abc" is true although its number is 0, while "0" is false.
    struct Case {
        Value v;
        int i;
        double d;
        std::string s;
        bool b;
    } cases[] = {
        {Value(), 0, 0, "", false},
        {Value(" 42abc"), 42, 42, " 42abc", true},
        {Value("-7.5e1"), -7, -75, "-7.5e1", true},
        {Value("abc"), 0, 0, "abc", true},
        {Value("0"), 0, 0, "0", false},
        {Value(3.75), 3, 3.75, "3.75", true},
        {Value(12), 12, 12, "12", true},
        {Value(true), 1, 1, "true", true},
        {Value(ValueVector{Value(1)}), 0, 0, "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.s);
        EXPECT_EQ(c.v.asInt(), c.i);
        EXPECT_DOUBLE_EQ(c.v.asDouble(), c.d);
        EXPECT_EQ(c.v.asString(), c.s);
        EXPECT_EQ(c.v.asBool(), c.b);
        // Reading a value that is not a map as one gives an empty map instead of failing.
        EXPECT_TRUE(c.v.asValueMap().empty());
    }
    // Assigning a value from inside itself keeps the inner data intact.
    Value outer(ValueMap{{"inner", Value(ValueMap{{"k", Value("v")}})}});
    // The source lives in the map being replaced, so it has to be secured before the old contents
    // are freed.
    outer = outer.asValueMap().at("inner");
    EXPECT_EQ(outer.asValueMap().at("k").asString(), "v");
}
