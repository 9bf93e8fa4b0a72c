#pragma once
// The real game booted headless from a content folder, for end-to-end tests of the shooting
// level: a fresh data folder, a stand-in world until the world templates exist (a current world
// object with its shooting point and the background cover, the factory's default parent), a test
// field of plain blocks, and the world's teardown as the world's despawn does it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/world/world_components.h"
#include "core/bridge/providers.h"
#include "core/entry/entry_point.h"
#include "core/entry/game_session.h"
#include "core/factory/from_this_world_marker.h"
#include "core/factory/prefab_factory.h"
#include "core/factory/shared_components.h"
#include "data/player/player_data.h"
#include "data/runtime/runtime_data.h"
#include "data/shared/shared_data.h"
#include "engine/app/application.h"
#include "engine/core/paths.h"
#include "engine/physics/collider_2d.h"
#include "engine/scene/layers.h"
#include "shooting/level/level_requests.h"
#include "tests/support/temp_folder.h"

namespace test_support {

class ShootingGame {
public:
    explicit ShootingGame(const std::string& content = GAME_CONTENT_DIR) {
        engine::Paths::SetPersistentDataPath(Data.Path.string());
        engine::AppConfig config;
        config.Headless = true;
        App = std::make_unique<engine::Application>(config);
        std::string error;
        if (!engine::LoadEngineContent(*App, GAME_CONTENT_DIR, &error) || !App->Open(&error)) {
            BootError = error;
            return;
        }
        Session = Client::GameSession::Boot(*App, content, &error);
        BootError = error;
    }

    engine::ecs::World& World() { return *Session->Entry().World(); }
    ::Data::PlayerData& Player() { return *Session->Data().PlayerData; }
    ::Data::RuntimeData& Runtime() { return *Session->Data().RuntimeData; }
    engine::Scene& Scene() { return Session->GetScene(); }
    Client::Factories::PrefabFactory& Factory() { return *Session->Entry().Factory(); }
    template <class T>
    int Count() {
        return World().CountOf<T>();
    }

    // The stand-in world: its object, shooting point and cover.
    engine::GameObject& PlaceWorld() {
        WorldObject = &Scene().CreateObject("TestWorld");
        engine::GameObject& point = Scene().CreateObject("ShootingLevelPoint", WorldObject);
        Cover = &Scene().CreateObject("ShootingLevelCover", WorldObject);
        WorldEntity = World().NewEntity();
        World().Add<Client::CurrentWorldTag>(WorldEntity);
        World().Add<Client::InitedMarker>(WorldEntity);  // built: the world systems leave it be
        World().Add<::WorldProvider>(WorldEntity).ShootingLevelPoint = &point.GetTransform();
        World().Add<::ParallaxProvider>(WorldEntity).ShootingLevelCover = Cover;
        Factory().SetDefaultParent(&WorldObject->GetTransform());
        return *WorldObject;
    }
    // Every spawned entity despawned, then the world itself, as the world's despawn does.
    void TearDownWorld() {
        auto& spawned =
            World().Filter<engine::ecs::Inc<Client::ECS::CurrentGame::Level::FromThisWorldMarker>>();
        for (auto e : spawned) Factory().Despawn(e);
        World().Destroy(WorldEntity);
        Factory().SetDefaultParent(nullptr);
        Scene().Destroy(*WorldObject);
        WorldObject = nullptr;
    }

    // Both requests of a level, as the battle raises them.
    void RaiseLevel(int projectiles) {
        Player().Projectiles = projectiles;
        World().Add<Client::SpawnShootingLevelRequest>(World().NewEntity());
        World().Add<Client::StartShootingLevelRequest>(World().NewEntity());
    }

    // Plain solid blocks on the block layer at the generated field's cells (column 0..6, row
    // 0..9), each an entity of the world with its BlockProvider, until the field's own
    // templates exist.
    std::vector<engine::ecs::Entity> PlaceBlocks(const std::vector<std::pair<int, int>>& cells) {
        std::vector<engine::ecs::Entity> blocks;
        for (auto [column, row] : cells) {
            engine::GameObject& o = Scene().CreateObject("Block", WorldObject);
            o.SetActive(false);
            o.SetLayer(engine::Layers::NameToLayer("Blocks"));
            o.GetTransform().SetPosition({0.75f * column - 2.25f, 0.75f * row - 8.0f, 0.0f});
            auto& box = o.AddComponent<engine::BoxCollider2D>();
            box.Size = {0.7f, 0.7f};
            box.Friction = 0.0f;
            auto& mono = o.AddComponent<MonoEntity>();
            o.AddComponent<GameObjectMonoProvider>();
            o.AddComponent<BlockMonoProvider>().Value.Level = 1;
            o.SetActive(true);
            engine::ecs::Entity e = World().NewEntity();
            World().Add<Client::ECS::CurrentGame::Level::FromThisWorldMarker>(e);
            mono.Provide(e);
            blocks.push_back(e);
        }
        return blocks;
    }

    TempFolder Data;
    std::unique_ptr<engine::Application> App;
    std::unique_ptr<Client::GameSession> Session;
    std::string BootError;
    engine::GameObject* WorldObject = nullptr;
    engine::GameObject* Cover = nullptr;
    engine::ecs::Entity WorldEntity;
};

}  // namespace test_support
