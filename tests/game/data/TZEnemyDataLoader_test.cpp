/*
 * Checks how enemy records are read from JSON text and then found by name. Most tests go through
 * loadOne, which wraps a single object in a catalogue and returns the parsed record. The later
 * ones keep a loader alive to check lookup, duplicates and the rule that a loader which already
 * holds enemies ignores further loads.
 */
#include "data/TZEnemyDataLoader.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// One enemy object in a catalogue of its own.
EnemyData loadOne(const std::string& object) {
    // The loader is local, so the record is returned by value; a pointer into its list would not
    // outlive the call.
    TZEnemyDataLoader loader;
    loader.loadFromText(R"({"enemies": [)" + object + "]}", "fixture");
    EXPECT_EQ(loader.getEnemies().size(), 1u) << object;
    // The expectation above does not stop the test, so an empty list has to be handled here before
    // index 0 is used.
    return loader.getEnemies().empty() ? EnemyData{} : loader.getEnemies()[0];
}

TEST(TZEnemyDataLoaderTest, ReadsEveryKeyAsSpelledInTheFile) {
    // The key "damagRandomeRange" is spelled as the loader looks it up, and it fills the field
    // damageRandomRange. Keys the loader does not know are ignored.
    const EnemyData e = loadOne(R"({
        "name": "zombie", "positionsType": "standing", "speed": "0.4", "hp": "3",
        "minDamage": "2.5", "damagRandomeRange": "4", "hitAreaWidth": "40",
        "superModePoints": "10", "unknown": "ignored"})");
    EXPECT_EQ(e.name, "zombie");
    EXPECT_EQ(e.positionsType, 0);
    EXPECT_FLOAT_EQ(e.speed, 0.4f);
    EXPECT_FLOAT_EQ(e.hp, 3.0f);
    EXPECT_FLOAT_EQ(e.minDamage, 2.5f);
    EXPECT_FLOAT_EQ(e.damageRandomRange, 4.0f);
    EXPECT_FLOAT_EQ(e.hitAreaWidth, 40.0f);
    EXPECT_EQ(e.superModePoints, 10);
}

// The result is 0 for the exact word and 1 for everything else tried, including a missing key and
// the bare number 0.
TEST(TZEnemyDataLoaderTest, PositionsTypeIsStandingOnlyForTheExactWord) {
    const struct {
        const char* field;
        int expected;
    } cases[] = {
        {R"("positionsType": "standing")", 0},  {R"("positionsType": "Standing")", 1},
        {R"("positionsType": "standing ")", 1}, {R"("positionsType": "fourlegged")", 1},
        {R"("positionsType": "")", 1},          {R"("positionsType": 0)", 1},
        {R"("other": "standing")", 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(loadOne(std::string("{") + c.field + "}").positionsType, c.expected) << c.field;
    }
}

TEST(TZEnemyDataLoaderTest, AbsentOrNonTextValuesGiveDefaults) {
    // The first object has no keys at all and the second has only values of the wrong type; both
    // have to give the same record.
    for (const char* object : {R"({})", R"({"name": 7, "speed": 1.5, "hp": 100,
            "minDamage": true, "hitAreaWidth": null, "superModePoints": 10})"}) {
        const EnemyData e = loadOne(object);
        EXPECT_EQ(e.name, "");
        EXPECT_EQ(e.positionsType, 1);
        EXPECT_EQ(e.speed, 0.0f);
        EXPECT_EQ(e.hp, 0.0f);
        EXPECT_EQ(e.minDamage, 0.0f);
        EXPECT_EQ(e.hitAreaWidth, 0.0f);
        EXPECT_EQ(e.superModePoints, 0);
    }
}

// An attack draws a whole number from 1 to the spread's integer part, so the catalogue must
// never hold a spread that leaves nothing to draw from.
TEST(TZEnemyDataLoaderTest, DamageSpreadBelowOneLoadsAsOne) {
    // 3.7 is kept and allows draws from 1 to 3, while 0.9 has the integer part 0 and is raised to
    // 1. The bare number 4 is not text, so it reads as 0 and is raised as well.
    const struct {
        const char* field;
        float expected;
    } cases[] = {
        {R"("damagRandomeRange": "3.7")", 3.7f},
        {R"("damagRandomeRange": "1")", 1.0f},
        {R"("damagRandomeRange": "0.9")", 1.0f},
        {R"("damagRandomeRange": "0")", 1.0f},
        {R"("damagRandomeRange": "-5")", 1.0f},
        {R"("damagRandomeRange": 4)", 1.0f},
        {R"("damageRandomRange": "4")", 1.0f},  // the correct spelling is not the file's key
        {"", 1.0f},
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(loadOne(std::string("{") + c.field + "}").damageRandomRange, c.expected)
            << c.field;
    }
}

TEST(TZEnemyDataLoaderTest, LookupIsExactAndFindsTheFirstOfDuplicates) {
    TZEnemyDataLoader loader;
    ASSERT_TRUE(loader.loadFromText(R"({"enemies": [
        {"name": "cat", "hp": "2"}, "not an object", {"name": "Dog"}, 42,
        {"name": "cat", "hp": "9"}]})"));
    // Five entries less the string and the 42 leave three. Both cats stay in the list, but lookup
    // stops at the first, with hp 2. Names are compared whole and with case, so "ca" and "dog"
    // find nothing.
    ASSERT_EQ(loader.getEnemies().size(), 3u);
    ASSERT_NE(loader.getEnemyData("cat"), nullptr);
    EXPECT_FLOAT_EQ(loader.getEnemyData("cat")->hp, 2.0f);
    EXPECT_EQ(loader.getEnemyData("Cat"), nullptr);
    EXPECT_EQ(loader.getEnemyData("dog"), nullptr);
    EXPECT_EQ(loader.getEnemyData("ca"), nullptr);
    EXPECT_EQ(loader.getEnemyData(""), nullptr);
    EXPECT_NE(loader.getEnemyData("Dog"), nullptr);
}

TEST(TZEnemyDataLoaderTest, AFilledCatalogueIsNotLoadedAgainButAnEmptyOneIs) {
    TZEnemyDataLoader loader;
    // A failed parse and a list of the wrong type both leave the loader empty, so it can still be
    // filled by a later call.
    EXPECT_FALSE(loader.loadFromText("{\"enemies\": [", "fixture"));
    EXPECT_TRUE(loader.getEnemies().empty());
    loader.loadFromText(R"({"enemies": "zombie"})");
    EXPECT_TRUE(loader.getEnemies().empty());
    loader.loadFromText(R"({"enemies": [{"name": "zombie"}]})");
    const EnemyData* first = loader.getEnemyData("zombie");
    ASSERT_NE(first, nullptr);
    loader.loadFromText(R"({"enemies": [{"name": "zombie"}, {"name": "fat"}]})");
    EXPECT_EQ(loader.getEnemies().size(), 1u);
    // The same address shows that the list was not rebuilt, so pointers handed out earlier stay
    // valid across a repeated load.
    EXPECT_EQ(loader.getEnemyData("zombie"), first);
}

}  // namespace
