/*
 * Checks how the game learns the time and the connection state: parsing date headers, storing
 * times as text, requesting the time over HTTP, and reading the network settings that choose the
 * endpoint. Request tests start a loopback server, let RunService resume the service's routine
 * until the request is done, and then inspect the service and the captured log. The TimeOperations
 * fixture starts from such a finished request, so its expected values count from one fixed header
 * date. Reachability, the content path, the environment, the settings override and the engine
 * clock are process-wide, so tests that change them put them back or reset them at the end.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>

#include "core/services/time/date_time.h"
#include "core/services/time/internet_access_state_service.h"
#include "core/services/time/time_manager_service.h"
#include "core/services/time/timestamp.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/core/time.h"
#include "engine/net/reachability.h"
#include "engine/routine/routine_runner.h"
#include "engine/scene/scene.h"
#include "tests/engine/net/loopback_server.h"

namespace {

using namespace Client::Infrastructure::Services;
using engine::LogCapture;
using engine::LogLevel;

// One header text and the fields it should parse to. The fields stay at zero for invalid texts,
// where they are not compared.
struct DateCase {
    const char* Text;
    bool Valid;
    int Year = 0, Month = 0, Day = 0, Hour = 0, Minute = 0, Second = 0;
    friend void PrintTo(const DateCase& c, std::ostream* os) { *os << '"' << c.Text << '"'; }
};

class HttpDateParse : public testing::TestWithParam<DateCase> {};

TEST_P(HttpDateParse, MatchesThePatternExactly) {
    const DateCase& c = GetParam();
    auto parsed = ParseHttpDate(c.Text);
    // This has to be an ASSERT, because the lines below dereference the parsed value.
    ASSERT_EQ(parsed.has_value(), c.Valid);
    if (!c.Valid) return;
    EXPECT_EQ(parsed->OffsetMinutes(), 0);
    // The whole instant is compared first, then single fields, so that a mistake shared by FromUtc
    // and the parser still shows up in the fields.
    EXPECT_EQ(*parsed, *DateTimeOffset::FromUtc(c.Year, c.Month, c.Day, c.Hour, c.Minute, c.Second));
    EXPECT_EQ(parsed->Year(), c.Year);
    EXPECT_EQ(parsed->Day(), c.Day);
    EXPECT_EQ(parsed->Hour(), c.Hour);
    EXPECT_EQ(parsed->Minute(), c.Minute);
    EXPECT_EQ(parsed->Second(), c.Second);
}

TEST(DateTimeOffsetFields, TheOffsetMovesTheClockFieldsAcrossDayBoundaries) {
    // One instant, 23:30:05.250 UTC, is shown at three offsets. Adding 90 minutes passes midnight
    // into the 7th, and taking away 1439 minutes (23:59) lands at 23:31:05 on the 5th.
    const std::int64_t utc = DateTimeOffset::FromUtc(1994, 11, 6, 23, 30, 5, 250)->UtcTicks();
    const struct {
        int offsetMinutes;
        const char* text;
    } cases[] = {
        {0, "1994-11-06 23:30:05.250 +00:00"},
        {90, "1994-11-07 01:00:05.250 +01:30"},
        {-1439, "1994-11-05 23:31:05.250 -23:59"},
    };
    for (const auto& c : cases) EXPECT_EQ(DateTimeOffset(utc, c.offsetMinutes).ToString(), c.text);
    // A default value is the first moment of year 1. The service tests below rely on it as the
    // value of a time that was never set.
    EXPECT_EQ(DateTimeOffset().ToString(), "0001-01-01 00:00:00.000 +00:00");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HttpDateParse,
    testing::Values(DateCase{"Sun, 06 Nov 1994 08:49:37 GMT", true, 1994, 11, 6, 8, 49, 37},
                    DateCase{"sun, 06 NOV 1994 08:49:37 GMT", true, 1994, 11, 6, 8, 49, 37},
                    DateCase{"Thu, 29 Feb 2024 23:59:59 GMT", true, 2024, 2, 29, 23, 59, 59},
                    DateCase{"Mon, 01 Jan 0001 00:00:00 GMT", true, 1, 1, 1, 0, 0, 0},
                    DateCase{"Sun, 6 Nov 1994 08:49:37 GMT", false},     // one-digit day
                    DateCase{"Sun, 06 Nov 1994 08:49:37 UTC", false},    // wrong zone
                    DateCase{"Sun, 06 Nov 1994 08:49:37 +0000", false},  // numeric zone
                    DateCase{"Sun, 06 Nov 1994 08:49:37 GMT ", false},   // trailing blank
                    DateCase{"Sun, 06 Nov 1994 08:49:37 GMTX", false},   // trailing text
                    DateCase{" Sun, 06 Nov 1994 08:49:37 GMT", false},   // leading blank
                    DateCase{"Sun, 06 Nov 1994 08:49:37 gmt", false},    // the literal is exact
                    DateCase{"Mon, 06 Nov 1994 08:49:37 GMT", false},    // day name disagrees
                    DateCase{"Fri, 29 Feb 2019 00:00:00 GMT", false},    // no such day
                    DateCase{"Sun, 06 Nov 1994 24:00:00 GMT", false},    // hour out of range
                    DateCase{"Sun, 06 Nov 94 08:49:37 GMT", false},      // two-digit year
                    DateCase{"Sunday, 06-Nov-94 08:49:37 GMT", false},   // the old header style
                    DateCase{"Sun Nov  6 08:49:37 1994", false},         // C time style
                    DateCase{"Sun, 06 Nov 1994 08:49:3x GMT", false}, DateCase{"", false}));

TEST(Timestamp, TextRoundTripAndRejectsDamage) {
    auto t = *ParseHttpDate("Sun, 06 Nov 1994 08:49:37 GMT");
    // The text is the count of milliseconds since the Unix epoch, so times before 1970 are
    // negative.
    EXPECT_EQ(ToTimestampText(t), "784111777000");
    EXPECT_EQ(*ParseTimestampText("784111777000"), t);
    EXPECT_EQ(ToTimestampText(DateTimeOffset()), "-62135596800000");
    EXPECT_EQ(*ParseTimestampText("-62135596800000"), DateTimeOffset());
    // The last two are made of digits but still fail: twenty nines overflow 64 bits, and
    // -62135596800001 is one millisecond before the earliest date that can be represented.
    for (const char* bad : {"", "12a", " 1", "+5", "1.5", "99999999999999999999", "-62135596800001"})
        EXPECT_FALSE(ParseTimestampText(bad).has_value()) << bad;
}

TEST(TimeSpanParts, DropDaysAndFractionsTowardZero) {
    // The arguments are days, hours, minutes, seconds and milliseconds.
    const TimeSpan span = TimeSpan(1, 2, 3, 4, 500);
    EXPECT_EQ(span.Days(), 1);
    EXPECT_EQ(span.Hours(), 2);
    EXPECT_EQ(span.Milliseconds(), 500);
    // Parts of a negative span are cut toward zero: -4.5 seconds gives -4, where rounding down
    // would give -5.
    EXPECT_EQ((-span).Hours(), -2);
    EXPECT_EQ((-span).Seconds(), -4);
}

// A service whose request was answered by a loopback server with the given response.
struct ServiceRun {
    // The runner is declared before the service and so is destroyed after it, because the service
    // stops its routine on the runner when it goes away. Holding it by pointer also keeps its
    // address fixed when a ServiceRun is moved, since the service keeps that address.
    std::unique_ptr<engine::RoutineRunner> Runner = std::make_unique<engine::RoutineRunner>();
    std::unique_ptr<TimeManagerService> Service;
    int Frames = 0;
};

// The service's routine resumed once per frame, as the game does; a short sleep between frames
// keeps the loop from spinning. The request's own timeout bounds it.
ServiceRun RunService(const std::string& url) {
    NetworkSettings settings;
    settings.TimeEndpoint = url;
    settings.TimeoutSeconds = 5.0;
    ServiceRun run;
    // The constructor itself starts the request routine on the runner, so nothing else has to be
    // called before the loop.
    run.Service = std::make_unique<TimeManagerService>(nullptr, run.Runner.get(), settings);
    // 5000 frames of at least 2 ms each last 10 seconds or more, longer than the 5 second timeout.
    // The frame limit is therefore reached only when the request fails to end by itself.
    while (!run.Service->IsNetTimeRequestDone() && run.Frames < 5000) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        run.Runner->ResumeAll();
        ++run.Frames;
    }
    EXPECT_EQ(run.Runner->Count(), 0) << "the routine ends with the request";
    return run;
}

// A canned server response and the time the service should hold afterwards. The name also becomes
// part of the test's name, so it has to be unique and made of letters, digits or underscores.
struct LoopbackCase {
    const char* Name;
    std::string Response;
    const char* ExpectedTime;  // nullptr: stays unset
    friend void PrintTo(const LoopbackCase& c, std::ostream* os) { *os << c.Name; }
};

class NetTimeRequest : public testing::TestWithParam<LoopbackCase> {};

TEST_P(NetTimeRequest, SetsNetTimeOnlyFromAWellFormedDateHeader) {
    const LoopbackCase& c = GetParam();
    // The server is declared before the run and so outlives the service that talks to it.
    testnet::LoopbackServer server(c.Response);
    LogCapture log;
    ServiceRun run = RunService(server.Url());
    ASSERT_TRUE(run.Service->IsNetTimeRequestDone());
    // An absent or malformed date is not logged as an error. Only a failed connection is, as the
    // closed port test shows.
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    if (c.ExpectedTime) {
        // The status code plays no part: the 404 case carries a good date and sets the time just
        // as the 200 case does.
        EXPECT_EQ(run.Service->NetTime(), *ParseHttpDate(c.ExpectedTime));
    } else {
        EXPECT_FALSE(run.Service->HasNetTime());
        // HasNetTime is what tells an unset time apart, since NetTime then returns the default
        // date and not an error.
        EXPECT_EQ(run.Service->NetTime(), DateTimeOffset());
    }
    // Polling again changes nothing and sends nothing.
    EXPECT_TRUE(run.Service->PollNetTimeRequest());
    // One request served in total shows that the poll after the end did not connect again.
    EXPECT_EQ(server.Served(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Loopback, NetTimeRequest,
    testing::Values(
        LoopbackCase{"Ok", testnet::Response("200 OK", "Date: Sun, 06 Nov 1994 08:49:37 GMT\r\n"),
                     "Sun, 06 Nov 1994 08:49:37 GMT"},
        LoopbackCase{"NotFound",
                     testnet::Response("404 Not Found", "Date: Tue, 08 Nov 1994 01:02:03 GMT\r\n"),
                     "Tue, 08 Nov 1994 01:02:03 GMT"},
        LoopbackCase{"Missing", testnet::Response("200 OK", "Server: x\r\n"), nullptr},
        LoopbackCase{"Empty", testnet::Response("200 OK", "Date: \r\n"), nullptr},
        LoopbackCase{"Malformed", testnet::Response("200 OK", "Date: Sun, 6 Nov 1994 08:49:37 GMT\r\n"),
                     nullptr},
        LoopbackCase{"WrongZone",
                     testnet::Response("503 Service Unavailable", "Date: Sun, 06 Nov 1994 08:49:37 PST\r\n"),
                     nullptr}),
    [](const testing::TestParamInfo<LoopbackCase>& info) { return info.param.Name; });

TEST(NetTimeRequestErrors, ClosedPortLogsNetworkErrorAndLeavesTimeUnset) {
    LogCapture log;
    // Nothing listens on this port, so the connection fails and no response arrives. The request
    // still counts as done, which keeps callers from waiting forever.
    ServiceRun run =
        RunService("http://127.0.0.1:" + std::to_string(testnet::LoopbackServer::ClosedPort()) + "/");
    ASSERT_TRUE(run.Service->IsNetTimeRequestDone());
    EXPECT_FALSE(run.Service->HasNetTime());
    ASSERT_EQ(log.Count(LogLevel::Error), 1);
    bool exact = false;
    // The text is compared as a whole line, because a substring search would also accept a longer
    // message.
    for (const auto& line : log.Lines())
        exact |= line.Level == LogLevel::Error && line.Text == "NETWORK ERROR";
    EXPECT_TRUE(exact);
}

class TimeOperations : public testing::Test {
protected:
    void SetUp() override {
        _server = std::make_unique<testnet::LoopbackServer>(
            testnet::Response("200 OK", "Date: Sun, 06 Nov 1994 08:49:37 GMT\r\n"));
        // The server stays alive as a member, though the request is already finished when
        // RunService returns.
        _run = RunService(_server->Url());
        // Without a net time the sums in the tests below would start from year 1, so the set-up
        // stops here.
        ASSERT_TRUE(Service().HasNetTime());
    }
    TimeManagerService& Service() { return *_run.Service; }
    DateTimeOffset Net() { return Service().NetTime(); }

    std::unique_ptr<testnet::LoopbackServer> _server;
    ServiceRun _run;
};

TEST_F(TimeOperations, StoreAndReadTimestamps) {
    // The argument is added to the net time, so a zero span gives the header date itself.
    EXPECT_EQ(Service().ToStrCurrentTime(TimeSpan::Zero()), "784111777000");
    std::string key;
    // One hour is 3600000 ms: 784111777000 + 3600000 = 784115377000. The result is written into
    // the caller's string.
    Service().SaveWithNetTime(key, TimeSpan(1, 0, 0));
    EXPECT_EQ(key, "784115377000");
    // This one adds to the time already in the key and not to the net time: 784115377000 + 1250 =
    // 784115378250.
    Service().AddTimeToExistTimer(key, TimeSpan(0, 0, 0, 1, 250));
    EXPECT_EQ(key, "784115378250");
    // Here the given moment replaces the key outright, and the net time does not enter into it.
    Service().SaveWithSpecifiedValue(key, DateTimeOffset::FromUnixTimeMilliseconds(5));
    EXPECT_EQ(key, "5");
    EXPECT_EQ(Service().LoadDateTimeOffset("784111777000"), Net());
    EXPECT_EQ(Service().ToDTONetTimeAsUnixTime(), Net());
}

TEST_F(TimeOperations, DifferencesKeepHoursMinutesSeconds) {
    // The saved time lies 1 day, 2:03:04.5 ahead. Both the day and the half second are dropped
    // from the differences below, leaving 2:03:04.
    const std::string later = ToTimestampText(Net() + TimeSpan(1, 2, 3, 4, 500));
    EXPECT_EQ(Service().GetTimeDifference(later, false), TimeSpan(2, 3, 4));
    // The flag swaps the two sides of the subtraction, so the same parts come back negative.
    EXPECT_EQ(Service().GetTimeDifference(later, true), TimeSpan(-2, -3, -4));
    EXPECT_EQ(Service().GetTime(later), TimeSpan(2, 3, 4));
    const std::string earlier = ToTimestampText(Net() - TimeSpan(0, 0, 10));
    // GetTime is meant for countdowns: a moment that has passed gives zero, never a negative span.
    EXPECT_EQ(Service().GetTime(earlier), TimeSpan::Zero());
    EXPECT_TRUE(Service().IsNetTimeMoreThanSavedValue(earlier));
    // Equal times count as reached, so a timer is over at its exact moment and not one tick later.
    EXPECT_TRUE(Service().IsNetTimeMoreThanSavedValue(ToTimestampText(Net())));
    EXPECT_FALSE(Service().IsNetTimeMoreThanSavedValue(later));
}

TEST_F(TimeOperations, EmptyKeyReadsTheDeviceClockAndDamagedKeyIsReportedAndKept) {
    // The device clock keeps moving, so the loaded value is held between two readings taken around
    // the call.
    const auto before = DateTimeOffset::Now();
    const auto loaded = Service().LoadDateTimeOffset("");
    const auto after = DateTimeOffset::Now();
    EXPECT_LE(before.UtcTicks(), loaded.UtcTicks());
    EXPECT_LE(loaded.UtcTicks(), after.UtcTicks());
    EXPECT_EQ(loaded.OffsetMinutes(), before.OffsetMinutes());

    LogCapture log;
    // This text is not a whole number, so the parse fails. The key keeps its old content, and the
    // message quotes it so that the damaged value can be found.
    std::string damaged = "12:30";
    Service().AddTimeToExistTimer(damaged, TimeSpan(0, 0, 5));
    EXPECT_EQ(damaged, "12:30");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "12:30"));
}

TEST_F(TimeOperations, UpdateTimeTicksOncePerScaledSecond) {
    // The request in SetUp does not need the engine clock, but the second counter does, so it
    // starts from a clean one.
    engine::Time::Reset();
    int calls = 0;
    Service().OnSecondUpdate = [&] { ++calls; };
    engine::RoutineRunner& runner = *_run.Runner;
    auto handle = runner.Start(Service().UpdateTime());
    std::vector<int> callsAfterFrame;
    // The running totals are 0.6, 1.2, 1.7, 2.2 and 2.6 seconds. A whole second is passed in the
    // second and the fourth frame, which gives 0, 1, 1, 2, 2 calls.
    for (float dt : {0.6f, 0.6f, 0.5f, 0.5f, 0.4f}) {
        engine::Time::BeginFrame(dt);
        runner.ResumeAll();
        callsAfterFrame.push_back(calls);
    }
    EXPECT_EQ(callsAfterFrame, (std::vector<int>{0, 1, 1, 2, 2}));
    // Each tick also moves the net time on by a second, so two ticks take 08:49:37 to 08:49:39.
    EXPECT_EQ(Service().NetTime(), *ParseHttpDate("Sun, 06 Nov 1994 08:49:39 GMT"));
    // The callback refers to the local counter, so the routine is stopped before the counter goes
    // out of scope.
    runner.Stop(handle);
    engine::Time::Reset();
}

TEST(TimeManagerServiceLifetime, DestroyingTheServiceStopsItsRequestRoutine) {
    // The silent server gives no answer, so the request is still waiting when the service is
    // destroyed.
    testnet::LoopbackServer server("", /*silent=*/true);
    engine::RoutineRunner runner;
    NetworkSettings settings;
    settings.TimeEndpoint = server.Url();
    {
        // The inner block ends the service while the runner lives on, the order in which a
        // leftover routine would be resumed with a dangling pointer.
        TimeManagerService service(nullptr, &runner, settings);
        runner.ResumeAll();
        EXPECT_FALSE(service.IsNetTimeRequestDone());
        EXPECT_EQ(runner.Count(), 1);
    }
    EXPECT_EQ(runner.Count(), 0);
    runner.ResumeAll();  // nothing left that points at the destroyed service
}

// A settings file's content and a part of the message it should produce. Messages are matched by
// substring, so their wording may grow around it.
struct SettingsCase {
    const char* Name;
    const char* Json;
    const char* Error;  // nullptr: loads
};

TEST(NetworkSettingsFile, LoadsOrNamesTheBadField) {
    const SettingsCase cases[] = {
        {"full", R"({"TimeEndpoint": "http://127.0.0.1:1/", "TimeoutSeconds": 3})", nullptr},
        {"syntax", R"({"TimeEndpoint": )", "not valid JSON"},
        {"type", R"({"TimeEndpoint": 5})", "field TimeEndpoint"},
        {"scheme", R"({"TimeEndpoint": "ftp://x/"})", "field TimeEndpoint"},
        {"timeout", R"({"TimeoutSeconds": 0})", "field TimeoutSeconds"},
        {"unknown", R"({"Endpoint": "https://x/"})", "unknown field Endpoint"},
    };
    // The process id in the name keeps test processes that run at the same time out of each
    // other's files.
    const auto dir = std::filesystem::temp_directory_path() / ("net_settings_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    for (const auto& c : cases) {
        const auto path = (dir / (std::string(c.Name) + ".json")).string();
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // Load reads it.
        std::ofstream(path) << c.Json;
        std::string error;
        auto settings = NetworkSettings::Load(path, &error);
        if (!c.Error) {
            ASSERT_TRUE(settings.has_value()) << c.Name << ": " << error;
            EXPECT_EQ(settings->TimeEndpoint, "http://127.0.0.1:1/");
            EXPECT_EQ(settings->TimeoutSeconds, 3.0);
        } else {
            EXPECT_FALSE(settings.has_value()) << c.Name;
            EXPECT_NE(error.find(c.Error), std::string::npos) << c.Name << ": " << error;
            // The message has to name the file as well as the field, for someone who only sees the
            // log.
            EXPECT_NE(error.find(path), std::string::npos) << c.Name << ": " << error;
        }
    }
    // An absent file is not an error, unlike a broken one: it gives the built-in defaults. The
    // error pointer may be null here.
    auto missing = NetworkSettings::Load((dir / "absent.json").string(), nullptr);
    ASSERT_TRUE(missing.has_value());
    EXPECT_EQ(missing->TimeEndpoint, NetworkSettings{}.TimeEndpoint);
    std::filesystem::remove_all(dir);
}

TEST(NetworkSettingsFile, ShippedContentLoads) {
    std::string error;
    auto settings = NetworkSettings::Load(std::string(GAME_CONTENT_DIR) + "/settings/network.json", &error);
    ASSERT_TRUE(settings.has_value()) << error;
    // Searching backwards from position 0 can match only at the very start, so this tests for a
    // prefix.
    EXPECT_EQ(settings->TimeEndpoint.rfind("https://", 0), 0u);
}

}  // namespace

namespace {

using Client::Infrastructure::Services::InternetAccessStateService;
using engine::net::NetworkReachability;
using engine::net::Reachability;

TEST(InternetAccessState, FollowsReachabilityEachFrameAndOnReturnFromBackground) {
    engine::Scene scene;
    auto& service = scene.CreateObject("Internet").AddComponent<InternetAccessStateService>();
    // The states alternate, so that every frame has to change the result of the one before. Local
    // network and carrier data both count as online.
    const std::pair<NetworkReachability, bool> frames[] = {
        {NetworkReachability::ReachableViaLocalAreaNetwork, true},
        {NetworkReachability::NotReachable, false},
        {NetworkReachability::ReachableViaCarrierDataNetwork, true},
    };
    for (auto [reach, online] : frames) {
        Reachability::SetOverride(reach);
        scene.Update();
        EXPECT_EQ(service.isHaveInternet, online);
        // The saved state is written as the opposite of the current one in the frame update.
        EXPECT_EQ(service.isHaveInternetSavedState, !online);
        EXPECT_EQ(service.IsHaveNetTimeAndInternet(), online);
    }
    Reachability::SetOverride(NetworkReachability::NotReachable);
    service.OnApplicationPause(true);
    EXPECT_TRUE(service.isHaveInternet);  // going to the background reads nothing
    service.OnApplicationPause(false);
    EXPECT_FALSE(service.isHaveInternet);
    // The last frame was online and left this false. Had the return from the background written it
    // too, it would now be true.
    EXPECT_FALSE(service.isHaveInternetSavedState);  // only the frame update writes this one
    Reachability::ClearOverride();
}

}  // namespace

namespace {

TEST(NetworkSettingsFile, EnvironmentAndOverrideDecideTheEndpoint) {
    const struct {
        const char* Env;
        // Both "off" and an empty variable switch the request off by giving an empty endpoint.
        // Other text is used as the endpoint itself.
        std::string Expected;
    } cases[] = {{"off", ""}, {"", ""}, {"http://127.0.0.1:9/", "http://127.0.0.1:9/"}};
    for (const auto& c : cases) {
        setenv("GAME_TIME_ENDPOINT", c.Env, 1);
        EXPECT_EQ(NetworkSettings::LoadOrDefault().TimeEndpoint, c.Expected) << c.Env;
    }
    NetworkSettings fixed;
    fixed.TimeEndpoint = "http://127.0.0.1:8/";
    // The variable still holds the port 9 address from the last round, so getting port 8 shows
    // that the override wins over the environment.
    NetworkSettings::SetOverride(fixed);
    EXPECT_EQ(NetworkSettings::LoadOrDefault().TimeEndpoint, "http://127.0.0.1:8/");
    // The override is static and would decide the endpoint in later tests if it stayed set.
    NetworkSettings::SetOverride(std::nullopt);
    unsetenv("GAME_TIME_ENDPOINT");
}

TEST(NetworkSettingsFile, ABrokenFileMeansNoRequestNeverTheBuiltInEndpoint) {
    const auto content = std::filesystem::temp_directory_path() / ("net_content_" + std::to_string(getpid()));
    std::filesystem::create_directories(content / "settings");
    const std::string previous = engine::Paths::ContentPath();
    engine::Paths::SetContentPath(content.string());
    // The file alone decides here.
    const char* env = std::getenv("GAME_TIME_ENDPOINT");
    // The value is copied, because the pointer from getenv may no longer be valid once the
    // environment changes.
    const std::optional<std::string> savedEnv = env ? std::optional<std::string>(env) : std::nullopt;
    unsetenv("GAME_TIME_ENDPOINT");
    // The three files fail in different ways: cut-off JSON, the same field given twice, and a
    // timeout below zero.
    for (const char* broken :
         {R"({"TimeEndpoint": )", R"({"TimeEndpoint": "http://127.0.0.1:9/", "TimeEndpoint": "x"})",
          R"({"TimeoutSeconds": -1})"}) {
        std::ofstream(content / "settings" / "network.json") << broken;
        // A new capture for each round keeps a message from an earlier file from satisfying the
        // checks.
        LogCapture log;
        EXPECT_EQ(NetworkSettings::LoadOrDefault().TimeEndpoint, "") << broken;
        EXPECT_TRUE(log.Contains(LogLevel::Error, "network.json")) << broken;
        EXPECT_TRUE(log.Contains(LogLevel::Error, "no network-time request is made")) << broken;
    }
    if (savedEnv) setenv("GAME_TIME_ENDPOINT", savedEnv->c_str(), 1);
    engine::Paths::SetContentPath(previous);
    std::filesystem::remove_all(content);
}

TEST(NetTimeRequestErrors, NoEndpointMeansNoRequestAndNoError) {
    NetworkSettings off;
    off.TimeEndpoint = "";
    engine::RoutineRunner runner;
    LogCapture log;
    TimeManagerService service(nullptr, &runner, off);
    // Done here means only that nothing is pending. The constructor starts no routine for an empty
    // endpoint, and callers have to ask HasNetTime whether there is a time.
    EXPECT_TRUE(service.IsNetTimeRequestDone());
    EXPECT_EQ(runner.Count(), 0);
    EXPECT_FALSE(service.HasNetTime());
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

}  // namespace
