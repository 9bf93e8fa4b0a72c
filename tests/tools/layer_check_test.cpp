// The include ladder: the repository keeps it, and a planted upward include is reported with its
// file and line.
#include <gtest/gtest.h>

#include <sstream>

#include "tools/layer_check/layer_rules.h"

namespace {

// The path serves as the name of the including file and decides its rung. The source comes from
// the string, so no such file has to exist on disk.
std::vector<layers::Violation> Check(const std::string& path, const std::string& source) {
    std::istringstream in(source);
    return layers::CheckFile(path, in);
}

TEST(LayerCheck, TheRepositoryKeepsTheLadder) {
    const auto violations = layers::CheckTree(GAME_SOURCE_DIR);
    std::string report;
    // Gathers every violation into the failure message, so one run shows all the includes that
    // need attention.
    for (const auto& v : violations) report += v.Text() + "\n";
    EXPECT_TRUE(violations.empty()) << report;
}

TEST(LayerCheck, IncludesAreJudgedByTheirRungs) {
    struct Case {
        const char* file;
        const char* include;
        bool allowed;
    };
    // The folder alone does not decide. From battle/, level_requests.h of shooting/ is allowed
    // while level_system.h is not, and damage_components.h may include turn_components.h but not
    // turn_system.h, although all three lie in battle/.
    const Case cases[] = {
        {"battle/turns/turn_system.cpp", "core/timers/timer.h", true},
        {"battle/turns/turn_system.cpp", "battle/damage/damage_system.h", true},
        {"battle/turns/turn_system.cpp", "ui/registry/game_ui.h", false},
        {"battle/turns/turn_system.cpp", "shooting/level/level_system.h", false},
        {"battle/hero/ride.cpp", "shooting/level/level_requests.h", true},
        {"core/game/game_systems.cpp", "battle/damage/damage_components.h", false},  // not even data
        {"core/tutorial/tutorial_system.h", "ui/registry/game_ui.h", false},
        {"core/game/game_systems.cpp", "core/entry/entry_point.h", false},
        {"core/entry/system_groups.cpp", "ui/input/user_interface_systems.h", true},
        {"data/player/player_data.h", "battle/damage/damage_components.h", false},
        {"engine/ecs/world.h", "data/enums.h", false},
        {"ui/screens/hud/game_screen.cpp", "shooting/level/level_system.h", true},
        {"tests/battle/turn_test.cpp", "ui/registry/game_ui.h", true},
        {"battle/damage/damage_components.h", "battle/turns/turn_system.h", false},
        {"battle/damage/damage_components.h", "battle/turns/turn_components.h", true},
        {"shooting/level/level_requests.h", "core/factory/shared_components.h", true},
    };
    for (const auto& c : cases) {
        const auto found = Check(c.file, std::string("#include <vector>\n#include \"") + c.include + "\"\n");
        EXPECT_EQ(found.empty(), c.allowed) << c.file << " -> " << c.include;
        if (!found.empty()) {
            EXPECT_EQ(found[0].Line, 2);
            EXPECT_EQ(found[0].File, c.file);
        }
    }
}

TEST(LayerCheck, APlantedUpwardIncludeIsReportedWithFileAndLine) {
    namespace fs = std::filesystem;
    const fs::path root =
        fs::temp_directory_path() /
        ("layer_check_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    // The folder's name can repeat from one run to the next, so remains of a run that stopped
    // early are cleared first. Removing a folder that does not exist is no error.
    fs::remove_all(root);
    fs::create_directories(root / "core" / "cheats");
    fs::create_directories(root / "ui" / "registry");
    std::ofstream(root / "ui" / "registry" / "game_ui.h")
        << "#pragma once\n#include \"core/cheats/cheat_system.h\"\n";
    std::ofstream(root / "core" / "cheats" / "cheat_system.h") << "#pragma once\n";
    // The first tree includes downward only, from ui to core, and must pass. This shows that the
    // violation found later comes from the planted line alone.
    EXPECT_TRUE(layers::CheckTree(root).empty());

    std::ofstream(root / "core" / "cheats" / "cheat_system.h")
        << "#pragma once\n\n#include \"ui/registry/game_ui.h\"\n";
    const auto found = layers::CheckTree(root);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].Text(),
              "core/cheats/cheat_system.h:3: includes ui/registry/game_ui.h: core may not include ui, which "
              "is above it");
    fs::remove_all(root);
}

}  // namespace
