/*
 * Feeds the analytics service a hand-filled player record and compares the parameter map returned
 * for an event: world, level and fail count from a complete record, a caller's own pair, and an
 * empty map when data is absent.
 */
#include <gtest/gtest.h>

#include "core/services/analytics/analytic_service.h"
#include "data/player/player_data.h"
#include "data/shared/shared_data.h"
#include "engine/core/log.h"

namespace {

using Client::Infrastructure::Services::AnalyticService;

TEST(AnalyticServiceParameters, BuiltFromTheCurrentWorld) {
    ::Data::PlayerData player;
    player.WorldIdx = 2;
    player.EventWorldIdx = 7;
    // The fail count 3 sits under key 2, the value of WorldIdx; 2, 7 and 3 differ, so swapped
    // fields would show.
    player.NumberOfFailsPerLevel.Set(2, 3);
    Client::Data::Core::SharedData shared;
    shared.PlayerData = &player;
    AnalyticService analytics(&shared);
    const std::map<std::string, std::string> expected{
        {"level_number", "7"}, {"map_number", "2"}, {"number_of_fails_at_this_level", "3"}};
    EXPECT_EQ(analytics.LogEventWithAllData("level_start"), expected);
    EXPECT_EQ(analytics.LogEventWithParameter("e", "p", "v"),
              (std::map<std::string, std::string>{{"p", "v"}}));
}

TEST(AnalyticServiceParameters, MissingFailCountIsReportedNotThrown) {
    ::Data::PlayerData player;
    player.WorldIdx = 99;
    Client::Data::Core::SharedData shared;
    shared.PlayerData = &player;
    AnalyticService analytics(&shared);
    engine::LogCapture log;
    // No fail count exists for world 99, so the map is empty and the error names the world.
    EXPECT_TRUE(analytics.LogEventWithAllData("level_start").empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "world 99"));
    EXPECT_TRUE(AnalyticService(nullptr).LogEventWithAllData("x").empty());
}

}  // namespace
