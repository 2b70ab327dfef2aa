/*
 * Feeds small JSON catalogues to the level loader and checks the levels that come out, then loads
 * the shipped catalogues and checks them against the enemy data and the picture files. A level
 * keeps its pictures in one list, backdrop first and road second, and its scenery lists hold
 * indexes into that list, so a change of order shows up in both the path and the index checks.
 * Most tests go through two helpers, one that parses text into a fresh vector and one that reduces
 * a level to its texture paths.
 */
#include "data/TLLevelLoader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/TZEnemyDataLoader.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "tests/support/TestHarness.h"

namespace {

// The result flag of loadFromText is dropped, so text that yields nothing shows here only as an
// empty vector. The name "fixture" is what the loader quotes in its log lines.
std::vector<TZLevelInfo> load(const std::string& json) {
    std::vector<TZLevelInfo> levels;
    TLLevelLoader::loadFromText(json, levels, "fixture");
    return levels;
}

// Keeps the order of bgAssets, so position n in the result is the index that the scenery lists
// use.
std::vector<std::string> paths(const TZLevelInfo& level) {
    std::vector<std::string> out;
    for (const auto& asset : level.bgAssets) out.push_back(asset.texturePath);
    return out;
}

TEST(TLLevelLoaderTest, ZoneElementsFollowBackdropAndRoadWithTheirIndexes) {
    const auto levels = load(R"({
        "levels": [{"zoneId": "2", "length": "120"}],
        "zones": [{"id": "2",
                   "fg_elements": [{"name": "tree"}, {"name": "bush"}],
                   "farbg_elements": [{"name": "hill"}]}]
    })");
    ASSERT_EQ(levels.size(), 1u);
    const TZLevelInfo& level = levels[0];
    EXPECT_EQ(level.zoneId, 2);
    EXPECT_EQ(level.length, 120);
    EXPECT_EQ(paths(level),
              (std::vector<std::string>{"textures/levels/2/bg.png", "textures/levels/2/road.png",
                                        "textures/levels/2/tree.png", "textures/levels/2/bush.png",
                                        "textures/levels/2/hill.png"}));
    // The backdrop is 0 and the road 1, so tree and bush take 2 and 3 and hill takes 4.
    EXPECT_EQ(level.fgElements, (std::vector<int>{2, 3}));
    EXPECT_TRUE(level.closeBgElements.empty());
    EXPECT_EQ(level.farBgElements, (std::vector<int>{4}));
    // No JSON entry describes the backdrop and the road, so their flag and anchors must still come
    // out as zero.
    for (int i : {0, 1}) {
        EXPECT_EQ(level.bgAssets[i].isAnimation, 0);
        EXPECT_EQ(level.bgAssets[i].anchorX, 0.0f);
        EXPECT_EQ(level.bgAssets[i].anchorY, 0.0f);
    }
}

TEST(TLLevelLoaderTest, ListsComeInForegroundNearFarOrderAndEveryMatchingZoneContributes) {
    // The first zone lists far, near, foreground, yet its pictures come out foreground, near, far:
    // fg1 is 2, near1 is 3, far1 is 4. The last zone has the same id and is appended whole after
    // it, so fg2 gets 5 rather than a place beside fg1. The ids "03" and the bare number 3 do not
    // match "3".
    const auto levels = load(R"({
        "levels": [{"zoneId": "3"}],
        "zones": [
            {"id": "3", "farbg_elements": [{"name": "far1"}],
                        "closebg_elements": [{"name": "near1"}],
                        "fg_elements": [{"name": "fg1"}]},
            {"id": "03", "fg_elements": [{"name": "not_mine"}]},
            {"id": 3, "fg_elements": [{"name": "number_id"}]},
            {"id": "3", "fg_elements": [{"name": "fg2"}]}
        ]
    })");
    ASSERT_EQ(levels.size(), 1u);
    const TZLevelInfo& level = levels[0];
    EXPECT_EQ(paths(level), (std::vector<std::string>{
                                "textures/levels/3/bg.png", "textures/levels/3/road.png",
                                "textures/levels/3/fg1.png", "textures/levels/3/near1.png",
                                "textures/levels/3/far1.png", "textures/levels/3/fg2.png"}));
    EXPECT_EQ(level.fgElements, (std::vector<int>{2, 5}));
    EXPECT_EQ(level.closeBgElements, (std::vector<int>{3}));
    EXPECT_EQ(level.farBgElements, (std::vector<int>{4}));
}

TEST(TLLevelLoaderTest, ZonesMatchByExactTextButFoldersUseTheNumber) {
    // Both "01" and "1" give folder 1, but each level takes only the elements of the zone whose id
    // is spelled the same way: a.png for the first, b.png for the second.
    const auto levels = load(R"({
        "levels": [{"zoneId": "01"}, {"zoneId": "1"}, {"zoneId": "7"}],
        "zones": [{"id": "01", "fg_elements": [{"name": "a"}]},
                  {"id": "1", "fg_elements": [{"name": "b"}]}]
    })");
    ASSERT_EQ(levels.size(), 3u);
    EXPECT_EQ(paths(levels[0]),
              (std::vector<std::string>{"textures/levels/1/bg.png", "textures/levels/1/road.png",
                                        "textures/levels/1/a.png"}));
    EXPECT_EQ(paths(levels[1]),
              (std::vector<std::string>{"textures/levels/1/bg.png", "textures/levels/1/road.png",
                                        "textures/levels/1/b.png"}));
    // No zone: only backdrop and road, and no scenery lists.
    EXPECT_EQ(paths(levels[2]).size(), 2u);
    EXPECT_TRUE(levels[2].fgElements.empty() && levels[2].farBgElements.empty());
}

TEST(TLLevelLoaderTest, ElementFlagsAndAnchors) {
    struct Case {
        const char* element;
        int isAnimation;
        float anchorX, anchorY;
    };
    // Only the exact text "animation" sets the flag; a capital letter or a trailing space leaves
    // it 0. Anchors are read from strings, so the bare number 0.5 and the value true give 0, as do
    // empty and non-numeric text.
    const Case cases[] = {
        {R"({"name": "e", "type": "animation"})", 1, 0, 0},
        {R"({"name": "e", "type": "Animation"})", 0, 0, 0},
        {R"({"name": "e", "type": "animation "})", 0, 0, 0},
        {R"({"name": "e", "anchorX": "0.5", "anchorY": "1"})", 0, 0.5f, 1.0f},
        {R"({"name": "e", "anchorX": "", "anchorY": "abc"})", 0, 0, 0},
        {R"({"name": "e", "anchorX": 0.5, "anchorY": true})", 0, 0, 0},
    };
    for (const auto& c : cases) {
        const auto levels = load(std::string(R"({"levels": [{"zoneId": "1"}], "zones": [)") +
                                 R"({"id": "1", "closebg_elements": [)" + c.element + "]}]}");
        ASSERT_EQ(levels.size(), 1u) << c.element;
        // Backdrop and road come first, so the single element under test is the third asset, at
        // index 2.
        ASSERT_EQ(levels[0].bgAssets.size(), 3u) << c.element;
        const auto& asset = levels[0].bgAssets[2];
        EXPECT_EQ(asset.texturePath, "textures/levels/1/e.png");
        EXPECT_EQ(asset.isAnimation, c.isAnimation) << c.element;
        EXPECT_FLOAT_EQ(asset.anchorX, c.anchorX) << c.element;
        EXPECT_FLOAT_EQ(asset.anchorY, c.anchorY) << c.element;
    }
}

TEST(TLLevelLoaderTest, EnemyEntries) {
    struct Case {
        const char* enemy;
        const char* name;
        int direction;
        float distance;
        int bonus;
    };
    // Direction is 1 only for the string "1"; "true", "1.0" and the bare number 1 all give 0.
    // Distance and bonus take the number at the start of a string, so "1coin" gives 1 and " -4e1"
    // gives -40. A field of the wrong type falls back to zero or an empty name, and the enemy is
    // still added.
    const Case cases[] = {
        {R"({"name": "zombie", "scale": "1", "distance": "250.5", "bonus": "2"})", "zombie", 1,
         250.5f, 2},
        {R"({"name": "cat", "scale": "0", "distance": "10", "bonus": "1"})", "cat", 0, 10, 1},
        {R"({"name": "dog", "scale": "true"})", "dog", 0, 0, 0},
        {R"({"name": "dog", "scale": "1.0"})", "dog", 0, 0, 0},
        {R"({"name": "dog", "scale": 1})", "dog", 0, 0, 0},
        {R"({"name": "fat"})", "fat", 0, 0, 0},
        {R"({"name": 5, "distance": 300, "bonus": 1})", "", 0, 0, 0},
        {R"({"bonus": "1coin", "distance": " -4e1"})", "", 0, -40, 1},
    };
    for (const auto& c : cases) {
        const auto levels = load(std::string(R"({"levels": [{"enemies": [)") + c.enemy + "]}]}");
        ASSERT_EQ(levels.size(), 1u) << c.enemy;
        ASSERT_EQ(levels[0].enemies.size(), 1u) << c.enemy;
        const auto& e = levels[0].enemies[0];
        EXPECT_EQ(e.name, c.name) << c.enemy;
        EXPECT_EQ(e.direction, c.direction) << c.enemy;
        EXPECT_FLOAT_EQ(e.distance, c.distance) << c.enemy;
        EXPECT_EQ(e.bonus, c.bonus) << c.enemy;
    }
}

TEST(TLLevelLoaderTest, LevelFieldsAreReadOnlyFromJsonStrings) {
    const auto levels = load(R"({"levels": [
        {"zoneId": "2", "length": 120},
        {"zoneId": 2, "length": "120"},
        {"length": "90m", "enemies": "none"},
        {}
    ]})");
    // Even the empty object makes a level. A field that is absent or not a string reads as 0,
    // which is why the second level looks for its backdrop in folder 0, while "90m" still yields
    // 90.
    ASSERT_EQ(levels.size(), 4u);
    EXPECT_EQ(levels[0].length, 0);
    EXPECT_EQ(levels[0].zoneId, 2);
    EXPECT_EQ(levels[1].length, 120);
    EXPECT_EQ(levels[1].zoneId, 0);
    EXPECT_EQ(paths(levels[1])[0], "textures/levels/0/bg.png");
    EXPECT_EQ(levels[2].length, 90);
    for (const auto& level : levels) {
        EXPECT_TRUE(level.enemies.empty());
        EXPECT_EQ(level.bgAssets.size(), 2u);
    }
}

// Wrong types and lengths out of range still load as the parsing rules say, but each level
// that cannot be played as written is named in one line with its fields.
TEST(TLLevelLoaderTest, UnplayableLevelsAreNamedOneLineEach) {
    std::vector<std::string> lines;
    // The sink holds a reference to the local vector, so it has to be taken out again before that
    // vector goes out of scope.
    engine::setLogSink([&lines](const std::string& line) { lines.push_back(line); });
    const auto levels = load(R"({"levels": [
        {"length": "3600", "enemies": [{"name": "zombie"}]},
        {"length": "-5", "enemies": [{"name": "zombie"}]},
        {"length": 3600, "enemies": [{"name": "zombie"}]},
        {"length": "99999999", "enemies": [{"name": "zombie"}]},
        {"length": "100000", "enemies": [{"name": "zombie"}]},
        {"length": "3600"},
        {"enemies": "zombie"},
        "not a level",
        {"length": "0", "enemies": [3]}
    ]})");
    engine::setLogSink(nullptr);
    // Levels are numbered from 1 by their place in the file, counting entries that are skipped:
    // the text entry is the eighth, so the last object is reported as level 9. Level 5 is not
    // named because 100000 itself is allowed. The two skipped entries are that text and the 3 in
    // the last enemy list, and they are summed up in one final line.
    EXPECT_EQ(
        lines,
        (std::vector<std::string>{
            R"(level catalogue: level 2 of fixture: length "-5" is not positive)",
            "level catalogue: level 3 of fixture: length is not a JSON string",
            R"(level catalogue: level 4 of fixture: length "99999999" is more than 100000)",
            "level catalogue: level 6 of fixture: enemies: none listed",
            "level catalogue: level 7 of fixture: length is missing; enemies: none listed",
            R"(level catalogue: level 9 of fixture: length "0" is not positive; enemies: none listed)",
            "level catalogue: skipped 2 entries of fixture that are not objects",
        }));
    // Nine entries less the skipped text leave eight. Reporting a length does not correct it: -5
    // and 99999999 are stored as read.
    ASSERT_EQ(levels.size(), 8u);
    EXPECT_EQ(levels[1].length, -5);
    EXPECT_EQ(levels[2].length, 0);
    EXPECT_EQ(levels[3].length, 99999999);
}

TEST(TLLevelLoaderTest, EntriesThatAreNotObjectsAreSkipped) {
    const auto levels = load(R"({
        "levels": ["level", 3, null, {"zoneId": "1", "enemies": ["x", {"name": "cat"}, []]}],
        "zones": [7, {"id": "1", "fg_elements": [null, {"name": "tree"}, "bush"]}]
    })");
    ASSERT_EQ(levels.size(), 1u);
    ASSERT_EQ(levels[0].enemies.size(), 1u);
    EXPECT_EQ(levels[0].enemies[0].name, "cat");
    EXPECT_EQ(paths(levels[0]).back(), "textures/levels/1/tree.png");
    // Skipped elements use up no index: the null before tree leaves it at 2, right after the road.
    EXPECT_EQ(levels[0].fgElements, (std::vector<int>{2}));
}

TEST(TLLevelLoaderTest, UnusableFilesAppendNothing) {
    // The third text is cut off after a complete level object, so a level that was already
    // readable must not be kept either. The later ones are valid JSON whose "levels" is absent,
    // empty or not an array.
    const char* texts[] = {
        "",
        "not json",
        R"({"levels": [{"zoneId": "1"})",
        "[]",
        R"("levels")",
        "{}",
        R"({"levels": {"zoneId": "1"}})",
        R"({"levels": []})",
        R"({"levels": "1,2,3"})",
    };
    for (const char* text : texts) {
        // Starts with one marked level, so the test also catches a loader that clears or
        // overwrites the vector when it fails.
        std::vector<TZLevelInfo> levels(1);
        levels[0].length = 77;
        TLLevelLoader::loadFromText(text, levels, "fixture");
        ASSERT_EQ(levels.size(), 1u) << text;
        EXPECT_EQ(levels[0].length, 77) << text;
    }
}

TEST(TLLevelLoaderTest, NoZonesLeavesBackdropAndRoad) {
    // Covers no "zones" key at all, then an object and a string where an array is expected; none
    // of them costs the level itself.
    for (const char* zones : {"", R"(, "zones": {"id": "1"})", R"(, "zones": "1")"}) {
        const auto levels = load(std::string(R"({"levels": [{"zoneId": "1"}])") + zones + "}");
        ASSERT_EQ(levels.size(), 1u) << zones;
        EXPECT_EQ(paths(levels[0]).size(), 2u) << zones;
    }
}

// Loading appends and never replaces, so code that reloads a catalogue into the same vector must
// clear it first.
TEST(TLLevelLoaderTest, LoadingTwiceDoublesTheCatalogue) {
    const std::string text = R"({"levels": [{"length": "1"}, {"length": "2"}]})";
    std::vector<TZLevelInfo> levels;
    TLLevelLoader::loadFromText(text, levels);
    TLLevelLoader::loadFromText(text, levels);
    ASSERT_EQ(levels.size(), 4u);
    EXPECT_EQ(levels[2].length, 1);
    EXPECT_EQ(levels[3].length, 2);
}

TEST(TLLevelLoaderTest, DeeplyNestedTextIsRefusedWithoutCrashing) {
    std::string text = R"({"levels": [{"zoneId": "1", "enemies": )";
    // The brackets are never closed, so the text is incomplete as well as deep. A parser that
    // recursed once per bracket without a limit could run out of stack here instead of returning
    // false.
    for (int i = 0; i < 100000; ++i) text += '[';
    std::vector<TZLevelInfo> levels;
    EXPECT_FALSE(TLLevelLoader::loadFromText(text, levels));
    EXPECT_TRUE(levels.empty());
}

}  // namespace

namespace {

class ShippedCataloguesTest : public ghtest::EngineTest {};

// The catalogues the game ships with: every level loads, names enemies the enemy catalogue
// knows and pictures that exist.
TEST_F(ShippedCataloguesTest, EveryLevelLoadsWithKnownEnemiesAndExistingPictures) {
    // A local vector keeps the shared catalogue out of this test, so the count of nine cannot
    // include levels loaded elsewhere.
    std::vector<TZLevelInfo> levels;
    TLLevelLoader::loadInto(levels);
    TZEnemyDataLoader enemies;
    enemies.load();
    ASSERT_EQ(levels.size(), 9u);
    EXPECT_EQ(enemies.getEnemies().size(), 9u);
    // Nine names against a count of nine: adding an enemy to the shipped catalogue means updating
    // both the number and this list.
    for (const char* kind :
         {"zombie", "zombie2", "zombie4", "fat", "dog", "cat", "boss1", "boss2", "boss3"}) {
        EXPECT_NE(enemies.getEnemyData(kind), nullptr) << kind;
    }
    auto* files = engine::FileUtils::getInstance();
    for (size_t i = 0; i < levels.size(); ++i) {
        const TZLevelInfo& level = levels[i];
        EXPECT_GT(level.length, 0) << "level " << i;
        EXPECT_FALSE(level.enemies.empty()) << "level " << i;
        // All three lists empty is what a zoneId without a matching zone gives, as the loader
        // reports no error for it.
        EXPECT_FALSE(level.fgElements.empty() && level.closeBgElements.empty() &&
                     level.farBgElements.empty())
            << "level " << i << " matches no zone";
        for (const auto& enemy : level.enemies) {
            EXPECT_NE(enemies.getEnemyData(enemy.name), nullptr)
                << "level " << i << ": " << enemy.name;
        }
        for (const auto& asset : level.bgAssets) {
            // An animated element is given a .png path like the others, but that picture is not
            // required to exist.
            if (asset.isAnimation) continue;
            EXPECT_FALSE(files->fullPathForFilename(asset.texturePath).empty())
                << "level " << i << ": " << asset.texturePath;
        }
    }
    // The loader starts its complaints with "level catalogue:", so this one word catches them all.
    EXPECT_FALSE(logContains("catalogue")) << "the shipped files load without complaint";
}

}  // namespace
