#pragma once
// The real game booted headless from content/ for the benchmarks, in a data folder of its own.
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

namespace bench_support {

// The game booted headless in a data folder of its own, two frames in (the first-start request
// applied, the set-up routine ended); null, with the benchmark skipped, when it cannot start.
// The interface is attached to the frame loop as the executable attaches it, unless asked not to
// be (as the end-to-end tests run the game).
class IdleGame {
public:
    explicit IdleGame(benchmark::State& state, bool withInterface = true)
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
        if (withInterface) {
            Interface = std::make_unique<engine::UiSystem>(Session->GetScene());
            Interface->SetCamera(&App.MainCamera());
            _hooks = engine::AttachInterface(App, *Interface);
        }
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

}  // namespace bench_support
