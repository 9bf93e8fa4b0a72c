/*
 * Builds the objects the system groups take, so that a test can create the groups and watch what
 * they do. The constructor links the shared data, adds either one beep sound or the data of a
 * content folder, and then makes the services in the order in which they need each other.
 * BuildGroups hands these objects to the groups and initialises them. What the game would show or
 * switch is recorded instead: screen calls in a common trace, camera switches in a list.
 */
#pragma once
// A small game for the group, state, currency, game-over and battle tests: the shared data with a
// fresh player, the ECS world, recording screens and camera, and every service the groups take;
// with empty tables, or with the tables, templates and skeletons of a content folder.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/entry/coroutine_runner.h"
#include "core/entry/game_session.h"
#include "core/entry/scene_content.h"
#include "core/entry/system_groups.h"
#include "core/factory/clean_service.h"
#include "core/factory/pool_service.h"
#include "core/factory/prefab_factory.h"
#include "core/game/recording_screens.h"
#include "core/services/analytics/analytic_service.h"
#include "core/services/audio/audio_service.h"
#include "core/services/camera/camera_service.h"
#include "core/services/camera/scene_data.h"
#include "core/services/camera/slow_motion_service.h"
#include "core/services/debug/debug_service.h"
#include "core/services/time/time_manager_service.h"
#include "core/services/vfx/scene_world_text_labels.h"
#include "core/services/vfx/vfx_service.h"
#include "core/services/vfx/world_text_service.h"
#include "core/services/vibration/vibration_service.h"
#include "core/state/camera_switch.h"
#include "data/player/player_data.h"
#include "data/runtime/runtime_data.h"
#include "data/shared/shared_data.h"
#include "data/static/audio_data.h"
#include "data/static/balance_data.h"
#include "data/static/content_loader.h"
#include "data/static/static_data.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/audio/synth.h"
#include "engine/core/json.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/ecs/world.h"
#include "engine/render/sprite_renderer.h"
#include "engine/routine/routine_runner.h"
#include "engine/scene/content_loader.h"
#include "engine/scene/scene.h"
#include "engine/services/haptics_backend.h"
#include "ui/bus/user_interface_event_bus.h"
#include "ui/registry/game_ui.h"

namespace entry_test {

class RecordingCamera final : public Client::CameraSwitch {
public:
    void SetCamera(Client::Data::CameraType type) override { Calls.push_back(type); }
    std::vector<Client::Data::CameraType> Calls;
};

// Gives the services a place to start routines. The fixture does not step them itself; a test that
// needs a routine to go on has to advance Routines.
class Runner final : public Client::ICoroutineRunner {
public:
    engine::RoutineHandle StartCoroutine(engine::Routine routine) override {
        return Routines.Start(std::move(routine));
    }
    void StopCoroutine(engine::RoutineHandle handle) override { Routines.Stop(handle); }
    engine::RoutineRunner Routines;
};

class GameFixture {
public:
    GameFixture() : GameFixture(std::string()) {}
    // With a content folder: its tables, object templates (pooled as the tables list), skeleton
    // data and sound clips, loaded as the game's start loads them.
    explicit GameFixture(const std::string& contentFolder) {
        // The clock is shared by the whole program, so time counted by an earlier test must not
        // carry over.
        engine::Time::Reset();
        Shared.PlayerData = &Player;
        Shared.StaticData = &Static;
        Shared.BalanceData = &Balance;
        Shared.AudioData = &Audio;
        Shared.RuntimeData = std::make_shared<::Data::RuntimeData>();
        // Comes after the pointers above, because the runtime data is handed the shared data as a
        // whole.
        Shared.RuntimeData->InjectData(Shared);
        Client::Factories::PoolPrefabList pools;
        if (contentFolder.empty())
            UseBeepSound();
        else
            pools = LoadContent(contentFolder);
        Client::Infrastructure::Services::NetworkSettings off;
        off.TimeEndpoint = "";
        TimeManager = std::make_unique<Client::Infrastructure::Services::TimeManagerService>(
            &Shared, &CoroutineRunner, off);
        AudioService = std::make_unique<Client::AudioService>(Shared, AudioBackend, Clips);
        Vibration = std::make_unique<Client::VibrationService>(Shared, Haptics);
        // From here the objects build on each other: the clean service needs the pool, the factory
        // needs both, and the effects and world text need the factory. Moving a line up past what
        // it needs would dereference an empty pointer.
        Pool = std::make_unique<Client::Factories::PoolService>(Scene, Templates, std::move(pools));
        Clean = std::make_unique<Client::Factories::CleanService>(*Pool);
        Factory = std::make_unique<Client::Factories::PrefabFactory>(World, Scene, Templates, *Pool, *Clean);
        Vfx = std::make_unique<Client::VfxService>(Shared, *Factory, World);
        Ui = &Scene.CreateObject("GameUI").AddComponent<Client::GameUI>();
        WorldText = std::make_unique<Client::WorldTextService>(Shared, *Factory, World, Screens, Labels);
        Screens.GameScreenStandIn.LevelMoney = &Shared.RuntimeData->ShootingLevelMoney;
    }

    // A sound record names its clip by text: the record loose refers to the clip beep, a tone of
    // just 0.05 seconds. The list is replaced, so this is the single sound.
    void UseBeepSound() {
        std::string error;
        Clips.Add("beep",
                  engine::Json::parse(R"({"layers": [{"wave": "sine", "freq": 440, "duration": 0.05}]})"),
                  &error);
        Client::Data::Sound loose;
        loose.name = "loose";
        loose.clip = "beep";
        loose.mixer = "Effects";
        Audio.sounds = {loose};
    }

    Client::Factories::PoolPrefabList LoadContent(const std::string& folder) {
        Client::RegisterGameTypes();
        engine::render::RegisterComponents();
        const auto report = Client::Data::LoadContentTables(folder, Tables);
        EXPECT_TRUE(report.Ok()) << report.ErrorText();
        Static.InjectData(&Shared);
        std::vector<std::string> errors;
        engine::PhysicsSettings physics;
        EXPECT_TRUE(Client::LoadSceneContent(folder, Templates, physics, errors));
        for (const auto& e : errors) ADD_FAILURE() << e;
        // Synthesising the clips is the slow part of a load: the fixtures of one run share them.
        static std::map<std::string, engine::audio::ClipLibrary> synthesised;
        // Keyed by folder path and kept until the program ends: the first fixture for a folder
        // loads the clips, later ones find them here.
        auto clips = synthesised.find(folder);
        if (clips == synthesised.end()) {
            std::string error;
            clips = synthesised.emplace(folder, engine::audio::ClipLibrary()).first;
            EXPECT_TRUE(clips->second.LoadFolder(folder + "/audio/clips", &error)) << error;
        }
        // Copied and not moved, so the shared library stays filled for the next fixture.
        Clips = clips->second;
        return Client::Factories::ToPoolPrefabList(Static.PrefabData.PoolPrefabData);
    }

    // Collects plain pointers into this fixture, so the result must not outlive it. Camera stays
    // unset; a test that wants the real camera service fills it in, as the injection test does.
    Client::GroupObjects Objects() {
        Client::GroupObjects o;
        o.Runner = &CoroutineRunner;
        o.EventBus = &EventBus;
        o.Data = &Shared;
        o.GameUi = Ui;
        o.Ui = &Screens;
        o.SlowMotion = &SlowMotion;
        o.Analytic = &Analytic;
        o.CameraFallback = &Camera;  // the camera switches are watched here
        o.Vibration = Vibration.get();
        o.Vfx = Vfx.get();
        o.WorldText = WorldText.get();
        o.Debug = &Debug;
        o.Factory = Factory.get();
        o.Audio = AudioService.get();
        o.TimeManager = TimeManager.get();
        return o;
    }

    // The three groups built, injected and initialised as the start-up does it.
    Client::SystemGroups BuildGroups() {
        Client::SystemGroups groups = Client::CreateSystemGroups(World);
        // Initialising already writes to Trace and adds a request to World, so a test that counts
        // either has to allow for that.
        Client::BuildAndInitialise(groups, World, Objects());
        return groups;
    }

    ::Data::RuntimeData& Runtime() { return *Shared.RuntimeData; }
    // Makes an entity with this one component and nothing else, so a one-run event takes its
    // entity with it, unless the test adds another component to the returned entity.
    template <class T>
    engine::ecs::Entity Raise(T value) {
        auto e = World.NewEntity();
        World.Add<T>(e, value);
        return e;
    }

    std::vector<std::string> Trace;
    ::Data::PlayerData Player;
    Client::Data::ContentTables Tables;
    // This name and the two for balance and audio are references into Tables, which must stay
    // declared above them; loading the tables fills all three at once.
    Client::Data::StaticData& Static = Tables.Static;
    ::Data::BalanceData& Balance = Tables.Balance;
    Client::Data::AudioData& Audio = Tables.Audio;
    Client::Data::Core::SharedData Shared;
    // World, Scene and Templates stand above the services that are built on them, so they are
    // destroyed after those services.
    engine::ecs::World World;
    engine::Scene Scene{"Test"};
    engine::TemplateLibrary Templates;
    Client::RecordingScreens Screens{Trace};
    RecordingCamera Camera;
    Runner CoroutineRunner;
    Runner CameraRunner;
    Client::UserInterfaceEventBus EventBus;
    Client::SlowMotionService SlowMotion{CoroutineRunner};
    Client::Data::CameraSceneData CameraScene;
    Client::CameraService CameraService{CameraScene, CameraRunner};
    Client::GameUI* Ui = nullptr;
    engine::audio::NullAudioBackend AudioBackend;
    engine::audio::ClipLibrary Clips;
    engine::RecordingHapticsBackend Haptics{false};
    Client::Infrastructure::Services::AnalyticService Analytic{&Shared};
    Client::Infrastructure::Services::DebugService Debug;
    // Held by pointer because these services are made in the constructor's body, after the data
    // has been linked and loaded.
    std::unique_ptr<Client::Infrastructure::Services::TimeManagerService> TimeManager;
    std::unique_ptr<Client::AudioService> AudioService;
    std::unique_ptr<Client::VibrationService> Vibration;
    std::unique_ptr<Client::Factories::PoolService> Pool;
    std::unique_ptr<Client::Factories::CleanService> Clean;
    std::unique_ptr<Client::Factories::PrefabFactory> Factory;
    std::unique_ptr<Client::VfxService> Vfx;
    Client::SceneWorldTextLabels Labels;
    std::unique_ptr<Client::WorldTextService> WorldText;
};

}  // namespace entry_test
