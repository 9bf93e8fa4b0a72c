// A new player's first world played whole by the scripted player in the real game booted
// headless, with the interface attached as the executable attaches it: from the main menu's
// start through the intro, three waves, six battles, three shooting levels each fired with a card
// picked after it, the story boss and the end scene, to the world-complete screen (about 6,000
// frames, 100 s of game time). The boot is not timed. Goal: under 1 s a world.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/idle_game.h"
#include "data/runtime/runtime_data.h"
#include "data/shared/shared_data.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "tests/support/scripted_player.h"
#include "ui/registry/game_ui.h"

namespace {

constexpr int kMostFrames = 60 * 60 * 5;

void BM_PlayFirstWorld(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto game = std::make_unique<bench_support::IdleGame>(state);
        if (!game->Session) return;
        engine::Random::Seed(20240607);
        test_support::ScriptedPlayer player(game->App, *game->Session, *game->Interface, {.Seed = 20240607});
        const auto& runtime = *game->Session->Data().RuntimeData;
        const std::uint64_t firstFrame = game->App.FramesRun();
        // The game's info lines and warnings stay out of the report and the timing.
        engine::Log::SetConsoleLevel(engine::LogLevel::Error);
        state.ResumeTiming();

        const bool shown = player.PlayUntil(
            [&] {
                return player.Shown(Client::ScreenKind::WorldCompleteScreen) ||
                       runtime.CurrentGameStateType == Client::Data::GameStateType::GameOver;
            },
            kMostFrames);

        state.PauseTiming();
        engine::Log::SetConsoleLevel(engine::LogLevel::Info);
        if (!shown || !player.Shown(Client::ScreenKind::WorldCompleteScreen)) {
            state.SkipWithError("the world did not complete");
            return;
        }
        state.counters["frames"] = static_cast<double>(game->App.FramesRun() - firstFrame);
        game.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PlayFirstWorld)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
