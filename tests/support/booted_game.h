#pragma once
// The real game booted headless from content/ with a fresh save in a temporary data folder, for
// end-to-end tests that step frames and look at the ECS world, the scene and the recorded audio.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/entry/entry_point.h"
#include "core/entry/game_session.h"
#include "data/player/player_data.h"
#include "data/runtime/runtime_data.h"
#include "data/shared/shared_data.h"
#include "engine/app/application.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/core/paths.h"
#include "engine/ecs/world.h"
#include "engine/services/analytics.h"
#include "tests/support/played_clips.h"

namespace test_support {

class BootedGame {
public:
    BootedGame() {
        _data = std::filesystem::temp_directory_path() /
                ("booted_game_" + std::to_string(::getpid()) + "_" + std::to_string(++_count));
        std::filesystem::remove_all(_data);
        std::filesystem::create_directories(_data);
        engine::Paths::SetPersistentDataPath(_data.string());
        engine::AppConfig config;
        config.Headless = true;
        _app = std::make_unique<engine::Application>(config);
        std::string error;
        EXPECT_TRUE(engine::LoadEngineContent(*_app, GAME_CONTENT_DIR, &error)) << error;
        EXPECT_TRUE(_app->Open(&error)) << error;
        _session = Client::GameSession::Boot(*_app, GAME_CONTENT_DIR, &error);
        EXPECT_NE(_session, nullptr) << error;
    }
    ~BootedGame() {
        _session.reset();
        _app.reset();
        std::error_code ignored;
        std::filesystem::remove_all(_data, ignored);
    }
    BootedGame(const BootedGame&) = delete;
    BootedGame& operator=(const BootedGame&) = delete;

    bool Ok() const { return _session != nullptr; }
    engine::Application& App() { return *_app; }
    Client::GameSession& Session() { return *_session; }
    engine::Scene& Scene() { return _session->GetScene(); }
    engine::ecs::World& World() { return *_session->Entry().World(); }
    Client::Data::Core::SharedData& Shared() { return _session->Data(); }
    ::Data::PlayerData& Player() { return *Shared().PlayerData; }
    ::Data::RuntimeData& Runtime() { return *Shared().RuntimeData; }

    void Frames(int count) { _app->RunFrames(count); }

    // A request on a new entity, as a screen raises it.
    template <class T>
    engine::ecs::Entity Raise(T value = {}) {
        auto e = World().NewEntity();
        World().Add<T>(e, value);
        return e;
    }
    // The entities that carry every one of the types, in filter order.
    template <class... T>
    std::vector<engine::ecs::Entity> All() {
        return World().Filter<engine::ecs::Inc<T...>>().Entities();
    }
    template <class... T>
    int Count() {
        return World().Filter<engine::ecs::Inc<T...>>().Count();
    }

    // The names of the clips the game has started, in order.
    std::vector<std::string> PlayedClips() { return test_support::PlayedClips(*_session); }

private:
    std::filesystem::path _data;
    std::unique_ptr<engine::Application> _app;
    std::unique_ptr<Client::GameSession> _session;
    static inline int _count = 0;
};

}  // namespace test_support
