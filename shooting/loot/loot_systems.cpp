/*
 * Turns broken blocks and opened safes into pickups that fall under an impulse. Coins are spawned
 * on the spot, while a safe's items first become DropItemRequest entities that DropItemSystem
 * later turns into pickups. Both kinds end up with LootTag, and CoinTag or RewardItemDataComponent
 * tells them apart for collection. A safe's reward table is shared state: it is rewritten in place
 * just before its lines are rolled.
 */
#include "shooting/loot/loot_systems.h"

#include <cmath>
#include <vector>

#include "battle/characters/characters.h"
#include "core/bridge/linked_objects.h"
#include "core/factory/shared_components.h"
#include "data/player/player_data.h"
#include "data/static/balance_data.h"
#include "data/static/static_data.h"
#include "data/utility/utility.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/text.h"

namespace Client {

using Characters::PositionOf;
using ECS::CurrentGame::Mining::CoinTag;
using ECS::CurrentGame::Mining::LootTag;
using ECS::CurrentGame::Mining::RewardItemDataComponent;
using engine::ecs::Entity;
using engine::ecs::World;
using Utility = DevTools::MyTools::Utility;

namespace {

// A coin line's Amount counts tens of rolls.
constexpr int CoinsPerRoll = 10;

// Callers test DropChance > Draw(), a strict comparison, so a chance of 0 never succeeds.
float Draw() {
    return engine::Random::Range(0.0f, 1.0f);
}

// An entity without a rigid body gets no impulse and is otherwise left as it is.
void Push(World& world, Entity pickup, engine::Vector2 impulse) {
    if (engine::Rigidbody2D* body = BodyOf(world, pickup)) body->AddImpulse(impulse);
}

// One coin worth CurrencyByBlockLevel: credited to the world's earnings now, collected or not.
Entity DropCoin(World& world, Factories::PrefabFactory& factory, const Data::Core::SharedData& data,
                engine::Vector3 at) {
    data.PlayerData->EarnedInCurrentWorldCurrency += data.BalanceData->CurrencyByBlockLevel;
    const Entity coin =
        factory.Spawn(data.StaticData->PrefabData.DropCurrencyPrefab, at, engine::Quaternion::Identity());
    // Both tags are needed: the item collection filter takes LootTag without CoinTag, so a coin
    // lacking the second would be collected as an item.
    world.Add<LootTag>(coin);
    world.Add<CoinTag>(coin);
    return coin;
}

}  // namespace

// For position (2, -6), u = (-0.5, 0.5) and k = 2 the result is (2, -6) + (0.5, 0.5) * 2 = (3,
// -5). The random part adds at most 4 per axis, so a pickup below y = -4 is always pushed
// downward.
engine::Vector2 FallImpulse(engine::Vector3 position) {
    const engine::Vector2 u = engine::Random::InsideUnitCircle();
    const float k = engine::Random::Range(1.0f, 4.0f);
    return engine::Vector2(position.x, position.y) + engine::Vector2(std::abs(u.x), std::abs(u.y)) * k;
}

void RewriteSafeRewards(Data::Equip::RewardData& rewards, const Data::StaticData& tables, int eventWorldIdx) {
    std::vector<Data::Equip::ItemData*> database;
    for (const auto& item : tables.ItemDatabase) database.push_back(item.get());
    // Coin lines and lines with a null item match neither cast and stay unchanged.
    for (auto& line : rewards.Rewards) {
        if (dynamic_cast<Data::Equip::EquipmentItemData*>(line.ItemData)) {
            // Each gear line gets its own shuffle, so two lines can end up with the same gear.
            // With eventWorldIdx 2, gear starting from world 3 is skipped and gear starting from
            // world 2 is accepted.
            for (Data::Equip::ItemData* item : Utility::GetShuffleList(database)) {
                auto* gear = dynamic_cast<Data::Equip::EquipmentItemData*>(item);
                if (!gear || gear->StartFromThisWorld > eventWorldIdx) continue;
                engine::Log::Info(engine::Str("Complete ", gear->Id));
                line.ItemData = gear;
                break;
            }
            // The rarity is redrawn even when no gear qualified and the line kept its item.
            line.Rarity = Utility::GetRandomRarity();
        } else if (dynamic_cast<Data::Equip::ScrollItemData*>(line.ItemData) &&
                   !tables.ScrollsItemData.empty()) {
            // The table is walked by key, so a counter finds the drawn position: with three
            // scrolls, pick 1 takes the second one visited.
            const int pick = engine::Random::Range(0, static_cast<int>(tables.ScrollsItemData.size()));
            int index = 0;
            for (const auto& [type, scroll] : tables.ScrollsItemData)
                if (index++ == pick) line.ItemData = scroll;
        }
    }
}

// ---- item pickups (75) --------------------------------------------------------------------

void DropItemSystem::Run() {
    auto& world = GetWorld();
    for (Entity e : *_requestFilter) {
        // Copied, because the component is deleted on the next line. Deleting it before the checks
        // means a rejected request is consumed too and is not seen again in the next run.
        const DropItemRequest request = world.Get<DropItemRequest>(e);
        world.Del<DropItemRequest>(e);
        // A level torn down since the request leaves nothing to fall into; the pickup would only
        // hold back the next hand-back.
        if (_viewFilter->Empty()) continue;
        // Drop reads ItemData without a check, so a null record has to stop here.
        if (!request.ItemData) {
            engine::Log::Warning("DropItemSystem: a DropItemRequest without an item record is dropped");
            continue;
        }
        Drop(request);
    }
}

void DropItemSystem::Drop(const DropItemRequest& request) {
    auto& world = GetWorld();
    const Data::StaticData& tables = *_data->StaticData;
    const Entity pickup = _prefabFactory->Spawn(tables.PrefabData.DropItemPrefab, request.DropPosition,
                                                engine::Quaternion::Identity());
    // The looks are optional: a missing view, renderer or colour leaves that part as the prefab
    // has it, and the pickup still falls with its reward.
    if (auto* view = world.TryGet<::ItemViewProvider>(pickup)) {
        if (engine::SpriteRenderer* background = view->BackgroundSpriteRenderer.Get())
            if (const engine::Color* colour = tables.RarityColors.Find(request.Rarity))
                background->Color = *colour;
        if (engine::SpriteRenderer* icon = view->IconSpriteRenderer.Get())
            icon->Sprite.Id = request.ItemData->ItemSprite;
    }
    Push(world, pickup, FallImpulse(request.DropPosition));
    world.Add<LootTag>(pickup);
    world.Add<RewardItemDataComponent>(pickup, {request.ItemData, request.Amount, request.Rarity});
}

// ---- block coins (98) ---------------------------------------------------------------------

void BlockLootSystem::Run() {
    auto& world = GetWorld();
    for (Entity block : *_filter) {
        _debugService->LogSystemWork(*this);
        const engine::Vector3 at = PositionOf(world, block);
        const int level = world.Get<EntityLevel>(block).Value;
        // A level 3 block with CurrencyByBlockLevel 5 drops three coins and credits 15. A level of
        // zero or less drops nothing.
        for (int i = 0; i < level; ++i) {
            const Entity coin = DropCoin(world, *_prefabFactory, *_data, at);
            Push(world, coin, FallImpulse(at));
            _vibrationService->Vibrate(engine::HapticPreset::SoftImpact);
        }
    }
}

// ---- safes (99) ---------------------------------------------------------------------------

void SafeLootSystem::Run() {
    for (Entity safe : *_filter) Open(safe);
}

void SafeLootSystem::Open(Entity safe) {
    auto& world = GetWorld();
    Data::StaticData& tables = *_data->StaticData;
    _debugService->LogSystemWork(*this);
    if (engine::Text* text = world.Get<::BlockProvider>(safe).Text.Get())
        text->GetGameObject().SetActive(false);
    const engine::Vector3 at = PositionOf(world, safe);
    _vfxService->CreateVFX(tables.PrefabData.DynamiteExplosionVfxPrefab, at, engine::Quaternion::Identity());
    const auto& provider = world.Get<::SafeProvider>(safe);
    if (const std::string* open = tables.OpenSafeSkins.Find(provider.SafeType))
        if (engine::SpriteRenderer* sprite = provider.SafeSprite.Get()) sprite->Sprite.Id = *open;
    // This points into the shared table, so the rewrite below outlasts this safe. The next safe of
    // the same rarity rewrites the lines again before rolling them.
    Data::Equip::RewardData* rewards = tables.SafeRewards.Find(provider.SafeType);
    if (!rewards) {
        engine::Log::Error(engine::Str("SafeLootSystem: StaticData.SafeRewards has no table for safe rarity ",
                                       static_cast<int>(provider.SafeType), "; the safe drops nothing"));
    } else {
        RewriteSafeRewards(*rewards, tables, _data->PlayerData->EventWorldIdx);
        for (const auto& line : rewards->Rewards) RollLine(line, at);
    }
    _vibrationService->Vibrate(engine::HapticPreset::SoftImpact);
}

void SafeLootSystem::RollLine(const Data::Equip::RewardItemData& line, engine::Vector3 at) {
    auto& world = GetWorld();
    if (line.ItemData && line.ItemData->ItemType == Data::ItemType::Coin) {
        // Integer division drops the remainder: an Amount of 35 gives three rolls, and anything
        // below 10 gives none. Each roll succeeds or fails on its own.
        for (int i = 0; i < line.Amount / CoinsPerRoll; ++i) {
            if (!(line.DropChance > Draw())) continue;
            const Entity coin = DropCoin(world, *_prefabFactory, *_data, at);
            Push(world, coin, {engine::Random::Range(-1.0f, 1.0f), 1.0f});
        }
        return;
    }
    // An Amount of 3 means three independent rolls, so zero to three requests, each on its own
    // entity and carrying the line's full Amount. A line without an item record also comes this
    // way, and DropItemSystem discards its requests.
    for (int i = 0; i < line.Amount; ++i)
        if (line.DropChance > Draw())
            world.Add<DropItemRequest>(world.NewEntity(),
                                       DropItemRequest{{}, at, line.Rarity, line.ItemData, line.Amount});
}

}  // namespace Client
