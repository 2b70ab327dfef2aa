/*
 * Checks how the desktop command line becomes an Options record. The tests hand their arguments to
 * a small helper, which puts a program name in front and calls parseOptions, and then look at the
 * record or at the reason for a refusal. They cover the defaults, accepted values, refused input
 * and the help text. The help test goes through the GH_DESKTOP_OPTIONS table, so an option added
 * there is looked for in the help without a change here.
 */
#include "Options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using host::Options;
using host::parseOptions;

namespace {

bool parse(std::vector<const char*> args, Options& out, std::string& error) {
    // Argument 0 is the program name, as in main. The vector is a copy, so a caller's args[0] is
    // still the option itself.
    args.insert(args.begin(), "gravel-havoc");
    return parseOptions(static_cast<int>(args.size()), args.data(), out, error);
}

TEST(DesktopOptions, DefaultsWithoutArguments) {
    Options o;
    std::string error;
    ASSERT_TRUE(parse({}, o, error)) << error;
    EXPECT_EQ(o.size.width, 1280);
    EXPECT_EQ(o.size.height, 720);
    EXPECT_FALSE(o.headless);
    EXPECT_EQ(o.frames, 0);
    EXPECT_FALSE(o.fast);
    EXPECT_EQ(o.renderer, "auto");
    EXPECT_TRUE(o.screenshot.empty());
    EXPECT_TRUE(o.screenshotEvery.text.empty());
    EXPECT_FALSE(o.help);
}

TEST(DesktopOptions, EveryOptionIsRead) {
    Options o;
    std::string error;
    ASSERT_TRUE(parse({"--size", "800x600", "--headless", "--frames", "120", "--fast",
                       "--screenshot", "out.png", "--screenshot-every", "10", "shots", "--data-dir",
                       "/tmp/d", "--renderer", "software", "--demo"},
                      o, error))
        << error;
    EXPECT_EQ(o.size.width, 800);
    EXPECT_EQ(o.size.height, 600);
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 120);
    EXPECT_TRUE(o.fast);
    EXPECT_EQ(o.screenshot, "out.png");
    // This option takes two values: the 10 goes to number and the folder to text.
    EXPECT_EQ(o.screenshotEvery.number, 10);
    EXPECT_EQ(o.screenshotEvery.text, "shots");
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(o.renderer, "software");
    EXPECT_TRUE(o.demo);
}

TEST(DesktopOptions, BadArgumentsAreRefusedWithAReason) {
    // The rows cover unknown options, missing values, a missing second value, trailing letters, a
    // number too large to hold, and sizes or intervals out of range.
    const std::vector<std::vector<const char*>> bad = {
        {"--bogus"},
        {"--frames"},
        {"--frames", "-1"},
        {"--frames", "12abc"},
        {"--frames", "99999999999999999999999"},
        {"--size", "1280"},
        {"--size", "x720"},
        {"--size", "10x10"},
        {"--size", "100000x720"},
        {"--screenshot-every", "5"},
        {"--screenshot-every", "0", "dir"},
        {"--renderer", "vulkan"},
        {"--screenshot"},
    };
    for (const auto& args : bad) {
        Options o;
        std::string error;
        EXPECT_FALSE(parse(args, o, error)) << args[0];
        EXPECT_FALSE(error.empty()) << args[0];
    }
}

TEST(DesktopOptions, HelpListsEveryOption) {
    Options o;
    std::string error;
    ASSERT_TRUE(parse({"--help"}, o, error));
    EXPECT_TRUE(o.help);
    const std::string text = host::usage("gravel-havoc");
// Of the columns in the table only the flag is used; each row expands to one check.
#define GH_EXPECT_LISTED(kind, field, def, flag, args, help) \
    EXPECT_NE(text.find(flag), std::string::npos) << flag;
    GH_DESKTOP_OPTIONS(GH_EXPECT_LISTED)
#undef GH_EXPECT_LISTED
}

}  // namespace
