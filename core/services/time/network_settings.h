#pragma once
// Where the network time comes from: content/settings/network.json.
#include <optional>
#include <string>

namespace Client::Infrastructure::Services {

struct NetworkSettings {
    // Any web server whose responses carry the standard "date" header. Empty: no request is
    // made and the network time stays unset.
    std::string TimeEndpoint = "https://example.com/";
    // Bound of the whole request; a request that takes longer counts as a connection error.
    double TimeoutSeconds = 20.0;

    // The settings file under the content folder.
    static std::string DefaultPath();
    // Reads the file. A missing file gives the defaults. A file that cannot be parsed, or a
    // field of the wrong type or value, gives nothing and an error naming the file and field.
    static std::optional<NetworkSettings> Load(const std::string& path, std::string* error);
    // The settings the game uses: the override when one is set; otherwise Load() of the
    // default path (on an error, written to the log, no endpoint: no request). The environment variable
    // GAME_TIME_ENDPOINT, when set, replaces the endpoint; "off" or "" turns the request off,
    // so test and CI runs of the whole game never reach outside the machine.
    static NetworkSettings LoadOrDefault();
    // Settings that LoadOrDefault returns as they are (tests and tools); nothing clears it.
    static void SetOverride(std::optional<NetworkSettings> settings);
};

}  // namespace Client::Infrastructure::Services
