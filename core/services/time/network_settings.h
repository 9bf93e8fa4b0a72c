#pragma once
// Where the network time comes from: content/settings/network.json.
#include <optional>
#include <string>

namespace Client::Infrastructure::Services {

struct NetworkSettings {
    // Any web server whose responses carry the standard "date" header.
    std::string TimeEndpoint = "https://example.com/";
    // Bound of the whole request; a request that takes longer counts as a connection error.
    double TimeoutSeconds = 20.0;

    // The settings file under the content folder.
    static std::string DefaultPath();
    // Reads the file. A missing file gives the defaults. A file that cannot be parsed, or a
    // field of the wrong type or value, gives nothing and an error naming the file and field.
    static std::optional<NetworkSettings> Load(const std::string& path, std::string* error);
    // Load() of the default path; on an error writes it to the log and returns the defaults.
    static NetworkSettings LoadOrDefault();
};

}  // namespace Client::Infrastructure::Services
