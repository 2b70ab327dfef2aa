/*
 * Pins down how catalogue text becomes numbers: the longest valid start of the string counts, the
 * rest is ignored, and nothing usable gives zero. The text lookup returns an empty string for a
 * value that is not a JSON string, which the converters then turn into zero.
 */
#include "data/TZDataText.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <string>

namespace {

struct IntCase {
    const char* text;
    int expected;
};

TEST(TZDataTextTest, IntegersAreTheLongestLeadingDecimalInteger) {
    // Leading white space and one sign are allowed, but the digits have to follow the sign
    // directly. Only decimal digits count, so "1e3" stops at 1 and "0x1A" at 0. Values beyond the
    // int range stick at its nearest end instead of wrapping.
    const IntCase cases[] = {
        {"120", 120},
        {"", 0},
        {"abc", 0},
        {"12 zombies", 12},
        {"  7", 7},
        {"\t\n-3", -3},
        {"+4", 4},
        {"-", 0},
        {"+-1", 0},
        {"- 1", 0},
        {"3.9", 3},
        {"1e3", 1},
        {"0x1A", 0},
        {"007", 7},
        {" 2 3", 2},
        {"-0", 0},
        {"2147483647", INT_MAX},
        {"2147483648", INT_MAX},
        {"-2147483648", INT_MIN},
        {"-99999999999999999999", INT_MIN},
        {"99999999999999999999999", INT_MAX},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TZDataText::toInt(c.text), c.expected) << '"' << c.text << '"';
    }
}

struct FloatCase {
    const char* text;
    float expected;
};

TEST(TZDataTextTest, FloatsAreTheLongestLeadingDecimalNumber) {
    // An exponent counts only when digits follow it, so "1e+" is 1. The words inf and nan are not
    // numbers here. Results too large become FLT_MAX with their sign, and results too small become
    // 0, so a caller never receives an infinity.
    const FloatCase cases[] = {
        {"0.5", 0.5f},       {"", 0.0f},
        {"  1.25", 1.25f},   {"-2.5", -2.5f},
        {"+3", 3.0f},        {".5", 0.5f},
        {"5.", 5.0f},        {"-.25", -0.25f},
        {"1e3", 1000.0f},    {"1E-2", 0.01f},
        {"2e+2", 200.0f},    {"1e", 1.0f},
        {"1e+", 1.0f},       {"3.5kg", 3.5f},
        {"1.2.3", 1.2f},     {".", 0.0f},
        {"-", 0.0f},         {"abc", 0.0f},
        {"inf", 0.0f},       {"nan", 0.0f},
        {"-infinity", 0.0f}, {"0x10", 0.0f},
        {"1e-400", 0.0f},    {"1e400", FLT_MAX},
        {"-1e39", -FLT_MAX}, {"0.000000000000000000000000000000000000000000000001e-400", 0.0f},
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(TZDataText::toFloat(c.text), c.expected) << '"' << c.text << '"';
    }
}

TEST(TZDataTextTest, AHugeDigitRunOverflowsToTheLargestFloat) {
    // Long input reaches the same limits without an exponent: 500 nines are far above FLT_MAX, and
    // a 1 after 500 zeros is far below the smallest float.
    EXPECT_FLOAT_EQ(TZDataText::toFloat(std::string(500, '9')), FLT_MAX);
    EXPECT_FLOAT_EQ(TZDataText::toFloat("0." + std::string(500, '0') + "1"), 0.0f);
}

TEST(TZDataTextTest, OnlyJsonStringsHaveText) {
    engine::ValueMap map{
        {"text", engine::Value("100")},
        {"number", engine::Value(100)},
        {"double", engine::Value(1.5)},
        {"flag", engine::Value(true)},
        {"null", engine::Value()},
        {"list", engine::Value(engine::ValueVector{"1"})},
        {"map", engine::Value(engine::ValueMap{{"a", engine::Value("1")}})},
    };
    EXPECT_EQ(TZDataText::text(map, "text"), "100");
    for (const char* key : {"number", "double", "flag", "null", "list", "map", "absent"}) {
        EXPECT_EQ(TZDataText::text(map, key), "") << key;
    }
}

}  // namespace
