// One run of the game's full update group (106 positions, 132 systems) on the idle main menu of
// the real game started from content/.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "core/entry/entry_point.h"
#include "core/entry/game_session.h"
#include "engine/app/application.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"

namespace {

void BM_UpdateGroupIdleMainMenu(benchmark::State& state) {
    const auto data = std::filesystem::temp_directory_path() / "game_bench_data";
    engine::Paths::SetPersistentDataPath(data.string());
    engine::AppConfig config;
    config.Headless = true;
    engine::Application app(config);
    std::string error;
    std::unique_ptr<Client::GameSession> session;
    {
        engine::LogCapture quiet;  // start-up lines stay out of the report
        if (!engine::LoadEngineContent(app, GAME_CONTENT_DIR, &error) || !app.Open(&error) ||
            !(session = Client::GameSession::Boot(app, GAME_CONTENT_DIR, &error))) {
            state.SkipWithError(error.c_str());
            return;
        }
        app.RunFrames(2);  // the first-start request applied, the set-up routine ended
    }
    engine::ecs::SystemGroup& update = *session->Entry().UpdateSystems();
    for (auto _ : state) {
        update.Run();
    }
    session.reset();
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_UpdateGroupIdleMainMenu);

}  // namespace
