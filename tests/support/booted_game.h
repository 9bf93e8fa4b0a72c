#pragma once
// The real game booted from content/ with a fresh save in a temporary data folder, for end-to-end
// tests that step frames and look at the ECS world, the scene, the recorded audio and, in a
// window, the drawn frame.
#include <gtest/gtest.h>
#include <stdlib.h>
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
#include "engine/anim/particle_drawer.h"
#include "engine/app/application.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/core/json.h"
#include "engine/core/paths.h"
#include "engine/ecs/world.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/world_text.h"
#include "engine/services/analytics.h"
#include "engine/ui/ui_app.h"
#include "tests/support/played_clips.h"

namespace test_support {

class BootedGame {
public:
    // How the game starts: headless, or in a window (of SDL's offscreen driver unless another is
    // set, sound into nothing) that draws the scene's sprites, world texts and interface as the
    // executable does, for screenshots; the window's size; a saved record written into the fresh
    // data folder first; the driver frames come from (the config's own when null).
    struct Options {
        bool Window = false;
        int Width = 540, Height = 960;
        std::string Save;
        std::unique_ptr<engine::AppDriver> Driver;
    };

    explicit BootedGame(bool window = false) : BootedGame(InWindow(window)) {}
    explicit BootedGame(Options options) {
        _data = std::filesystem::temp_directory_path() /
                ("booted_game_" + std::to_string(::getpid()) + "_" + std::to_string(++_count));
        std::filesystem::remove_all(_data);
        std::filesystem::create_directories(_data);
        if (!options.Save.empty()) {
            std::filesystem::create_directories(_data / "SaveData");
            engine::WriteTextFileAtomic((_data / "SaveData" / "Data.PlayerData.json").string(), options.Save);
        }
        engine::Paths::SetPersistentDataPath(_data.string());
        engine::AppConfig config;
        config.Headless = !options.Window;
        config.WindowWidth = options.Width;
        config.WindowHeight = options.Height;
        if (options.Window) {
            ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
            ::setenv("SDL_AUDIODRIVER", "dummy", 0);
        }
        _app = options.Driver ? std::make_unique<engine::Application>(config, std::move(options.Driver))
                              : std::make_unique<engine::Application>(config);
        std::string error;
        EXPECT_TRUE(engine::LoadEngineContent(*_app, GAME_CONTENT_DIR, &error)) << error;
        EXPECT_TRUE(_app->Open(&error)) << error;
        _session = Client::GameSession::Boot(*_app, GAME_CONTENT_DIR, &error);
        EXPECT_NE(_session, nullptr) << error;
        if (options.Window && _session) Show();
    }
    ~BootedGame() {
        if (_interface) {
            engine::DetachInterface(*_app, _interfaceHooks);
            for (int drawer : _drawers) _app->Pipeline().Remove(drawer);
        }
        _interface.reset();
        _session.reset();
        _app.reset();
        std::error_code ignored;
        std::filesystem::remove_all(_data, ignored);
    }
    BootedGame(const BootedGame&) = delete;
    BootedGame& operator=(const BootedGame&) = delete;

    bool Ok() const { return _session != nullptr; }
    engine::Application& App() { return *_app; }
    // The interface over the scene in a window (null headless until WithInterface).
    engine::UiSystem* Interface() { return _interface.get(); }
    // The interface over the scene, attached to the frame loop headless as in a window, for
    // tests that tap and drag (the scripted player).
    engine::UiSystem& WithInterface() {
        if (!_interface) {
            _interface = std::make_unique<engine::UiSystem>(_session->GetScene());
            _interface->SetCamera(&_app->MainCamera());
            _interface->SetScreenSize(_app->GetRenderer().ScreenSize());
            _interfaceHooks = engine::AttachInterface(*_app, *_interface);
        }
        return *_interface;
    }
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
    static Options InWindow(bool window) {
        Options options;
        options.Window = window;
        return options;
    }
    void Show() {
        engine::Scene& scene = _session->GetScene();
        _drawers.push_back(_app->Pipeline().AddWorldDrawer(
            "game scene sprites", engine::SceneSpriteDrawer(scene, _app->Pipeline())));
        _drawers.push_back(_app->Pipeline().AddWorldDrawer(
            "game scene world texts", engine::SceneWorldTextDrawer(scene, _app->Pipeline())));
        _drawers.push_back(_app->Pipeline().AddWorldDrawer("game scene particles",
                                                           engine::anim::SceneParticleDrawer(scene)));
        _interface = std::make_unique<engine::UiSystem>(scene);
        _interface->SetCamera(&_app->MainCamera());
        _interfaceHooks = engine::AttachInterface(*_app, *_interface);
    }

    std::filesystem::path _data;
    std::unique_ptr<engine::Application> _app;
    std::unique_ptr<Client::GameSession> _session;
    std::unique_ptr<engine::UiSystem> _interface;
    engine::InterfaceHooks _interfaceHooks;
    std::vector<int> _drawers;
    static inline int _count = 0;
};

}  // namespace test_support
