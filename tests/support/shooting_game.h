#pragma once
// The booted game with what end-to-end tests of the shooting level need: a world entered as the
// main menu enters it (built, in battle), the two requests of a level as the battle raises them,
// a test field of plain blocks in place of the level's own field, and the world's teardown.
#include <string>
#include <utility>
#include <vector>

#include "battle/world/world_components.h"
#include "core/bridge/providers.h"
#include "core/factory/from_this_world_marker.h"
#include "core/factory/prefab_factory.h"
#include "core/factory/shared_components.h"
#include "core/unregistered/shared_requests.h"
#include "engine/physics/collider_2d.h"
#include "engine/scene/layers.h"
#include "engine/ui/ui_driver.h"
#include "shooting/level/level_requests.h"
#include "tests/support/booted_game.h"

namespace test_support {

class ShootingGame : public BootedGame {
public:
    using BootedGame::BootedGame;
    Client::Factories::PrefabFactory& Factory() { return *Session().Entry().Factory(); }

    // The current world's object, or null.
    engine::GameObject* WorldObject() {
        auto& worlds = World().Filter<engine::ecs::Inc<Client::CurrentWorldTag, ::GameObjectProvider>>();
        return worlds.Empty() ? nullptr : World().Get<::GameObjectProvider>(worlds.First()).Value.Get();
    }
    // The background cover that hides the field in battle.
    engine::GameObject* Cover() {
        auto& layers = World().Filter<engine::ecs::Inc<::ParallaxProvider>>();
        return layers.Empty() ? nullptr
                              : World().Get<::ParallaxProvider>(layers.First()).ShootingLevelCover.Get();
    }

    // Enters the first world past its intro story, as the main menu's start does, and waits for
    // the battle state. False when the world did not come up.
    bool EnterWorld() {
        Player().EventWorldIdx = 1;
        Raise<Client::SpawnWorldRequest>();
        for (int i = 0; i < 10; ++i) {
            Frames(1);
            if (WorldObject() && Runtime().CurrentGameStateType == Client::Data::GameStateType::InBattle)
                return true;
        }
        return false;
    }
    // In a window: the player starts the first world from the menu's start button, past its
    // intro, and the battle state comes. False when it did not.
    bool StartFirstWorldFromTheMenu() {
        Player().EventWorldIdx = 1;
        Frames(2);
        engine::UiDriver driver(*Interface());
        engine::Vector2 start;
        if (!driver.TapPoint("Game/GameUI/MainMenuScreen/startButton", start)) return false;
        App().Script().Tap(start);
        for (int i = 0; i < 10 && Runtime().CurrentGameStateType != Client::Data::GameStateType::InBattle;
             ++i)
            Frames(1);
        return Runtime().CurrentGameStateType == Client::Data::GameStateType::InBattle;
    }
    // The world's despawn takes every spawned entity and the world with it.
    void LeaveWorld() {
        Raise<Client::DespawnWorldRequest>();
        Frames(1);
    }

    // Both requests of a level, as the battle raises them.
    void RaiseLevel(int projectiles) {
        Player().Projectiles = projectiles;
        Raise<Client::SpawnShootingLevelRequest>();
        Raise<Client::StartShootingLevelRequest>();
    }

    // Removes the field the level placed (its generated blocks, or its premade field with the
    // bonus objects), for tests that lay out blocks of their own.
    void ClearLevelField() {
        for (auto e : All<Client::PremadeFieldRootMarker>()) Factory().Despawn(e);
        for (auto e : All<::BlockProvider>()) Factory().Despawn(e);
        for (auto e : All<::HealProvider>()) Factory().Despawn(e);
        for (auto e : All<::OneMoreTurnProvider>()) Factory().Despawn(e);
    }

    // Plain solid blocks on the block layer at the generated field's cells (column 0..6, row
    // 0..9) under the world, each an entity of the world with its BlockProvider.
    std::vector<engine::ecs::Entity> PlaceBlocks(const std::vector<std::pair<int, int>>& cells) {
        std::vector<engine::ecs::Entity> blocks;
        for (auto [column, row] : cells) {
            engine::GameObject& o = Scene().CreateObject("Block", WorldObject());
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
};

}  // namespace test_support
