#pragma once
// The network time: read once per start of the game from the "date" header of an ordinary web
// response, so time-based features need not trust the device clock; plus operations that store
// and compare timestamps kept as text (see timestamp.h).
#include <functional>
#include <memory>
#include <string>

#include "core/services/time/date_time.h"
#include "core/services/time/network_settings.h"
#include "engine/routine/routine.h"

namespace engine::net {
class HttpGet;
}
namespace Client::Data::Core {
class SharedData;
}

namespace Client::Infrastructure::Services {

class TimeManagerService {
public:
    // Stores both and starts the network-time routine on the runner, which polls the request
    // once per frame; the endpoint comes from the content settings. The runner must outlive
    // the service. Without a runner nothing is started and the owner polls the request.
    TimeManagerService(Client::Data::Core::SharedData* data, engine::IRoutineRunner* coroutineRunner,
                       NetworkSettings settings = NetworkSettings::LoadOrDefault());
    // Stops the routines it started.
    ~TimeManagerService();
    TimeManagerService(const TimeManagerService&) = delete;
    TimeManagerService& operator=(const TimeManagerService&) = delete;

    // The server's time, offset 0; the default (year 1, offset 0) until the request succeeds.
    const DateTimeOffset& NetTime() const { return _netTime; }
    bool HasNetTime() const { return !(_netTime == DateTimeOffset()); }

    std::function<void()> OnSecondUpdate;

    void SaveWithNetTime(std::string& key, TimeSpan span);
    std::string ToStrCurrentTime(TimeSpan span) const;
    void AddTimeToExistTimer(std::string& key, TimeSpan span);
    DateTimeOffset LoadDateTimeOffset(const std::string& key) const;
    void SaveWithSpecifiedValue(std::string& key, const DateTimeOffset& time);
    bool IsNetTimeMoreThanSavedValue(const std::string& key) const;
    TimeSpan GetTime(const std::string& key) const;
    TimeSpan GetTimeDifference(const std::string& key, bool isCurrentMore) const;
    DateTimeOffset ToDTONetTimeAsUnixTime() const;
    DateTimeOffset ToDTOCurrentTimeAsUnixTime() const;

    // One frame of the network-time request: sends it on the first call, then advances it
    // without waiting. Returns true once it has ended (and on every later call).
    bool PollNetTimeRequest();
    bool IsNetTimeRequestDone() const { return _requestDone; }

    // Waits one second of scaled time, ticks, and goes on; nothing in the game starts it.
    engine::Routine UpdateTime();
    // One tick of that clock: invokes OnSecondUpdate and advances NetTime by a second.
    void TickSecond();

    const NetworkSettings& Settings() const { return _settings; }

private:
    void FinishRequest();
    engine::Routine NetTimeRoutine();

    // Held as the service's data says; none of its operations reads it.
    [[maybe_unused]] Client::Data::Core::SharedData* _data;
    engine::IRoutineRunner* _coroutineRunner;
    engine::RoutineHandle _netTimeRoutine;
    NetworkSettings _settings;
    DateTimeOffset _netTime;
    std::unique_ptr<engine::net::HttpGet> _request;
    bool _requestDone = false;
};

}  // namespace Client::Infrastructure::Services
