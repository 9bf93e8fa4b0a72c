/*
 * Decides which address is asked for the network time and how long a request may take.
 * LoadOrDefault takes a set override first, then the content file read by Load, and lets the
 * environment variable replace the endpoint last. Load validates strictly and returns either
 * complete settings or nothing.
 */
#include "core/services/time/network_settings.h"

#include <cstdlib>
#include <filesystem>

#include "engine/core/json.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"

namespace Client::Infrastructure::Services {

std::string NetworkSettings::DefaultPath() {
    return (std::filesystem::path(engine::Paths::ContentPath()) / "settings" / "network.json").string();
}

std::optional<NetworkSettings> NetworkSettings::Load(const std::string& path, std::string* error) {
    NetworkSettings settings;
    std::error_code ec;
    // With an error code this call does not throw; a path that cannot be examined counts as
    // missing and gives the defaults.
    if (!std::filesystem::exists(path, ec)) return settings;
    auto fail = [&](const std::string& what) -> std::optional<NetworkSettings> {
        if (error) *error = path + ": " + what;
        return std::nullopt;
    };
    auto json = engine::ReadJsonFile(path, error);
    if (!json) return std::nullopt;
    if (!json->is_object()) return fail("expected an object");
    if (json->contains("TimeEndpoint")) {
        const auto& v = (*json)["TimeEndpoint"];
        if (!v.is_string()) return fail("field TimeEndpoint: expected a text");
        settings.TimeEndpoint = v.get<std::string>();
        // An empty endpoint is accepted, as it means no request. Searching backwards from position
        // 0 tests only the start of the text.
        if (!settings.TimeEndpoint.empty() && settings.TimeEndpoint.rfind("https://", 0) != 0 &&
            settings.TimeEndpoint.rfind("http://", 0) != 0)
            return fail("field TimeEndpoint: expected an http:// or https:// address, got \"" +
                        settings.TimeEndpoint + "\"");
    }
    if (json->contains("TimeoutSeconds")) {
        const auto& v = (*json)["TimeoutSeconds"];
        // The negated comparison also refuses a value that is not a number.
        if (!v.is_number() || !(v.get<double>() > 0.0))
            return fail("field TimeoutSeconds: expected a number of seconds above 0");
        settings.TimeoutSeconds = v.get<double>();
    }
    // A misspelled name such as "Timeout" fails here instead of silently leaving the default in
    // force.
    for (const auto& item : json->items()) {
        if (item.key() != "TimeEndpoint" && item.key() != "TimeoutSeconds")
            return fail("unknown field " + item.key());
    }
    return settings;
}

namespace {
// A static inside a function is created on first use, so the slot is ready whenever SetOverride is
// first called.
std::optional<NetworkSettings>& OverrideSlot() {
    static std::optional<NetworkSettings> slot;
    return slot;
}
}  // namespace

void NetworkSettings::SetOverride(std::optional<NetworkSettings> settings) {
    OverrideSlot() = std::move(settings);
}

NetworkSettings NetworkSettings::LoadOrDefault() {
    // Returns before the file and the environment variable are looked at, so neither can alter an
    // override.
    if (OverrideSlot()) return *OverrideSlot();
    std::string error;
    auto loaded = Load(DefaultPath(), &error);
    NetworkSettings settings;
    if (loaded) {
        settings = *loaded;
    } else {
        // A broken file says nothing of where to ask: ask nowhere rather than at the built-in address.
        engine::Log::Error(error + "; no network-time request is made");
        settings.TimeEndpoint.clear();
    }
    // Runs after a failed load too, so the variable can supply an endpoint when the file is
    // broken.
    if (const char* endpoint = std::getenv("GAME_TIME_ENDPOINT")) {
        const std::string value = endpoint;
        settings.TimeEndpoint = value == "off" ? std::string() : value;
    }
    return settings;
}

}  // namespace Client::Infrastructure::Services
