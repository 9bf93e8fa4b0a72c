// A new player's first world played whole in the real game booted headless: three waves, six
// battles, three shooting levels each fired by the scripted player with a card picked after it,
// the story boss and the end scene, from the world's spawn to the world-complete screen (about
// 6,000 frames, 100 s of game time). The boot is not timed. Goal: under 1 s a world, headless as
// the end-to-end tests run it (with_interface:0); with the interface attached to the frame loop
// as the executable attaches it (with_interface:1) for comparison.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/idle_game.h"
#include "core/unregistered/shared_requests.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "tests/support/world_player.h"

namespace {

constexpr int kMostFrames = 60 * 60 * 5;

void BM_PlayFirstWorld(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto game = std::make_unique<bench_support::IdleGame>(state, state.range(0) != 0);
        if (!game->Session) return;
        engine::Random::Seed(20240607);
        auto& world = *game->Session->Entry().World();
        world.Add<Client::SpawnWorldRequest>(world.NewEntity());
        test_support::WorldPlayer player(game->App, *game->Session);
        auto* ui = game->Session->GetScene().FindObjectOfType<Client::GameUI>(true);
        const auto& runtime = *game->Session->Data().RuntimeData;
        // The game's info lines and warnings stay out of the report and the timing.
        engine::Log::SetConsoleLevel(engine::LogLevel::Error);
        state.ResumeTiming();

        const bool shown = player.PlayUntil(
            [&] {
                return ui->IsShown(Client::ScreenKind::WorldCompleteScreen) || player.Stuck() ||
                       runtime.CurrentGameStateType == Client::Data::GameStateType::GameOver;
            },
            kMostFrames);

        state.PauseTiming();
        engine::Log::SetConsoleLevel(engine::LogLevel::Info);
        if (!shown || !ui->IsShown(Client::ScreenKind::WorldCompleteScreen)) {
            state.SkipWithError("the world did not complete");
            return;
        }
        state.counters["frames"] = static_cast<double>(engine::Time::FrameCount());
        game.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PlayFirstWorld)
    ->ArgName("with_interface")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace
