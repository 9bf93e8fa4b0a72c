// soak: plays the real game headless, many seeded runs through its screens with the scripted
// player's random choices, and reports what goes wrong.
//
//   soak [--runs N (1000)] [--first-seed S (1)] [--runs-per-boot K (8)] [--jobs J (1)] [--quiet]
//
// A run is one world played from the main menu's start back to the main menu (completed, or lost
// and left; a loss may be restarted first). Each boot starts the game on a fresh data folder with
// its own seed (the game's random stream and the player's choices) and plays K runs in a row, so
// that what one run leaves behind meets the next. Boots are shared out over J processes.
//
// Findings: a crash (the process ended by a signal); a soft-lock (no change of game state, wave,
// battle, shooting level or shown screens for 5 minutes of frames); a run that never ends; entity
// or scene-object counts at the main menu that grow from run to run; an error line on the log.
// Each finding prints the boot's seed, the way to repeat it and a dump of where the game was.
// Exit status 0 when nothing was found.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/game/game_systems.h"
#include "data/player/player_data.h"
#include "data/runtime/runtime_data.h"
#include "engine/app/application.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "shooting/level/level_requests.h"
#include "tests/support/booted_game.h"
#include "tests/support/level_checks.h"
#include "tests/support/scripted_player.h"
#include "ui/registry/game_ui.h"

namespace {

using Client::ScreenKind;
using Client::Data::GameStateType;

struct Options {
    int Runs = 1000;
    std::uint32_t FirstSeed = 1;
    int RunsPerBoot = 8;
    int Jobs = 1;
    bool Quiet = false;
};

// 5 minutes of frames at 60 a second without a change of what the game shows.
constexpr int kSoftLockFrames = 5 * 60 * 60;
// A run longer than this is reported as never ending (a world takes about 6,500 frames).
constexpr int kMostRunFrames = 60 * 60 * 30;
// Frames the main menu runs before the counts are taken, for despawn timers to end.
constexpr int kSettleFrames = 120;
// Runs after which the counts at the main menu must have stopped growing, and the number of runs
// in a row whose growth is a finding.
constexpr int kWarmUpRuns = 2;
constexpr int kGrowthRuns = 4;

// What counts as a change: state, world, wave, battle, shooting level, projectiles, screens. The
// player's own pause is none (empty while it is open, so the time in it counts too).
std::string ProgressKey(test_support::BootedGame& game, Client::GameUI& ui) {
    if (ui.IsShown(ScreenKind::PauseScreen)) return {};
    const auto& p = game.Player();
    const auto& runtime = game.Runtime();
    std::string key = engine::Str(static_cast<int>(runtime.CurrentGameStateType), ":", p.EventWorldIdx, ":",
                                  p.WaveIdx, ":", p.BattleIdx, ":", p.ShootingLevelIdx, ":", p.Projectiles,
                                  ":", runtime.ProjectilesOnLevel, ":");
    for (int k = 0; k <= static_cast<int>(ScreenKind::TaskInfoScreen); ++k)
        key += ui.IsShown(static_cast<ScreenKind>(k)) ? '1' : '0';
    return key;
}

int SceneObjects(test_support::BootedGame& game) {
    int count = 0;
    game.Scene().Visit(true, [&](const engine::GameObject&) { ++count; });
    return count;
}

struct BootResult {
    int Runs = 0;
    int Frames = 0;
    int Findings = 0;
    int Completed = 0, Lost = 0;
    int MostEntities = 0, MostObjects = 0;       // at the main menu after a run
    int Levels = 0;                              // shooting levels handed back
    int PremadeLevels = 0, GeneratedLevels = 0;  // levels ended (handed back or torn down) by field
    int FailedEvents = 0;                        // game-over events left at the main menu, at most
    int Shots = 0;                               // projectiles fired (rises of ProjectilesOnLevel)
};

// The counts at the main menu rose run after run: entities, or scene objects, higher after each of
// the last kGrowthRuns runs than after the one before, past the warm-up (a pool that grows once or
// twice to a bigger field is no leak; something left behind by every run is).
bool GrowsEveryRun(const std::vector<std::pair<int, int>>& counts) {
    if (counts.size() < static_cast<std::size_t>(kWarmUpRuns + kGrowthRuns)) return false;
    bool entities = true, objects = true;
    for (std::size_t k = counts.size() - kGrowthRuns; k < counts.size(); ++k) {
        entities &= counts[k].first > counts[k - 1].first;
        objects &= counts[k].second > counts[k - 1].second;
    }
    return entities || objects;
}

class Boot {
public:
    Boot(std::uint32_t seed, const Options& options) : _seed(seed), _options(options) {}

    BootResult Play() {
        engine::Random::Seed(_seed);
        engine::Time::Reset();
        engine::Input::Reset();
        _sink = engine::Log::AddSink([this](const engine::LogLine& line) {
            // Errors, and the shooting level's warnings of a projectile that tunnelled out of the
            // field and of a hand-back that stopped waiting for pickups.
            if (line.Level == engine::LogLevel::Error || line.Text.find("LEAVE") != std::string::npos ||
                line.Text.find("still in the field") != std::string::npos)
                _errors.push_back(line.Text);
        });
        test_support::BootedGame game;
        Client::GameUI* ui = game.Ok() ? game.Session().Entry()._ui.Get() : nullptr;
        if (!ui) {
            Finding("the game did not start", "");
            engine::Log::RemoveSink(_sink);
            return _result;
        }
        engine::UiSystem& interface = game.WithInterface();
        // Every shooting level watched frame by frame; a level torn down with its world (a leave
        // from the pause) is not counted.
        test_support::LevelChecks checks(game);
        bool inLevel = false, premade = false;
        int inFlight = 0;
        const int hook = game.App().Hooks(engine::Phase::LateUpdate).Add("soak level checks", [&] {
            if (game.Count<::WorldProvider>() == 0) checks.Abandon();
            checks.Observe();
            const int nowInFlight = game.Runtime().ProjectilesOnLevel;
            _result.Shots += std::max(0, nowInFlight - inFlight);
            inFlight = nowInFlight;
            // Which kind of field each level had.
            const bool level = game.Count<::ShootingViewProvider>() > 0;
            if (level) premade |= game.Count<Client::PremadeFieldRootMarker>() > 0;
            if (inLevel && !level) ++(premade ? _result.PremadeLevels : _result.GeneratedLevels);
            if (!level) premade = false;
            inLevel = level;
        });
        game.Frames(2);
        // A little of everything a person does: mostly heals, a pause now and then (a few of them
        // left), the speed-up, a restart or a leave after a loss, a look at the menu's tabs.
        test_support::ScriptedPlayer player(game.App(), game.Session(), interface,
                                            {.Seed = _seed,
                                             .HealChance = 0.8,
                                             .LeaveChance = 0.5,
                                             .PauseChance = 0.0005,
                                             .PauseLeaveChance = 0.1,
                                             .SpeedUpChance = 0.2,
                                             .MenuVisitChance = 0.5});
        _game = &game;
        _ui = ui;
        _player = &player;
        _checks = &checks;
        std::vector<std::pair<int, int>> counts;  // entities, scene objects at the menu after each run
        for (int run = 0; run < _options.RunsPerBoot && _result.Findings == 0; ++run) {
            _run = run;
            if (!PlayRun()) break;
            ++_result.Runs;
            game.Frames(kSettleFrames);
            // The game-over event of each loss stays on an entity of its own (nothing reads or
            // removes it); it is counted apart, so that any other growth still shows.
            const int failures = game.World().CountOf<::GameFailedEvent>();
            _result.FailedEvents = std::max(_result.FailedEvents, failures);
            counts.emplace_back(game.World().EntityCount() - failures, SceneObjects(game));
            _result.MostEntities = std::max(_result.MostEntities, counts.back().first);
            _result.MostObjects = std::max(_result.MostObjects, counts.back().second);
            CheckErrors();
            if (GrowsEveryRun(counts)) {
                std::string growth;
                for (auto [entities, objects] : counts) growth += engine::Str(" ", entities, "/", objects);
                Finding("entity or scene-object counts grow from run to run",
                        "entities/scene objects at the main menu after each run:" + growth);
            }
        }
        _result.Frames = static_cast<int>(game.App().FramesRun());
        _result.Levels = checks.HandBacks();
        game.App().Hooks(engine::Phase::LateUpdate).Remove(hook);
        _player = nullptr;
        _checks = nullptr;
        engine::Log::RemoveSink(_sink);
        return _result;
    }

private:
    // One world from the menu's start back to the menu; false on a finding.
    bool PlayRun() {
        auto& game = *_game;
        auto& player = *_player;
        const int starts = player.Counts().Starts;
        const int world = game.Player().EventWorldIdx;
        const std::uint64_t begin = game.App().FramesRun();
        std::uint64_t lastChange = begin;
        std::string key = ProgressKey(game, *_ui);
        while (true) {
            player.Step();
            CheckErrors();
            if (!_checks->Problems().empty()) {
                Finding("a shooting level broke its rules", _checks->Problems().front());
                return false;
            }
            if (_result.Findings) return false;
            const std::uint64_t now = game.App().FramesRun();
            if (player.Counts().Starts > starts && player.OnMainMenu() &&
                !player.Shown(ScreenKind::LevelUpScreen)) {
                ++(game.Player().EventWorldIdx > world ? _result.Completed : _result.Lost);
                return true;
            }
            const std::string next = ProgressKey(game, *_ui);
            if (!next.empty() && next != key) {
                key = next;
                lastChange = now;
            }
            if (now - lastChange > kSoftLockFrames) {
                Finding("soft-lock: nothing changed for 5 minutes of game time", "");
                return false;
            }
            if (now - begin > kMostRunFrames) {
                Finding("the run does not end", "");
                return false;
            }
        }
    }

    void CheckErrors() {
        if (_errors.empty()) return;
        std::string lines;
        for (const auto& line : _errors) lines += "    " + line + "\n";
        _errors.clear();
        Finding("an error line on the log", lines);
    }

    void Finding(const std::string& what, const std::string& detail) {
        ++_result.Findings;
        std::printf("FINDING seed %u run %d: %s\n", _seed, _run + 1, what.c_str());
        if (!detail.empty()) std::printf("%s%s", detail.c_str(), detail.back() == '\n' ? "" : "\n");
        if (_player) {
            std::printf("  where: %s\n  last actions:\n", _player->Describe().c_str());
            for (const auto& action : _player->RecentActions()) std::printf("    %s\n", action.c_str());
        }
        std::printf("  repeat: soak --first-seed %u --runs %d --runs-per-boot %d --jobs 1\n", _seed,
                    _options.RunsPerBoot, _options.RunsPerBoot);
        std::fflush(stdout);
    }

    std::uint32_t _seed;
    const Options& _options;
    int _run = 0;
    int _sink = 0;
    std::vector<std::string> _errors;
    test_support::BootedGame* _game = nullptr;
    Client::GameUI* _ui = nullptr;
    test_support::ScriptedPlayer* _player = nullptr;
    test_support::LevelChecks* _checks = nullptr;
    BootResult _result;
};

// Plays the boots first, first + step, ... below end, writing each result to the pipe and, before
// each boot, its seed (so that the parent can name the boot that crashed).
void PlaySlice(const Options& options, int first, int end, int step, int out) {
    engine::Log::SetConsoleEnabled(false);
    for (int boot = first; boot < end; boot += step) {
        const std::uint32_t seed = options.FirstSeed + static_cast<std::uint32_t>(boot);
        const std::string started = engine::Str("S ", seed, "\n");
        (void)!::write(out, started.data(), started.size());
        const BootResult r = Boot(seed, options).Play();
        const std::string done =
            engine::Str("R ", r.Runs, " ", r.Frames, " ", r.Findings, " ", r.Completed, " ", r.Lost, " ",
                        r.MostEntities, " ", r.MostObjects, " ", r.Levels, " ", r.PremadeLevels, " ",
                        r.GeneratedLevels, " ", r.FailedEvents, " ", r.Shots, "\n");
        (void)!::write(out, done.data(), done.size());
        if (!options.Quiet)
            std::printf(
                "seed %u: %d runs, %d frames, %d completed, %d lost, %d shooting levels, %d shots, %d "
                "findings\n",
                seed, r.Runs, r.Frames, r.Completed, r.Lost, r.Levels, r.Shots, r.Findings);
        std::fflush(stdout);
    }
}

bool ParseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&](int& out) {
            if (i + 1 >= argc) return false;
            out = std::atoi(argv[++i]);
            return out > 0;
        };
        int number = 0;
        if (arg == "--runs" && value(options.Runs)) continue;
        if (arg == "--runs-per-boot" && value(options.RunsPerBoot)) continue;
        if (arg == "--jobs" && value(options.Jobs)) continue;
        if (arg == "--first-seed" && value(number)) {
            options.FirstSeed = static_cast<std::uint32_t>(number);
            continue;
        }
        if (arg == "--quiet") {
            options.Quiet = true;
            continue;
        }
        std::fprintf(
            stderr,
            "usage: soak [--runs N (1000)] [--first-seed S (1)] [--runs-per-boot K (8)] [--jobs J (1)] "
            "[--quiet]\n");
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseOptions(argc, argv, options)) return 2;
    setenv("GAME_TIME_ENDPOINT", "off", 0);
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const int boots = (options.Runs + options.RunsPerBoot - 1) / options.RunsPerBoot;
    const int jobs = std::min(options.Jobs, boots);
    const auto started = std::chrono::steady_clock::now();

    struct Child {
        pid_t Pid = -1;
        int In = -1;
        std::string Received;
    };
    std::vector<Child> children(jobs);
    for (int j = 0; j < jobs; ++j) {
        int fds[2];
        if (::pipe(fds) != 0) return 1;
        std::fflush(stdout);
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(fds[0]);
            PlaySlice(options, j, boots, jobs, fds[1]);
            ::close(fds[1]);
            std::fflush(stdout);
            ::_exit(0);
        }
        ::close(fds[1]);
        children[j] = {pid, fds[0], {}};
    }

    BootResult total;
    int crashes = 0;
    for (Child& child : children) {
        char buffer[4096];
        ssize_t n;
        while ((n = ::read(child.In, buffer, sizeof buffer)) > 0) child.Received.append(buffer, n);
        ::close(child.In);
        int status = 0;
        ::waitpid(child.Pid, &status, 0);
        std::uint32_t lastSeed = 0;
        bool open = false;  // a boot started and not reported
        std::size_t at = 0;
        while (at < child.Received.size()) {
            const std::size_t end = child.Received.find('\n', at);
            const std::string line = child.Received.substr(at, end - at);
            at = end == std::string::npos ? child.Received.size() : end + 1;
            BootResult r;
            if (std::sscanf(line.c_str(), "S %u", &lastSeed) == 1) {
                open = true;
            } else if (std::sscanf(line.c_str(), "R %d %d %d %d %d %d %d %d %d %d %d %d", &r.Runs, &r.Frames,
                                   &r.Findings, &r.Completed, &r.Lost, &r.MostEntities, &r.MostObjects,
                                   &r.Levels, &r.PremadeLevels, &r.GeneratedLevels, &r.FailedEvents,
                                   &r.Shots) == 12) {
                open = false;
                total.Runs += r.Runs;
                total.Frames += r.Frames;
                total.Findings += r.Findings;
                total.Completed += r.Completed;
                total.Lost += r.Lost;
                total.Levels += r.Levels;
                total.PremadeLevels += r.PremadeLevels;
                total.GeneratedLevels += r.GeneratedLevels;
                total.Shots += r.Shots;
                total.FailedEvents = std::max(total.FailedEvents, r.FailedEvents);
                total.MostEntities = std::max(total.MostEntities, r.MostEntities);
                total.MostObjects = std::max(total.MostObjects, r.MostObjects);
            }
        }
        const bool crashed = !WIFEXITED(status) || WEXITSTATUS(status) != 0;
        if (crashed || open) {
            ++crashes;
            std::printf(
                "FINDING seed %u: crash (%s %d)\n  repeat: soak --first-seed %u --runs %d --runs-per-boot "
                "%d\n",
                lastSeed, WIFSIGNALED(status) ? "signal" : "exit status",
                WIFSIGNALED(status) ? WTERMSIG(status) : WEXITSTATUS(status), lastSeed, options.RunsPerBoot,
                options.RunsPerBoot);
        }
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf(
        "soak: %d runs in %d boots (seeds %u to %u), %d completed and %d lost and left, %d shooting levels "
        "(fields: %d premade, %d generated), %d shots, %lld frames "
        "(%.0f min of game time), %.1f s; at the main menu at most %d entities (besides at most %d "
        "game-over events left by losses) and %d scene objects; "
        "%d findings, %d crashes\n",
        total.Runs, boots, options.FirstSeed, options.FirstSeed + boots - 1, total.Completed, total.Lost,
        total.Levels, total.PremadeLevels, total.GeneratedLevels, total.Shots,
        static_cast<long long>(total.Frames),
        total.Frames / 3600.0, seconds, total.MostEntities, total.FailedEvents, total.MostObjects,
        total.Findings, crashes);
    return total.Findings == 0 && crashes == 0 ? 0 : 1;
}
