/*
 * Carries out an enemy's turn, from its move and attack requests to the TryToEndTurn that asks for
 * the turn's end. The systems hand over to each other through components on the enemy, so their
 * order matters: the melee move system runs first and leaves AttackRequest in place just for
 * enemies within reach, which the attack system then picks up. A step ends the turn on arrival; a
 * strike passes through the lunge's tween, LandStrike and a DelayTimer before the last melee
 * system ends it. Ranged enemies need a single system, which shoots and asks for the end together.
 */
#include "battle/attack/enemy_attack_systems.h"

#include <algorithm>
#include <cmath>

#include "battle/attack/bullet.h"
#include "core/factory/shared_components.h"
#include "data/static/animations.h"
#include "data/static/balance_data.h"
#include "data/static/static_data.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/tween/scene_tweens.h"

namespace Client::ECS::CurrentGame::Mining {

using Characters::PlaneDistance;
using Characters::PositionOf;
using engine::Vector3;
using engine::ecs::Entity;
using engine::ecs::World;

namespace {
constexpr float RowTolerance = 0.1f;
constexpr float LungeLength = 0.6f;
// Used for the way out and again for the way back.
constexpr float LungeTime = 0.2f;
// Counted from the hit, when the step back of 0.2 also begins, so the enemy stands in place again
// for about 0.3 before its turn may end.
constexpr float StrikeDelay = 0.5f;
// Raises the start of the aim line, which turns the bullet's visual; the flight itself starts at
// the shoot point.
constexpr float RangeAimHeight = 0.5f;

// Calls f with the hero's standing point of each battle view (a battle has one).
template <class Views, class F>
void ForEachHeroPoint(World& world, Views& views, F&& f) {
    // A view without a HeroPosition is skipped, and with no usable view f is never called, so the
    // enemies keep their requests.
    for (Entity view : views)
        if (engine::Transform* point = world.Get<BattleViewProvider>(view).HeroPosition.Get())
            f(point->Position());
}

// The strike lands: the target is hit, the wait before the turn's end starts, and the enemy
// steps back. Nothing happens for an enemy that is gone (despawned, or torn down with its world)
// by then, so no hit lands on a world that is gone.
void LandStrike(Entity enemy, Entity target, Vector3 start) {
    // Runs when the lunge's tween ends, frames after the attack system's run, so the world is
    // taken from the handle and checked afresh.
    World* world = enemy.GetWorld();
    if (!world || !world->IsAlive(enemy)) return;
    // A target that is gone gets no hit, yet the timer below still starts, because the turn's end
    // depends on it.
    if (world->IsAlive(target)) world->Add<HitRequest>(target, {enemy});
    world->Add<Timer<DelayTimer>>(enemy, {StrikeDelay});
    if (engine::GameObject* object = Characters::ObjectOf(*world, enemy))
        engine::tween::MoveTo(object->GetTransform(), start, LungeTime).SetEase(engine::tween::Ease::Linear);
}

// The lunge toward the target; its end belongs to the enemy's object.
void Lunge(World& world, Entity enemy, Entity target) {
    const Vector3 start = PositionOf(world, enemy);
    engine::GameObject* object = Characters::ObjectOf(world, enemy);
    // With no object there is nothing to tween, so the strike lands at once and the turn can still
    // go on to its end.
    if (!object) {
        LandStrike(enemy, target, start);
        return;
    }
    const Vector3 d = PositionOf(world, target) - start;
    const float length = d.Magnitude();
    // For a target 3 to the left, d is (-3, 0, 0), the direction (-1, 0, 0), and the lunge goes
    // 0.6 to the left. A length near zero would make the division meaningless; the lunge then
    // stays in place but still completes and strikes.
    const Vector3 direction = length > 0.00001f ? d / length : Vector3::Zero();
    engine::tween::NewSequence()
        .Append(engine::tween::MoveTo(object->GetTransform(), start + direction * LungeLength, LungeTime)
                    .SetEase(engine::tween::Ease::Linear))
        .SetTarget(engine::tween::KeyOf(*object))
        .SetLink(engine::tween::LinkTo(*object))
        .OnComplete([enemy, target, start] { LandStrike(enemy, target, start); });
}
}  // namespace

void MeleeEnemyMoveSystem::Run() {
    auto& world = GetWorld();
    const float cell = _data->BalanceData->BattleCellDistance;
    ForEachHeroPoint(world, *_battleViews, [&](Vector3 hero) {
        for (Entity enemy : *_filter) {
            const Vector3 at = PositionOf(world, enemy);
            const float distance = PlaneDistance(at, hero);
            // The attack system skips distances greater than a cell, so an enemy exactly one cell
            // away strikes and no distance falls to both systems.
            if (distance <= cell) {
                world.Del<MoveRequest>(enemy);  // it strikes in this run
                continue;
            }
            const Entity step = FindStep(at, hero, distance);
            if (world.IsAlive(step)) {
                _debug->LogSystemWork(*this);
                auto& current = world.Get<MyCurrentPoint>(enemy);
                // The old point must be freed while current still names it; after the overwrite
                // below it would stay busy for good.
                world.Del<IsBusyMarker>(current.Value);
                world.Add<IsBusyMarker>(step);
                current.Value = step;
                Characters::Play(Characters::VisibleSkeleton(world, enemy, *_data),
                                 Data::Animations::IsMoving, true);
                // Point can be used unchecked, as FindStep passes over points without a transform.
                world.Add<TransformMoving>(enemy, {world.Get<EnemyPoint>(step).Point->Position(),
                                                   _data->BalanceData->EnemyMovementSpeed, MovingAccuracy});
            }
            // With no step found the turn ends now; an enemy on the move waits for
            // MeleeEnemyMoveCompleteSystem to end it on arrival.
            if (!world.Has<TransformMoving>(enemy)) world.Add<TryToEndTurn>(enemy);
            world.Del<MoveRequest>(enemy);
            // Without this the attack system could strike in the same turn as the step.
            world.Del<AttackRequest>(enemy);
        }
    });
}

// Returns the first match in the filter's order, not the nearest. With a cell of 1, an enemy at x
// 5 and the hero at x 2 on one row, a free point at 4.5 qualifies (0.5 < 1 and 2.5 < 3), while one
// at 4 does not, since the cell test is strict.
Entity MeleeEnemyMoveSystem::FindStep(Vector3 enemy, Vector3 hero, float distance) {
    auto& world = GetWorld();
    const float cell = _data->BalanceData->BattleCellDistance;
    for (Entity point : *_points) {
        if (world.Has<IsBusyMarker>(point)) continue;
        engine::Transform* transform = world.Get<EnemyPoint>(point).Point.Get();
        if (!transform) continue;
        const Vector3 p = transform->Position();
        // Enemies walk along their row only.
        if (PlaneDistance(p, enemy) < cell && PlaneDistance(p, hero) < distance &&
            std::fabs(std::fabs(enemy.y) - std::fabs(p.y)) < RowTolerance)
            return point;
    }
    return {};
}

void MeleeEnemyMoveCompleteSystem::Run() {
    auto& world = GetWorld();
    for (Entity enemy : *_filter) {
        _debug->LogSystemWork(*this);
        world.Add<TryToEndTurn>(enemy);
        // Replaces the looping walk that the step started.
        Characters::Play(Characters::VisibleSkeleton(world, enemy, *_data), Data::Animations::IsIdle, true);
    }
}

void MeleeEnemyAttackSystem::Run() {
    auto& world = GetWorld();
    const float cell = _data->BalanceData->BattleCellDistance;
    ForEachHeroPoint(world, *_battleViews, [&](Vector3 hero) {
        for (Entity enemy : *_filter) {
            if (PlaneDistance(PositionOf(world, enemy), hero) > cell) continue;
            _debug->LogSystemWork(*this);
            const int worldType = Characters::CurrentWorldType(*_data);
            Characters::Play(Characters::VisibleSkeleton(world, enemy, *_data),
                             StrikeAnimation(enemy, worldType), false);
            world.Del<MoveRequest>(enemy);
            // Takes the enemy out of this filter, so later runs do not start a second lunge while
            // the first is playing.
            world.Del<AttackRequest>(enemy);
            Lunge(world, enemy, world.Get<MyTarget>(enemy).Value);
        }
    });
}

// An enemy without a level, or a world type without an AxeSkins entry, falls back to its own
// animation. That reference points into the enemy's component, so use it before the component
// changes.
const std::string& MeleeEnemyAttackSystem::StrikeAnimation(Entity enemy, int worldType) {
    auto& world = GetWorld();
    const auto* levels = _data->StaticData->AxeSkins.Find(worldType);
    const auto* level = world.TryGet<EntityLevel>(enemy);
    if (levels && level &&
        std::find(levels->Value.begin(), levels->Value.end(), level->Value) != levels->Value.end())
        return Data::Animations::IsAxeAttacking;
    return world.Get<AnimationAttackName>(enemy).Value;
}

void MeleeEnemyAttackDelayEndTurnSystem::Run() {
    auto& world = GetWorld();
    for (Entity enemy : *_filter) world.Add<TryToEndTurn>(enemy);
}

void RangeEnemyAttackSystem::Run() {
    auto& world = GetWorld();
    for (Entity enemy : *_filter) {
        _debug->LogSystemWork(*this);
        const std::string& animation = world.Get<AnimationAttackName>(enemy).Value;
        engine::Log::Info(animation);
        if (auto* skeleton = Characters::VisibleSkeleton(world, enemy, *_data)) {
            const float duration = skeleton->AnimationDuration(animation);
            // An attack lasting 1.2 queues the idle animation with a delay of 1.2. An enemy
            // without a visible skeleton skips both and still shoots.
            skeleton->SetAnimation(0, animation, false);
            skeleton->AddAnimation(0, Data::Animations::IsIdle, false, duration);
        }
        world.Del<AttackRequest>(enemy);
        const Entity hero = world.Get<MyTarget>(enemy).Value;
        // With the enemy at (4, 0) and the hero at (0, 0), the bullet flies to (0, 1) and the aim
        // runs from (4, 0.5), turning the visual to about 173 degrees.
        const Vector3 destination = PositionOf(world, hero) + Vector3::Up();
        FireBullet(world, *_prefabFactory, _audioService.Get(), *_data,
                   {enemy, hero, destination, PositionOf(world, enemy) + Vector3::Up() * RangeAimHeight,
                    destination});
        // Asked after FireBullet, so a spawned bullet is already among the turn's objects.
        world.Add<TryToEndTurn>(enemy);
    }
}

}  // namespace Client::ECS::CurrentGame::Mining
