/*
 * Turns the enemy records of a battle into entities standing on the scene's points. For each
 * request, the records are matched in list order with points by their Order number, then each
 * enemy is spawned, checked, given its skin and stats, and its health is added to the battle's
 * total. The records are shared data and are written to on the way, so the order of steps inside
 * CreateEnemy matters.
 */
#include "battle/waves/enemy_systems.h"

#include <algorithm>

#include "battle/turns/turn_components.h"
#include "battle/world/spawn_checks.h"
#include "core/factory/shared_components.h"
#include "data/player/player_data.h"
#include "data/runtime/runtime_data.h"
#include "data/static/balance_data.h"
#include "data/static/enum_names.h"
#include "data/static/static_data.h"
#include "engine/render/sprite_renderer.h"

namespace Client {

using engine::ecs::Entity;
using StatsComponent = Assets::Scripts::ECS::_Features::Stats::Stats;
using Stat = ECS::CurrentGame::Player::Stat;

namespace {
constexpr float kBossDefence = 0.5f;
const engine::Vector3 kCanvasOffset{0.0f, 1.25f, 0.0f};
const engine::Vector3 kBigSkinCanvasOffset{0.0f, 2.0f, 0.0f};
}  // namespace

int EnemySortingOrder(float worldHeight) {
    if (worldHeight > 2.5f) return 16;
    if (worldHeight < 2.0f) return 19;
    return 17;
}

void InitEnemiesSystem::Run() {
    // Outside a battle the requests are left in place, and they are served once the state is
    // InBattle.
    if (_data->RuntimeData->CurrentGameStateType != Data::GameStateType::InBattle) return;
    auto& world = GetWorld();
    for (auto e : *_requests) {
        CreateEnemies();
        world.Destroy(e);
    }
}

void InitEnemiesSystem::CreateEnemies() {
    ::Data::RuntimeData& runtime = *_data->RuntimeData;
    if (_debug) _debug->LogSystemWork(*this);
    const std::vector<::Data::EnemyData*> enemies = runtime.GenerateEnemiesForBattle();
    // With three ranged records and two additional points the numbering starts at -2 and goes on
    // through -1 to 0. The loop below doesn't look at the type, so the records at the head of the
    // list take the additional points.
    const int ranged = static_cast<int>(std::count_if(enemies.begin(), enemies.end(), [](const auto* e) {
        return e->EnemyType == Data::EnemyType::Range;
    }));
    // The first min(r, a) records take the additional points -m .. -1, the rest the main points.
    int order = -std::min(ranged, _additionalPoints->Count());
    for (::Data::EnemyData* record : enemies) {
        const Entity point = FindPoint(order);
        if (!GetWorld().IsAlive(point)) continue;  // a surplus enemy is not created
        if (_debug) _debug->LogSystemWork(*this, engine::Str(order));
        // A record that fails leaves the number as it is, so the next record tries the same point.
        if (CreateEnemy(*record, point)) ++order;
    }
    runtime.AllEnemiesBattleHp = runtime.CurrentBattleEnemiesHp;
}

Entity InitEnemiesSystem::FindPoint(int order) const {
    auto& world = GetWorld();
    for (auto p : *_points)
        if (world.Get<EnemyPoint>(p).Order == order) return p;
    // The empty entity tells the caller that no point has this number, and its IsAlive test then
    // skips the record.
    return {};
}

bool InitEnemiesSystem::CreateEnemy(::Data::EnemyData& record, Entity point) {
    auto& world = GetWorld();
    const auto& statics = *_data->StaticData;
    const int worldIdx = _data->PlayerData->WorldIdx;
    const int worldType = statics.Worlds[worldIdx].Type;

    engine::Transform* handler = nullptr;
    if (const auto* view = world.TryGet<BattleViewProvider>(_battleViews->First()))
        handler = view->BattleSectionHandler.Get();
    engine::Transform* pointTransform = world.Get<EnemyPoint>(point).Point.Get();
    const engine::Vector3 position = pointTransform ? pointTransform->Position() : engine::Vector3::Zero();
    const Entity enemy =
        _prefabFactory->Spawn(record.Prefab, position, engine::Quaternion::Identity(), handler);
    // ShowSkin indexes Animators by worldType, so world type 2 needs three of them; hence the + 1.
    const auto* character = RequireComplete<CharacterProvider>(world, enemy, record.Prefab,
                                                               "InitEnemiesSystem", worldType + 1, false);
    if (!character) {
        // Removes the spawned object before the point is marked busy or any health is counted.
        _prefabFactory->Despawn(enemy);
        return false;
    }

    // Written first because ShowSkin reads the level from the record for the skin number and the
    // big-skin test.
    record.Level = worldIdx;
    world.Add<EntityLevel>(enemy, {record.Level});
    world.Add<MyTarget>(enemy, {_heroes->First()});
    // Any type other than these two is marked as ranged, including those that the count of ranged
    // records leaves out.
    const bool melee =
        record.EnemyType == Data::EnemyType::Melee || record.EnemyType == Data::EnemyType::BossMelee;
    if (melee)
        world.Add<MeleeAttackMarker>(enemy);
    else
        world.Add<RangeAttackMarker>(enemy);
    world.Add<AnimationAttackName>(enemy, {Data::EnumToString(record.AttackAnimationName)});
    ShowSkin(record, *character, worldType);

    auto& stats = world.Add<StatsComponent>(enemy).Value;
    // The record's stats are the base layer. Levelled health and attack, the boss defence and the
    // mutations follow in that order, so a mutation works on the final values.
    for (const auto& [type, stat] : record.Stats) stats.Set(type, Stat(stat.Value));
    world.Add<BulletPrefabLink>(enemy, {record.BulletPrefab});
    // The cast cuts off the fraction: 15 experience at a multiplier of 1.5 gives 22.
    world.Add<ExpByDeath>(enemy,
                          {static_cast<int>(record.Experience * _data->BalanceData->ExpByEnemyMultiplier)});
    ::Data::GenerateEnemyAutoLevelingStats(record, *_data);
    stats.At(Data::StatType::MaxHp).SetAllValues(record.AutoLevelingHp);
    stats.At(Data::StatType::Attack).SetAllValues(record.AutoLevelingAttack);
    // The current value only: base and maximum keep the record's defence.
    if (record.IsBoss) stats.At(Data::StatType::Defence).Value = kBossDefence;
    for (const auto& mutation : record.Mutations)
        stats.At(mutation.StatType).AddModifier(mutation.StatModifier);
    // Counted after the mutations, so that a change they make to MaxHp is part of the battle's
    // total.
    _data->RuntimeData->CurrentBattleEnemiesHp += stats.At(Data::StatType::MaxHp).Value;

    world.Add<MyCurrentPoint>(enemy, {point});
    world.Add<IsBusyMarker>(point);
    engine::GameObject& object = *world.Get<GameObjectProvider>(enemy).Value;
    // Child t is the body that animator t moves.
    if (object.ChildCount() > worldType)
        if (auto* body = object.Child(worldType).GetComponent<engine::SpriteRenderer>())
            body->SortingOrder = EnemySortingOrder(object.GetTransform().Position().y);
    world.Add<InitedMarker>(enemy);
    return true;
}

void InitEnemiesSystem::ShowSkin(const ::Data::EnemyData& record, const CharacterProvider& character,
                                 int worldType) {
    // All bodies go dark first, then the one for this world type is lit, so no second body stays
    // visible whatever the prefab had switched on.
    for (const auto& animator : character.Animators)
        if (animator) animator->GetGameObject().SetActive(false);
    engine::anim::SkeletonAnimation& skeleton = *character.Animators[worldType];
    skeleton.GetGameObject().SetActive(true);
    skeleton.SetSkin(engine::Str("Enemy_", record.GetNextSkinNum(worldType, record.Level)));
    const auto* big = _data->StaticData->BigSkins.Find(worldType);
    // A skin is big when the table for this world type lists the level; its canvas then sits at
    // 2.0 instead of 1.25. A world type without an entry has no big skins.
    const bool isBig =
        big && std::find(big->Value.begin(), big->Value.end(), record.Level) != big->Value.end();
    character.CharacterCanvas->GetTransform().SetLocalPosition(isBig ? kBigSkinCanvasOffset : kCanvasOffset);
    // Changing a skin can leave slots with their old attachments; the reset makes them take those
    // of the new skin.
    skeleton.SetSlotsToSetupPose();
}

}  // namespace Client
