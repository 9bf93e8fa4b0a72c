// The real game started from content/ and idling on the main menu: one run of its full update
// group (106 positions, 132 systems), and one whole headless frame as the executable runs it (the
// interface attached, the update, fixed and late groups, the scene's lifecycle, physics), with the
// shipped scene and with ten times as many objects, the added ones inactive (pooled objects,
// closed screens): the frame should not cost more for objects that do nothing.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "core/entry/entry_point.h"
#include "core/entry/game_session.h"
#include "engine/app/application.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/ui/ui_app.h"

namespace {

// The game booted headless in a data folder of its own, two frames in (the first-start request
// applied, the set-up routine ended); null, with the benchmark skipped, when it cannot start.
class IdleGame {
public:
    explicit IdleGame(benchmark::State& state)
        : _data(std::filesystem::temp_directory_path() / "game_bench_data"), App(Config()) {
        setenv("GAME_TIME_ENDPOINT", "off", 0);  // no network-time request from a benchmark
        engine::Paths::SetPersistentDataPath(_data.string());
        std::string error;
        engine::LogCapture quiet;  // start-up lines stay out of the report
        if (!engine::LoadEngineContent(App, GAME_CONTENT_DIR, &error) || !App.Open(&error) ||
            !(Session = Client::GameSession::Boot(App, GAME_CONTENT_DIR, &error))) {
            state.SkipWithError(error.c_str());
            return;
        }
        Interface = std::make_unique<engine::UiSystem>(Session->GetScene());
        Interface->SetCamera(&App.MainCamera());
        _hooks = engine::AttachInterface(App, *Interface);
        App.RunFrames(2);
    }
    ~IdleGame() {
        if (Interface) engine::DetachInterface(App, _hooks);
        Interface.reset();
        Session.reset();
        std::filesystem::remove_all(_data);
    }
    static engine::AppConfig Config() {
        engine::AppConfig config;
        config.Headless = true;
        return config;
    }

private:
    std::filesystem::path _data;

public:
    engine::Application App;
    std::unique_ptr<Client::GameSession> Session;
    std::unique_ptr<engine::UiSystem> Interface;

private:
    engine::InterfaceHooks _hooks;
};

void BM_UpdateGroupIdleMainMenu(benchmark::State& state) {
    IdleGame game(state);
    if (!game.Session) return;
    engine::ecs::SystemGroup& update = *game.Session->Entry().UpdateSystems();
    for (auto _ : state) {
        update.Run();
    }
}
BENCHMARK(BM_UpdateGroupIdleMainMenu);

int ObjectCount(const engine::Scene& scene) {
    int count = 0;
    scene.Visit(true, [&](const engine::GameObject&) { ++count; });
    return count;
}

void BM_FrameIdleMainMenu(benchmark::State& state) {
    IdleGame game(state);
    if (!game.Session) return;
    engine::Scene& scene = game.Session->GetScene();
    // Inactive copies of every root object until the scene holds scene_x times its objects.
    const int roots = scene.RootCount();
    for (int copy = 1; copy < state.range(0); ++copy)
        for (int i = 0; i < roots; ++i) scene.InstantiateInactive(scene.Root(i));
    game.App.RunFrames(2);
    const float delta = game.App.Config().HeadlessFrameDelta;
    for (auto _ : state) game.App.RunFrame(delta);
    state.counters["objects"] = ObjectCount(scene);
}
BENCHMARK(BM_FrameIdleMainMenu)->ArgName("scene_x")->Arg(1)->Arg(10);

}  // namespace
