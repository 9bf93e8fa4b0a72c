/*
 * Builds the parameter maps for analytics events and returns them to the caller; nothing is sent
 * from here. An empty map means that the player data or the fail count was lacking, which is also
 * logged.
 */
#include "core/services/analytics/analytic_service.h"

#include "data/player/player_data.h"
#include "data/shared/shared_data.h"
#include "engine/core/log.h"

namespace Client::Infrastructure::Services {

std::map<std::string, std::string> AnalyticService::LogEventWithAllData(const std::string& eventName) {
    if (!_data || !_data->PlayerData) {
        engine::Log::Error(engine::Str("AnalyticService: no player data for event ", eventName));
        return {};
    }
    const ::Data::PlayerData& player = *_data->PlayerData;
    // Looked up by WorldIdx, not EventWorldIdx; a world without an entry is an error, not zero
    // fails.
    const int* fails = player.NumberOfFailsPerLevel.Find(player.WorldIdx);
    if (!fails) {
        engine::Log::Error(engine::Str("AnalyticService: event ", eventName, ": no fail count for world ",
                                       player.WorldIdx, " in NumberOfFailsPerLevel"));
        return {};
    }
    // With EventWorldIdx 7, WorldIdx 2 and 3 fails the values are "7", "2" and "3".
    return {{"level_number", std::to_string(player.EventWorldIdx)},
            {"map_number", std::to_string(player.WorldIdx)},
            {"number_of_fails_at_this_level", std::to_string(*fails)}};
}

// The event name has no effect on the result.
std::map<std::string, std::string> AnalyticService::LogEventWithParameter(const std::string&,
                                                                          const std::string& parameterName,
                                                                          const std::string& value) {
    return {{parameterName, value}};
}

}  // namespace Client::Infrastructure::Services
