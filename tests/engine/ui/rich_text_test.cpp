/*
 * Checks how tagged label text is split into styled runs, how the same text reads with its tags
 * stripped, and how a label turns sprite numbers into sprite names. A table of sources goes
 * through the parser and the stripper side by side, so the two must agree on what counts as a tag.
 * The later tests cover alpha blending and the sprite sheets, which live in one shared library
 * that a label consults through its own sheet id. Tests that load sheets clear that library first,
 * since entries left by another test would change the lookups.
 */
#include "engine/render/rich_text.h"

#include <gtest/gtest.h>

#include "engine/scene/scene.h"
#include "engine/ui/text.h"

namespace engine {
namespace {

// W is passed to the parser as the base colour, so an expected run carrying W is one that no
// colour tag covers.
const Color W = Color::White();
const Color Red = Color::FromBytes(255, 0, 0);
const Color Teal = Color::FromBytes(0, 128, 128);
// Alpha 128 is hex 80, matching the last two digits of #0000FF80 in the table.
const Color HalfBlue = Color::FromBytes(0, 0, 255, 128);

struct Case {
    const char* Name;
    const char* Source;
    std::vector<RichRun> Runs;
    const char* Plain;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Case;
// failures then print the case name instead of raw bytes.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.Name;
}

class RichTextCases : public ::testing::TestWithParam<Case> {};

TEST_P(RichTextCases, ParsesIntoStyledRuns) {
    const Case& c = GetParam();
    EXPECT_EQ(ParseRichText(c.Source, W), c.Runs) << c.Source;
    EXPECT_EQ(StripRichText(c.Source), c.Plain) << c.Source;
}

// Expected runs list text, colour, bold and sprite index, with -1 for a run that is text.
// Neighbouring text of one style is a single run: "</b>a</color>b" gives just "ab". A sprite gets
// its own run with empty text, so it adds nothing to the plain string. The names become test
// names, so they must be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Tags, RichTextCases,
    ::testing::Values(
        Case{"Plain", "Start", {{"Start", W, false, -1}}, "Start"},
        Case{"LongColour",
             "a<color=#FF0000>b</color>c",
             {{"a", W, false, -1}, {"b", Red, false, -1}, {"c", W, false, -1}},
             "abc"},
        Case{"ColourWithAlpha", "<color=#0000FF80>x", {{"x", HalfBlue, false, -1}}, "x"},
        Case{"ShortColour",
             "<#008080>12</color> left",
             {{"12", Teal, false, -1}, {" left", W, false, -1}},
             "12 left"},
        Case{"Bold", "<b>Big</b> win", {{"Big", W, true, -1}, {" win", W, false, -1}}, "Big win"},
        Case{"NestedColours",
             "<#FF0000>r<#008080>t</color>r</color>",
             {{"r", Red, false, -1}, {"t", Teal, false, -1}, {"r", Red, false, -1}},
             "rtr"},
        // Each style ends at its own closing tag, whatever the nesting.
        Case{"MisNested",
             "<b><#FF0000>x</b>y</color>z",
             {{"x", Red, true, -1}, {"y", Red, false, -1}, {"z", W, false, -1}},
             "xyz"},
        Case{"StrayClosingTags", "</b>a</color>b", {{"ab", W, false, -1}}, "ab"},
        Case{"UnclosedRunsToTheEnd", "<b>a<#FF0000>b", {{"a", W, true, -1}, {"b", Red, true, -1}}, "ab"},
        Case{"InlineSprites", "0 <sprite=0>", {{"0 ", W, false, -1}, {"", W, false, 0}}, "0 "},
        Case{"SpriteFirstThenText", "<sprite=12> 500", {{"", W, false, 12}, {" 500", W, false, -1}}, " 500"},
        Case{"SpriteTakesTheCurrentColour", "<#FF0000><sprite=1>", {{"", Red, false, 1}}, ""},
        Case{"UnknownTagsAreText", "<size=20>a<i>", {{"<size=20>a<i>", W, false, -1}}, "<size=20>a<i>"},
        Case{"MalformedColourIsText",
             "<color=#FF00>a<#GG0000>",
             {{"<color=#FF00>a<#GG0000>", W, false, -1}},
             "<color=#FF00>a<#GG0000>"},
        Case{"LoneBrackets",
             "1 < 2 > 0 <b>3",
             {{"1 < 2 > 0 ", W, false, -1}, {"3", W, true, -1}},
             "1 < 2 > 0 3"},
        Case{"UnterminatedTag", "a <b", {{"a <b", W, false, -1}}, "a <b"},
        Case{"CaseInsensitiveNames",
             "<B>x</B><COLOR=#FF0000>y",
             {{"x", W, true, -1}, {"y", Red, false, -1}},
             "xy"}),
    [](const auto& info) { return std::string(info.param.Name); });

// A tag's alpha is multiplied by the label's: without its own alpha, red keeps 0.5, while 80 gives
// 128/255 * 0.5, about 0.251, hence the wider tolerance.
TEST(RichText, TagColourAlphaFollowsTheLabelAlpha) {
    Color faded{1, 1, 1, 0.5f};
    auto runs = ParseRichText("a<#FF0000>b<#0000FF80>c", faded);
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_FLOAT_EQ(runs[0].Color.a, 0.5f);
    EXPECT_FLOAT_EQ(runs[1].Color.a, 0.5f);
    EXPECT_NEAR(runs[2].Color.a, 0.25f, 0.01f);
}

TEST(RichText, LabelResolvesInlineSpritesAgainstItsOwnSheet) {
    auto& sheets = SpriteSheetLibrary::Instance();
    sheets.Clear();
    std::string error;
    ASSERT_TRUE(sheets.LoadJson(Json::parse(R"({"sheets":[{"id":"money","sprites":["coin","gem"]},
                                                        {"id":"other","sprites":["star"]}]})"),
                                "test", &error))
        << error;
    Scene scene("RichTextSheets");
    auto& label = scene.CreateObject("Label").AddComponent<Text>();
    label.SpriteAsset = {"money"};
    label.SetText("<sprite=1> 5");
    auto runs = label.Runs();
    ASSERT_EQ(runs.size(), 2u);
    // Asserted rather than expected, because the next line dereferences the pointer.
    ASSERT_TRUE(label.InlineSprite(runs[0].Sprite));
    EXPECT_EQ(*label.InlineSprite(runs[0].Sprite), "gem");
    EXPECT_EQ(label.InlineSprite(2), nullptr);  // past the end of its sheet
    // Only the sheet id changes here, with no new SetText, and index 0 already resolves in the new
    // sheet.
    label.SpriteAsset = {"other"};
    EXPECT_EQ(*label.InlineSprite(0), "star");
    EXPECT_EQ(label.PlainText(), " 5");

    label.RichText = false;  // tags are then ordinary text
    EXPECT_EQ(label.PlainText(), "<sprite=1> 5");
    sheets.Clear();
}

TEST(RichText, BadSheetFileAddsNothingAndNamesTheEntry) {
    auto& sheets = SpriteSheetLibrary::Instance();
    sheets.Clear();
    std::string error;
    // The second sheet lists a number where a sprite name belongs. The valid "ok" sheet before it
    // must not stay behind either, so a failed load leaves the library as it was.
    EXPECT_FALSE(
        sheets.LoadJson(Json::parse(R"({"sheets":[{"id":"ok","sprites":["a"]},{"id":"bad","sprites":[1]}]})"),
                        "sheets.json", &error));
    EXPECT_NE(error.find("sheets.json"), std::string::npos);
    EXPECT_NE(error.find("'bad'"), std::string::npos);
    EXPECT_EQ(sheets.Find("ok", 0), nullptr);
}

}  // namespace
}  // namespace engine
