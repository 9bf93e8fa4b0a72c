#pragma once
// A small game with the shipped layers and templates, a current world with its shooting point
// and cover, and a hero: the shooting level's systems run in the real groups, screens recorded.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "battle/world/world_components.h"
#include "core/bridge/providers.h"
#include "core/entry/scene_content.h"
#include "core/factory/from_this_world_marker.h"
#include "data/static/content_loader.h"
#include "data/static/sounds.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "shooting/level/level_requests.h"
#include "tests/core/entry_test_fixture.h"
#include "tests/support/shooting_flight.h"

namespace shooting_test {

class ShootingFixture : public ::testing::Test {
protected:
    void SetUp() override {
        std::vector<std::string> errors;
        engine::PhysicsSettings physics;
        ASSERT_TRUE(Client::LoadSceneContent(GAME_CONTENT_DIR, game.Templates, physics, errors))
            << errors.front();
        game.Static.PrefabData.ShootingLevelViewPrefab = "ShootingLevelView";
        game.Static.PrefabData.ProjectilePrefab = "Projectile";
        // Always a generated field (a draw above 1 never comes).
        game.Balance.RandomSpawnOrGenerateShootingLevelValue = 1.0f;
        game.Balance.HeroTurnDelayTime = 0.6f;
        game.Balance.SpeedUpScale = 2.5f;
        // The level's sounds, on a service made again with them.
        for (const std::string& name :
             {Client::Data::Sounds::WallHitSound, Client::Data::Sounds::ProjectileShootSound,
              Client::Data::Sounds::BlockHitSound, Client::Data::Sounds::BlockDestroySound,
              Client::Data::Sounds::CoinInBagSound}) {
            Client::Data::Sound sound;
            sound.name = name;
            sound.clip = "beep";
            sound.mixer = "Effects";
            game.Audio.sounds.push_back(sound);
        }
        game.AudioService =
            std::make_unique<Client::AudioService>(game.Shared, game.AudioBackend, game.Clips);
        groups = game.BuildGroups();
        Frame();  // the first run: the Init state
        SpawnWorld();
        // The end of a level asks for the card offer, which reads the upgrade table and the
        // hero's health.
        Client::Data::ContentTables tables;
        ASSERT_TRUE(Client::Data::LoadContentTables(GAME_CONTENT_DIR, tables).Ok());
        game.Static.AllUpgrades = tables.Static.AllUpgrades;
        game.Static.InjectData(&game.Shared);
        game.Player.InjectData(game.Shared);
        game.Player.InitDefaultValues();
        game.Trace.clear();
    }
    void TearDown() override {
        engine::Time::Reset();
        engine::Input::Reset();
    }

    // One run of the update group over dt seconds, then the frame's deferred destroys. The
    // pointer's edges of the last frame end; NextInput, when set, feeds this frame's.
    void Frame(float dt = 1.0f / 60.0f) {
        engine::Input::State().BeginFrame();
        if (NextInput) std::exchange(NextInput, nullptr)(engine::Input::State());
        engine::Time::BeginFrame(dt);
        groups.Update->Run();
        game.Scene.FlushDestroys();
    }
    // One fixed-group run, as a physics step's contacts reach it.
    void FixedRun() { groups.FixedUpdate->Run(); }
    void Frames(int count, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < count; ++i) Frame(dt);
    }

    // A world object with its shooting point and the background cover, the factory's default
    // parent as after a world spawn.
    void SpawnWorld() {
        worldObject = &game.Scene.CreateObject("World");
        auto& point = game.Scene.CreateObject("ShootingLevelPoint", worldObject);
        cover = &game.Scene.CreateObject("ShootingLevelCover", worldObject);
        worldEntity = game.World.NewEntity();
        game.World.Add<Client::CurrentWorldTag>(worldEntity);
        game.World.Add<Client::InitedMarker>(worldEntity);  // built: the world systems leave it be
        game.World.Add<::WorldProvider>(worldEntity).ShootingLevelPoint = &point.GetTransform();
        game.World.Add<::ParallaxProvider>(worldEntity).ShootingLevelCover = cover;
        game.Factory->SetDefaultParent(&worldObject->GetTransform());
        // The hero belongs to the world, as a spawned one does.
        hero = game.World.NewEntity();
        game.World.Add<HeroTagProvider>(hero);
        game.World.Add<Client::ECS::CurrentGame::Level::FromThisWorldMarker>(hero);
        game.World.Add<Assets::Scripts::ECS::_Features::Stats::Stats>(hero).Value.Add(
            Client::Data::StatType::MaxHp, Client::Data::Stat(100.0f));
        game.Runtime().HeroEntity = hero;
    }
    // The world goes as its despawn takes it: every spawned entity, then the world itself.
    void TearDownWorld() {
        auto& spawned =
            game.World.Filter<engine::ecs::Inc<Client::ECS::CurrentGame::Level::FromThisWorldMarker>>();
        for (auto e : spawned) game.Factory->Despawn(e);
        game.World.Destroy(worldEntity);
        game.Factory->SetDefaultParent(nullptr);
        game.Scene.Destroy(*worldObject);
        game.Scene.FlushDestroys();
    }

    // Both requests as the battle raises them, then the frame that spawns and starts the level.
    void StartLevel(int projectiles) {
        game.Player.Projectiles = projectiles;
        game.Raise(Client::SpawnShootingLevelRequest{});
        game.Raise(Client::StartShootingLevelRequest{});
        Frame();
    }

    template <class T>
    int Count() {
        return game.World.CountOf<T>();
    }
    template <class T>
    T* First() {
        auto& filter = game.World.Filter<engine::ecs::Inc<T>>();
        return filter.Empty() ? nullptr : &game.World.Get<T>(filter.First());
    }
    int Plays(const std::string& sound) {
        return game.AudioBackend.PlayCount(game.AudioService->FindSource(sound).Id());
    }
    bool Traced(const std::string& line) const {
        return std::find(game.Trace.begin(), game.Trace.end(), line) != game.Trace.end();
    }

    std::function<void(engine::InputState&)> NextInput;
    entry_test::GameFixture game;
    Client::SystemGroups groups;
    Flight flight{game.World, game.Player, *game.Shared.RuntimeData};
    engine::GameObject* worldObject = nullptr;
    engine::GameObject* cover = nullptr;
    engine::ecs::Entity worldEntity, hero;
};

}  // namespace shooting_test
