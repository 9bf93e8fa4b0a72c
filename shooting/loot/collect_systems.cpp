#include "shooting/loot/collect_systems.h"

#include "core/bridge/linked_objects.h"
#include "core/currency/currency.h"
#include "core/timers/despawn_at_timer_system.h"
#include "core/timers/timer.h"
#include "data/items/inventory.h"
#include "data/player/player_data.h"
#include "data/runtime/runtime_data.h"
#include "data/static/balance_data.h"
#include "data/static/sounds.h"
#include "data/static/static_data.h"
#include "data/utility/utility.h"
#include "engine/core/log.h"
#include "engine/render/world_text.h"

namespace Client {

using ECS::CurrentGame::Mining::RewardItemDataComponent;
using engine::ecs::Entity;
using engine::ecs::Filter;
using engine::ecs::World;

namespace {

// Seconds a collected pickup falls on before it goes.
constexpr float CollectedDespawnDelay = 0.5f;
// Seconds of scaled time between two steps of the coin display.
constexpr float DisplayStep = 1.0f;
// Heights of the collection texts above their points.
constexpr float CoinTextHeight = 1.0f;
constexpr float ItemTextHeight = 2.0f;

// The pickup fell below the exit (or the hand-back stopped waiting for it): it is collected now,
// once, and goes half a second later.
bool TryCollect(World& world, Entity pickup, const engine::Vector3& exit) {
    engine::GameObject* object = ObjectOf(world, pickup);
    if (!object) return false;
    if (object->GetTransform().Position().y >= exit.y && !world.Has<CollectInPlaceMarker>(pickup))
        return false;
    world.Add<::DespawnAtTimerRequest>(pickup);
    world.Add<Timer<DespawnTimer>>(pickup, {CollectedDespawnDelay});
    world.Add<OutMarker>(pickup);
    return true;
}

// Every pickup of the filter collected against every exit, each with its reward.
template <class Reward>
void CollectPast(World& world, Filter& exits, Filter& pickups, Reward reward) {
    for (Entity exit : exits) {
        engine::GameObject* exitObject = ObjectOf(world, exit);
        if (!exitObject) continue;
        const engine::Vector3 e = exitObject->GetTransform().Position();
        for (Entity pickup : pickups)
            if (!world.Has<OutMarker>(pickup) && TryCollect(world, pickup, e)) reward(pickup);
    }
}

// A collection text at the point, tagged so the hand-back waits for it.
void CreateCollectionText(World& world, WorldTextService& texts, const Data::Core::SharedData& data,
                          engine::Vector3 at, const std::string& text) {
    const Entity e = texts.CreateWorldTextWithSinSize(data.StaticData->PrefabData.AddCurrencyWorldUiPrefab,
                                                      at, engine::Quaternion::Identity());
    if (auto* label = world.TryGet<::WorldUiTextProvider>(e))
        if (engine::WorldText* t = label->Text.Get()) t->Text = text;
    world.Add<WorldUiCurrencyTag>(e);
}

}  // namespace

// ---- coins (73) ---------------------------------------------------------------------------

void GetDropCoinsSystem::Init() {
    if (_coroutineRunner) _routine = _coroutineRunner->StartRoutine(DisplayRoutine());
}

void GetDropCoinsSystem::Destroy() {
    if (_coroutineRunner && _routine.Valid()) _coroutineRunner->StopRoutine(_routine);
    _routine = {};
}

engine::Routine GetDropCoinsSystem::DisplayRoutine() {
    // One step per second of scaled time for the life of the scene, in every game state: it
    // stretches while paused and shrinks while sped up.
    for (;;) {
        ShowCollectedCoins();
        co_await engine::Wait::Seconds(DisplayStep);
    }
}

void GetDropCoinsSystem::ShowCollectedCoins() {
    ::Data::RuntimeData& runtime = *_data->RuntimeData;
    if (runtime.TempDroppedCoins <= 0.0) return;
    auto& world = GetWorld();
    world.Add<AddCoinsRequest>(world.NewEntity(), {0.0});
    IGameScreen& screen = _ui->GetGameScreen();
    CreateCollectionText(
        world, *_worldTextService, *_data,
        screen.GetAddLevelCoinsWorldPosition() + engine::Vector3(0.0f, CoinTextHeight, 0.0f),
        "+" + DevTools::MyTools::Utility::Format(runtime.TempDroppedCoins, "N0", 1000, 1000, false, true) +
            " <sprite=0>");
    runtime.TempDroppedCoins = 0.0;
    screen.UpdateLevelMoneyText();
    _audioService->Play(Data::Sounds::CoinInBagSound);
}

void GetDropCoinsSystem::Run() {
    ::Data::RuntimeData& runtime = *_data->RuntimeData;
    const double worth = _data->BalanceData->CurrencyByBlockLevel;
    CollectPast(GetWorld(), *_exitFilter, *_coinFilter, [&](Entity) {
        // The world's earnings were credited at the drop.
        runtime.ShootingLevelMoney += worth;
        runtime.TempDroppedCoins += worth;
    });
}

// ---- items (74) ---------------------------------------------------------------------------

void GetDropItemsSystem::Run() {
    auto& world = GetWorld();
    CollectPast(world, *_exitFilter, *_itemFilter, [&](Entity pickup) {
        const auto* item = world.TryGet<RewardItemDataComponent>(pickup);
        if (!item || !item->ItemData) {
            engine::Log::Warning("GetDropItemsSystem: a pickup without its item record gives nothing");
            return;
        }
        const engine::Vector3 at = ObjectOf(world, pickup)->GetTransform().Position();
        CreateCollectionText(world, *_worldTextService, *_data,
                             at + engine::Vector3(0.0f, ItemTextHeight, 0.0f),
                             "+" + item->ItemData->ItemName);
        Reward(*item);
    });
}

void GetDropItemsSystem::Reward(const RewardItemDataComponent& item) {
    ::Data::PlayerData& player = *_data->PlayerData;
    ::Data::RuntimeData& runtime = *_data->RuntimeData;
    IGameScreen& screen = _ui->GetGameScreen();
    // One unit per pickup: the line's Amount was its number of chances.
    switch (item.ItemData->ItemType) {
        case Data::ItemType::Exp:
            player.EarnedInCurrentWorldXp += 1;
            break;
        case Data::ItemType::Heal:
            // The heal itself was counted at the bonus's hit.
            screen.PlayGetHealEffect();
            break;
        case Data::ItemType::Equip:
            if (!dynamic_cast<const Data::Equip::EquipmentItemData*>(item.ItemData)) break;
            if (!runtime.Inventory) {
                engine::Log::Error("GetDropItemsSystem: no inventory to take the gear " + item.ItemData->Id);
                break;
            }
            runtime.Inventory->AddItem(*item.ItemData, item.Rarity, 1, player.CreatedItemCounter);
            player.IsWeHaveNewItem = true;
            break;
        case Data::ItemType::Crystal:
            GetWorld().Add<AddCrystalRequest>(GetWorld().NewEntity(), {1.0});
            break;
        case Data::ItemType::Scroll:
            if (const auto* scroll = dynamic_cast<const Data::Equip::ScrollItemData*>(item.ItemData))
                player.ScrollEquipment[scroll->EquipmentType] += 1;
            break;
        case Data::ItemType::ExtraShoot:
            // The extra round was counted at the bonus's hit.
            screen.UpdateExtraShootsText(runtime.ExtraShoots);
            screen.PlayGetExtraShootEffect();
            break;
        case Data::ItemType::Safe:
        case Data::ItemType::Coin:
        case Data::ItemType::OneMoreTurn:
        case Data::ItemType::Key:
            break;
    }
}

}  // namespace Client
