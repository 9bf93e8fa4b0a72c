/*
 * Feeds argument lists to the command line parser and checks the options it fills in or the error
 * it gives. A small helper adds the program name, so the tests list only the options themselves.
 * The accepting test reuses one result object throughout, which also shows that a parse starts
 * again from the defaults; the rejecting test goes through a table of bad input.
 */
#include "engine/app/command_line.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::CommandLine;

// The list is taken by value because the program name is inserted at its front, where argv[0]
// belongs. No null pointer follows the last argument, so the parser has to go by the count.
bool Parse(std::vector<const char*> args, CommandLine& out, std::string& error) {
    args.insert(args.begin(), "game");
    return engine::ParseCommandLine(static_cast<int>(args.size()), args.data(), out, &error);
}

TEST(CommandLine, ReadsEveryOption) {
    CommandLine c;
    std::string error;
    ASSERT_TRUE(
        Parse({"--headless", "--frames", "3", "--seed=42", "--data-dir", "/tmp/d", "--content=/c"}, c, error))
        << error;
    EXPECT_TRUE(c.Headless);
    EXPECT_EQ(c.Frames, 3);
    ASSERT_TRUE(c.Seed.has_value());
    EXPECT_EQ(*c.Seed, 42u);
    EXPECT_EQ(c.DataDir, "/tmp/d");
    EXPECT_EQ(c.ContentDir, "/c");
    EXPECT_FALSE(c.Help);

    ASSERT_TRUE(Parse({"--screenshot", "x.png", "--seed", "4294967295"}, c, error)) << error;
    EXPECT_EQ(c.Screenshot, "x.png");
    EXPECT_EQ(*c.Seed, 4294967295u);
    // The previous parse set Frames to 3 and Headless to true. Seeing -1 and false here means that
    // old values do not carry over.
    EXPECT_EQ(c.Frames, -1);
    EXPECT_FALSE(c.Headless);

    // The developer options repeat; a path may itself hold an '@' (the last one splits).
    ASSERT_TRUE(Parse({"--show", "GameScreen", "--tap", "Game/GameUI/A@3", "--show=SettingScreen",
                       "--tap=Game/GameUI/@B@12"},
                      c, error))
        << error;
    // A show without a frame gets frame 1.
    EXPECT_EQ(c.Show, (std::vector<engine::FrameOption>{{"GameScreen", 1}, {"SettingScreen", 1}}));
    EXPECT_EQ(c.Taps, (std::vector<engine::TapOption>{{"Game/GameUI/A", 3}, {"Game/GameUI/@B", 12}}));

    // A show may name its frame; a raise always does.
    ASSERT_TRUE(Parse({"--show", "ChooseUpgradeScreen@90", "--raise", "InitUpgradesRequest@89"}, c, error))
        << error;
    EXPECT_EQ(c.Show, (std::vector<engine::FrameOption>{{"ChooseUpgradeScreen", 90}}));
    EXPECT_EQ(c.Raise, (std::vector<engine::FrameOption>{{"InitUpgradesRequest", 89}}));

    ASSERT_TRUE(Parse({"--help"}, c, error));
    EXPECT_TRUE(c.Help);

    // A value that looks like an option is given with "=".
    ASSERT_TRUE(Parse({"--data-dir=--odd", "--content", "-c"}, c, error)) << error;
    EXPECT_EQ(c.DataDir, "--odd");
    EXPECT_EQ(c.ContentDir, "-c");
}

TEST(CommandLine, RejectsBadOptionsNamingThem) {
    // Mentions is a part of the message that must appear, so the user can tell which option or
    // value was wrong. The table covers the limits (frame 0, and a seed one above the largest
    // 32-bit value), an option standing where a value is expected, and --headless together with
    // --screenshot, which are refused as a pair.
    struct Case {
        std::vector<const char*> Args;
        const char* Mentions;
    } cases[] = {
        {{"--frames"}, "--frames"},
        {{"--frames", "0"}, "--frames"},
        {{"--frames", "-2"}, "--frames"},
        {{"--frames", "3x"}, "3x"},
        {{"--seed", "4294967296"}, "--seed"},
        {{"--seed", "-1"}, "--seed"},
        {{"--data-dir"}, "--data-dir"},
        {{"--data-dir", "--frames", "3"}, "--data-dir needs a path"},
        {{"--content", "--headless"}, "--content needs a path"},
        {{"--screenshot", "--seed", "1"}, "--screenshot needs a path"},
        {{"--frames", "--headless"}, "--frames needs"},
        {{"--seed", "--frames", "2"}, "--seed needs"},
        {{"--content="}, "--content"},
        {{"--headless=yes"}, "--headless"},
        {{"--fast"}, "--fast"},
        {{"--headless", "--screenshot", "a.png"}, "--headless"},
        {{"--show"}, "--show"},
        {{"--show="}, "--show"},
        {{"--tap", "Game/GameUI/Start"}, "Game/GameUI/Start"},
        {{"--tap", "Game/GameUI/Start@"}, "--tap"},
        {{"--tap", "@4"}, "@4"},
        {{"--tap", "Start@0"}, "Start@0"},
        {{"--tap", "Start@two"}, "Start@two"},
        {{"--tap"}, "--tap"},
        {{"--show", "Pause@0"}, "Pause@0"},
        {{"--show", "Pause@"}, "--show needs NAME or NAME@FRAME"},
        {{"--raise", "InitUpgradesRequest"}, "REQUEST@FRAME"},
        {{"--raise", "InitUpgradesRequest@x"}, "InitUpgradesRequest@x"},
        {{"--raise"}, "--raise"},
    };
    for (const Case& k : cases) {
        CommandLine c;
        std::string error;
        EXPECT_FALSE(Parse(k.Args, c, error)) << k.Args[0];
        EXPECT_NE(error.find(k.Mentions), std::string::npos) << error;
    }
}

TEST(CommandLine, UsageListsTheOptions) {
    std::string usage = engine::CommandLineUsage("game");
    // This list is kept by hand, so a new option is checked only once it is added here.
    for (const char* o : {"--help", "--headless", "--frames", "--seed", "--data-dir", "--content",
                          "--screenshot", "--show", "--tap", "--raise"})
        EXPECT_NE(usage.find(o), std::string::npos) << o;
}

}  // namespace
