// The interface's shared files are required: a missing or broken controllers or sprite-sheet
// file stops the start with an error naming the file and what is wrong in it.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/json.h"
#include "tests/e2e/game_driver.h"

namespace {

namespace fs = std::filesystem;

struct BrokenCase {
    const char* Name;
    const char* File;                          // under content/ui
    std::function<void(engine::Json&)> Break;  // null: the file is removed
    std::vector<const char*> Says;
};

TEST(InterfaceAssetsE2E, AMissingOrBrokenFileStopsTheStartNamingFileAndField) {
    const BrokenCase cases[] = {
        {"no controllers", "controllers.json", nullptr, {"controllers.json"}},
        {"a transition to no state",
         "controllers.json",
         [](engine::Json& j) { j["controllers"][0]["transitions"][0]["to"] = "Nowhere"; },
         {"controllers.json", "'Nowhere' is not a state"}},
        {"no sprite sheets", "sprite_sheets.json", nullptr, {"sprite_sheets.json"}},
        {"a sheet without its sprites",
         "sprite_sheets.json",
         [](engine::Json& j) { j["sheets"][1].erase("sprites"); },
         {"sprite_sheets.json", "sheet 'crystal'", "\"sprites\""}},
    };
    for (const BrokenCase& c : cases) {
        SCOPED_TRACE(c.Name);
        e2e::TempFolder folder;
        const fs::path content = folder.Path / "content";
        fs::copy(GAME_CONTENT_DIR, content, fs::copy_options::recursive);
        const fs::path file = content / "ui" / c.File;
        if (c.Break) {
            engine::Json j = engine::Json::parse(std::ifstream(file));
            c.Break(j);
            std::ofstream(file) << j.dump();
        } else {
            fs::remove(file);
        }
        e2e::GameDriver game("", folder.Path / "data", content.string());
        EXPECT_FALSE(game.Ok());
        for (const char* says : c.Says) EXPECT_NE(game.Error().find(says), std::string::npos) << game.Error();
    }
}

}  // namespace
