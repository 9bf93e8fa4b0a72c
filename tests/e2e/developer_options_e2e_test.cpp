// The executable's developer options: --show and --tap act on the running game, and a missing,
// hidden or covered element ends the run with its error and a non-zero exit.
#include <gtest/gtest.h>

#include "tests/e2e/game_driver.h"

namespace {

using e2e::RunGame;

class DeveloperOptionsE2E : public ::testing::Test {
protected:
    void SetUp() override {
        if (e2e::GameExecutable().empty()) GTEST_SKIP() << "the game executable is not built";
    }
    e2e::RunResult Run(const std::string& options) {
        return RunGame("--headless --frames 8 --seed 1 --data-dir " + _data.Path.string() + " " + options);
    }
    e2e::TempFolder _data;
};

TEST_F(DeveloperOptionsE2E, ShowAndTapActOnTheRunningGame) {
    e2e::RunResult run = Run("--tap Game/GameUI/MainMenuScreen/startWorldScreen/settingsButton@3");
    EXPECT_EQ(run.Status, 0) << run.Output;
    EXPECT_NE(run.Output.find("Screen shown: SettingScreen"), std::string::npos) << run.Output;

    run = Run("--show SelectWorldScreen --show DeveloperCanvas");
    EXPECT_EQ(run.Status, 0) << run.Output;
    EXPECT_NE(run.Output.find("--show SelectWorldScreen"), std::string::npos) << run.Output;

    // A show at a frame of its own; a request raised as a system raises it (the draw needs a hero,
    // which the menu has not set up: it says so).
    run = Run("--show PauseScreen@5 --raise InitUpgradesRequest@3");
    EXPECT_EQ(run.Status, 0) << run.Output;
    const auto raised = run.Output.find("--raise InitUpgradesRequest");
    ASSERT_NE(raised, std::string::npos) << run.Output;
    EXPECT_NE(run.Output.find("no hero is set; the upgrade offer is dropped", raised), std::string::npos)
        << run.Output;
    EXPECT_NE(run.Output.find("--show PauseScreen", raised), std::string::npos) << run.Output;
}

TEST_F(DeveloperOptionsE2E, AMissingHiddenOrCoveredElementStopsTheRun) {
    struct Case {
        const char* Options;
        const char* Says;
    } cases[] = {
        {"--tap Game/GameUI/MainMenuScreen/noSuchButton@2", "not found"},
        {"--tap Game/GameUI/SettingScreen/window/closeButton@2", "is not active"},
        {"--show SettingScreen --tap Game/GameUI/MainMenuScreen/startButton@4", "is covered by"},
        {"--show NoSuchScreen", "no object of that name"},
        {"--raise NoSuchRequest@2", "no request of that name"},
    };
    for (const Case& c : cases) {
        e2e::RunResult run = Run(c.Options);
        EXPECT_NE(run.Status, 0) << c.Options << "\n" << run.Output;
        EXPECT_NE(run.Output.find(c.Says), std::string::npos) << c.Options << "\n" << run.Output;
    }
    e2e::RunResult run = Run("--tap startButton");
    EXPECT_EQ(run.Status, 2) << run.Output;
    EXPECT_NE(run.Output.find("PATH@FRAME"), std::string::npos) << run.Output;
}

}  // namespace
