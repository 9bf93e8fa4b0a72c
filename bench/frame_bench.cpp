// One whole headless frame of the real game idling on the main menu, as the executable runs it
// (the interface attached, the update, fixed and late groups, the scene's lifecycle, physics),
// with the shipped scene and with ten times as many objects, the added ones inactive (pooled
// objects, closed screens): the frame should not cost more for objects that do nothing.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "core/entry/game_session.h"
#include "engine/app/application.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/ui/ui_app.h"

namespace {

int ObjectCount(const engine::Scene& scene) {
    int count = 0;
    scene.Visit(true, [&](const engine::GameObject&) { ++count; });
    return count;
}

// Inactive copies of every root object until the scene holds `factor` times its objects.
void GrowWithInactiveCopies(engine::Scene& scene, int factor) {
    const int roots = scene.RootCount();
    for (int copy = 1; copy < factor; ++copy)
        for (int i = 0; i < roots; ++i) scene.InstantiateInactive(scene.Root(i));
}

void BM_FrameIdleMainMenu(benchmark::State& state) {
    setenv("GAME_TIME_ENDPOINT", "off", 0);  // no network-time request from a benchmark
    const auto data = std::filesystem::temp_directory_path() / "game_bench_frame_data";
    engine::Paths::SetPersistentDataPath(data.string());
    engine::AppConfig config;
    config.Headless = true;
    engine::Application app(config);
    std::string error;
    std::unique_ptr<Client::GameSession> session;
    std::unique_ptr<engine::UiSystem> ui;
    engine::InterfaceHooks hooks;
    {
        engine::LogCapture quiet;  // start-up lines stay out of the report
        if (!engine::LoadEngineContent(app, GAME_CONTENT_DIR, &error) || !app.Open(&error) ||
            !(session = Client::GameSession::Boot(app, GAME_CONTENT_DIR, &error))) {
            state.SkipWithError(error.c_str());
            return;
        }
        ui = std::make_unique<engine::UiSystem>(session->GetScene());
        ui->SetCamera(&app.MainCamera());
        hooks = engine::AttachInterface(app, *ui);
        app.RunFrames(2);  // the first-start request applied, the set-up routine ended
        GrowWithInactiveCopies(session->GetScene(), static_cast<int>(state.range(0)));
        app.RunFrames(2);
    }
    for (auto _ : state) app.RunFrame(config.HeadlessFrameDelta);
    state.counters["objects"] = ObjectCount(session->GetScene());
    engine::DetachInterface(app, hooks);
    ui.reset();
    session.reset();
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_FrameIdleMainMenu)->ArgName("scene_x")->Arg(1)->Arg(10);

}  // namespace
