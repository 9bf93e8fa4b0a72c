#pragma once
// Event parameters prepared from the player data. Nothing is sent anywhere: the built map is
// returned to the caller and otherwise dropped.
#include <map>
#include <string>

namespace Client::Data::Core {
class SharedData;
}

namespace Client::Infrastructure::Services {

class AnalyticService {
public:
    explicit AnalyticService(Client::Data::Core::SharedData* data) : _data(data) {}

    // "level_number", "map_number" and "number_of_fails_at_this_level" of the current world,
    // in decimal. Without player data, or without a fail count for the current world, writes
    // an error and returns an empty map.
    std::map<std::string, std::string> LogEventWithAllData(const std::string& eventName);
    std::map<std::string, std::string> LogEventWithParameter(const std::string& eventName,
                                                             const std::string& parameterName,
                                                             const std::string& value);

private:
    Client::Data::Core::SharedData* _data;
};

}  // namespace Client::Infrastructure::Services
