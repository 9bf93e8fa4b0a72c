/*
 * Obtains the network time with one web request and does timestamp arithmetic on it. The
 * constructor's routine calls PollNetTimeRequest each frame until FinishRequest has read the date
 * header into _netTime. That value then moves only through TickSecond. The key operations keep
 * timestamps as millisecond text in strings owned by the caller.
 */
#include "core/services/time/time_manager_service.h"

#include "core/services/time/timestamp.h"
#include "engine/core/log.h"
#include "engine/net/http_get.h"

namespace Client::Infrastructure::Services {

namespace {

// The instant stored under a key; a damaged key is reported and read as nothing.
std::optional<DateTimeOffset> ReadKey(const std::string& key, const char* operation) {
    // An empty key means no timestamp was stored, so it is not reported as damage.
    if (key.empty()) return {};
    auto time = ParseTimestampText(key);
    if (!time)
        engine::Log::Error(
            engine::Str(operation, ": stored timestamp \"", key, "\" is not a number of milliseconds"));
    return time;
}

// The round trip through milliseconds drops finer ticks and also resets the offset to 0.
DateTimeOffset CutToMilliseconds(const DateTimeOffset& t) {
    return DateTimeOffset::FromUnixTimeMilliseconds(t.ToUnixTimeMilliseconds());
}

}  // namespace

TimeManagerService::TimeManagerService(Client::Data::Core::SharedData* data,
                                       engine::IRoutineRunner* coroutineRunner, NetworkSettings settings)
    : _data(data), _coroutineRunner(coroutineRunner), _settings(std::move(settings)) {
    // Started in the body, when all members are initialised, because the routine works on them.
    if (_coroutineRunner) _netTimeRoutine = _coroutineRunner->StartRoutine(NetTimeRoutine());
}

TimeManagerService::~TimeManagerService() {
    // The routine uses this object, so it has to stop before the members are destroyed.
    if (_coroutineRunner && _netTimeRoutine.Valid()) _coroutineRunner->StopRoutine(_netTimeRoutine);
}

engine::Routine TimeManagerService::NetTimeRoutine() {
    while (!PollNetTimeRequest()) co_yield engine::Wait::Frame();
}

engine::Routine TimeManagerService::UpdateTime() {
    for (;;) {
        co_await engine::Wait::Seconds(1.0f);
        TickSecond();
    }
}

bool TimeManagerService::PollNetTimeRequest() {
    // Must come first: FinishRequest releases _request, and without this test the next call would
    // send a new one.
    if (_requestDone) return true;
    if (_settings.TimeEndpoint.empty()) {
        _requestDone = true;
        engine::Log::Info("Network time: no endpoint is set, so the network time stays unset");
        return true;
    }
    // Created on the first poll, so a service that is never polled sends nothing.
    if (!_request) {
        _request = std::make_unique<engine::net::HttpGet>(_settings.TimeEndpoint, _settings.TimeoutSeconds);
        _request->Send();
    }
    if (!_request->Poll(0)) return false;
    FinishRequest();
    return true;
}

void TimeManagerService::FinishRequest() {
    _requestDone = true;
    const engine::net::HttpGet& request = *_request;
    if (request.IsConnectionError()) {
        engine::Log::Error("NETWORK ERROR");
        engine::Log::Info(engine::Str("Network time: ", request.Url(), ": ", request.Error()));
    } else {
        // Any status, errors included: the date header of the response is what counts.
        auto date = request.ResponseHeader("date");
        if (!date || date->empty()) {
            engine::Log::Warning(
                engine::Str("Network time: the response of ", request.Url(), " has no date header"));
        } else if (auto time = ParseHttpDate(*date)) {
            // Replaces the whole value, including any seconds TickSecond added before the response
            // arrived.
            _netTime = *time;
        } else {
            engine::Log::Warning(engine::Str("Network time: cannot read the date header \"", *date, "\""));
        }
    }
    // Comes last because the local reference above points into this object.
    _request.reset();
}

void TimeManagerService::TickSecond() {
    // The callback runs before the second is added, so it still sees the old NetTime.
    if (OnSecondUpdate) OnSecondUpdate();
    _netTime = _netTime + TimeSpan(0, 0, 1);
}

// While the network time is unset this counts from year 1: a zero span stores -62135596800000.
void TimeManagerService::SaveWithNetTime(std::string& key, TimeSpan span) {
    key = ToTimestampText(_netTime + span);
}

std::string TimeManagerService::ToStrCurrentTime(TimeSpan span) const {
    return ToTimestampText(_netTime + span);
}

void TimeManagerService::AddTimeToExistTimer(std::string& key, TimeSpan span) {
    // A key that holds no timestamp is left as it is rather than overwritten with a guess.
    auto time = ReadKey(key, "AddTimeToExistTimer");
    if (!time) return;
    key = ToTimestampText(*time + span);
}

DateTimeOffset TimeManagerService::LoadDateTimeOffset(const std::string& key) const {
    auto time = ReadKey(key, "LoadDateTimeOffset");
    // An empty or damaged key reads as the device's current time, which the comparisons below then
    // use as the saved value.
    return time ? *time : DateTimeOffset::Now();
}

void TimeManagerService::SaveWithSpecifiedValue(std::string& key, const DateTimeOffset& time) {
    key = ToTimestampText(time);
}

bool TimeManagerService::IsNetTimeMoreThanSavedValue(const std::string& key) const {
    // Equality counts as reached, so a timer is over at its exact instant.
    return (_netTime - LoadDateTimeOffset(key)).TotalSeconds() >= 0.0;
}

TimeSpan TimeManagerService::GetTime(const std::string& key) const {
    // Passing false gives saved minus network time, the time left; a moment already past is
    // clamped to zero.
    const TimeSpan difference = GetTimeDifference(key, false);
    return difference < TimeSpan::Zero() ? TimeSpan::Zero() : difference;
}

TimeSpan TimeManagerService::GetTimeDifference(const std::string& key, bool isCurrentMore) const {
    // Stored timestamps have millisecond precision, so the network time is cut to the same before
    // subtracting.
    const DateTimeOffset net = CutToMilliseconds(_netTime);
    const DateTimeOffset saved = LoadDateTimeOffset(key);
    const TimeSpan difference = isCurrentMore ? net - saved : saved - net;
    // Keeps only the hour, minute and second parts: 1 day 02:03:04.500 becomes 02:03:04. A
    // negative difference keeps its sign in each part.
    return TimeSpan(difference.Hours(), difference.Minutes(), difference.Seconds());
}

DateTimeOffset TimeManagerService::ToDTONetTimeAsUnixTime() const {
    return CutToMilliseconds(_netTime);
}

// Takes the device clock, not the network time, and returns it with offset 0.
DateTimeOffset TimeManagerService::ToDTOCurrentTimeAsUnixTime() const {
    return CutToMilliseconds(DateTimeOffset::Now());
}

}  // namespace Client::Infrastructure::Services
