/*
 * Checks that SpriteTable turns JSON into sprite definitions and reports bad content. A load that
 * fails returns false, fills in a message that starts from the given file name and leaves the
 * earlier entries in place. Looking up an unknown id with Get still yields something to draw. The
 * hex colour parser used for such content is tested on its own at the end.
 */
#include "engine/render/sprite_table.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/log.h"

namespace {

using engine::Json;
using engine::SpriteShape;
using engine::SpriteTable;

TEST(SpriteTable, LoadsSprites) {
    SpriteTable t;
    std::string error;
    ASSERT_TRUE(t.LoadJson(Json::parse(R"({"sprites": [
        {"id": "coin", "shape": "circle", "size": [0.5, 0.4], "color": "#FF8000", "outline": "#00000080",
         "label": "$", "labelColor": "#102030"},
        {"id": "plain"}]})"),
                           "sprites.json", &error))
        << error;
    EXPECT_EQ(t.Count(), 2u);
    const engine::SpriteDef* coin = t.Find("coin");
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->Shape, SpriteShape::Circle);
    EXPECT_EQ(coin->Size, engine::Vector2(0.5f, 0.4f));
    EXPECT_EQ(coin->Fill, engine::Color::FromBytes(255, 128, 0));
    // The last two of eight digits are alpha: hex 80 is 128.
    EXPECT_EQ(coin->Outline, engine::Color::FromBytes(0, 0, 0, 128));
    EXPECT_EQ(coin->Label, "$");
    const engine::SpriteDef* plain = t.Find("plain");
    ASSERT_NE(plain, nullptr);
    // An entry with nothing but an id becomes a 1 by 1 rectangle.
    EXPECT_EQ(plain->Shape, SpriteShape::Rect);
    EXPECT_EQ(plain->Size, engine::Vector2(1, 1));
}

TEST(SpriteTable, BadContentNamesTheFileSpriteAndFieldAndKeepsTheOldTable) {
    struct Case {
        const char* Json;
        // Text the message must contain. A sprite is named by its id, or by its position in the
        // list when the id is missing.
        const char* Mentions;
    } cases[] = {
        {R"({})", "\"sprites\""},
        {R"({"sprites": [{"shape": "rect"}]})", "sprite 0 field \"id\""},
        {R"({"sprites": [{"id": "a", "shape": "hexagon"}]})", "sprite \"a\" field \"shape\""},
        {R"({"sprites": [{"id": "a", "size": [1]}]})", "field \"size\""},
        {R"({"sprites": [{"id": "a", "size": [0, 1]}]})", "field \"size\""},
        {R"({"sprites": [{"id": "a", "color": "red"}]})", "sprite \"a\" field \"color\""},
        {R"({"sprites": [{"id": "a", "outline": "#12345"}]})", "field \"outline\""},
        {R"({"sprites": [{"id": "a", "label": 3}]})", "field \"label\""},
        {R"({"sprites": [{"id": "a"}, {"id": "a"}]})", "listed twice"},
    };
    for (const Case& c : cases) {
        SpriteTable t;
        // This entry must survive the failed load, even in the duplicate case, where the first
        // sprite of the list is valid.
        engine::SpriteDef kept;
        kept.Id = "kept";
        t.Add(kept);
        std::string error;
        EXPECT_FALSE(t.LoadJson(Json::parse(c.Json), "content/sprites.json", &error)) << c.Json;
        EXPECT_NE(error.find("content/sprites.json"), std::string::npos) << error;
        EXPECT_NE(error.find(c.Mentions), std::string::npos) << error;
        EXPECT_NE(t.Find("kept"), nullptr) << c.Json;
    }
}

TEST(SpriteTable, AnUnknownIdIsDrawnAsAMarkedShapeLoggedOnce) {
    SpriteTable t;
    engine::LogCapture log;
    const engine::SpriteDef& a = t.Get("ghost");
    const engine::SpriteDef& b = t.Get("ghost");
    // Equal addresses mean the placeholder is kept between lookups, so the first reference still
    // holds after the second call.
    EXPECT_EQ(&a, &b);
    EXPECT_EQ(a.Label, "ghost");
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "ghost"));
}

TEST(SpriteTable, TheGameSpriteTableLoads) {
    SpriteTable t;
    std::string error;
    // Reads the game's own content file, so a mistake in it shows up here.
    ASSERT_TRUE(t.LoadFile(std::string(GAME_CONTENT_DIR) + "/sprites.json", &error)) << error;
    EXPECT_GT(t.Count(), 0u);
}

TEST(SpriteTable, AFileThatCannotBeReadOrParsedKeepsTheTableAndSaysWhy) {
    const std::string broken =
        (std::filesystem::temp_directory_path() / "sprite_table_test_broken.json").string();
    // The temporary stream closes at the end of the statement, so the cut-off JSON is on disk
    // before LoadFile reads it.
    std::ofstream(broken) << R"({"sprites": [)";
    const std::string missing = "/nonexistent/sprites.json";
    const struct {
        std::string Path, Expected;
    } cases[] = {
        {missing, missing + ": cannot be read"},
        {broken, broken + ": not valid JSON: "},
    };
    for (const auto& c : cases) {
        SpriteTable t;
        std::string error;
        ASSERT_TRUE(t.LoadJson(Json::parse(R"({"sprites": [{"id": "coin"}]})"), "sprites.json", &error));
        EXPECT_FALSE(t.LoadFile(c.Path, &error));
        // rfind with position 0 tests for a prefix, which leaves the parser's own wording at the
        // end of the message open.
        EXPECT_EQ(error.rfind(c.Expected, 0), 0u) << error;
        EXPECT_NE(t.Find("coin"), nullptr) << c.Path;
    }
    std::filesystem::remove(broken);
}

TEST(HexColor, ParsesBothLengths) {
    EXPECT_EQ(engine::ParseHexColor("#FFFFFF"), engine::Color::White());
    EXPECT_EQ(engine::ParseHexColor("00ff0080"), engine::Color::FromBytes(0, 255, 0, 128));
    // Only six or eight hex digits count, after an optional #: #FFF is too short, seven digits fit
    // neither length and G is not a hex digit.
    for (const char* bad : {"", "#", "#FFF", "#GG0000", "#FFFFFFF"})
        EXPECT_FALSE(engine::ParseHexColor(bad)) << bad;
}

}  // namespace
