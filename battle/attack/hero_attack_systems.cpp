#include "battle/attack/hero_attack_systems.h"

#include "battle/attack/bullet.h"
#include "battle/hero/hero_view.h"
#include "battle/world/pending_request.h"
#include "data/static/animations.h"
#include "data/static/balance_data.h"
#include "data/static/sounds.h"
#include "engine/core/log.h"

namespace Client::ECS::CurrentGame::Mining {

using Characters::StatOf;
using Characters::StatsOf;
using engine::Vector3;
using engine::ecs::Entity;

namespace {
constexpr float BonusBulletDelay = 0.3f;
constexpr float DestinationHeight = 0.8f;

// The last shot of a turn (or a target gone before it): the turn may end once the delay is over.
void EndShots(engine::ecs::World& world, Entity hero, float heroTurnDelayTime) {
    world.Del<AttackRequest>(hero);
    world.Add<TryToEndTurn>(hero);
    world.Add<Timer<DelayTimer>>(hero, {heroTurnDelayTime});
}
}  // namespace

void HeroChooseEnemySystem::Run() {
    if (!ChooseNewTarget()) KeepTarget();
}

bool HeroChooseEnemySystem::ChooseNewTarget() {
    auto& world = GetWorld();
    for (Entity hero : *_newTargetFilter) {
        if (_livingEnemies->Empty()) {
            // An empty battle completes: the turn goes to the pick, which finds no enemy alive and
            // ends the fight.
            world.Del<MyTurn>(hero);
            RaiseWorldRequest<ChooseNextEnemyRequest>(world);
            return true;
        }
        _debug->LogSystemWork(*this);
        world.Add<CheckEffectsEvent>(hero);
        if (PassStunnedTurn(hero)) return true;
        world.Add<MyTarget>(hero, {_livingEnemies->First()});
        world.Add<AttackRequest>(hero);
        Characters::Stat& bonus = StatOf(world, hero, StatType::BonusBullet);
        engine::Log::Info(engine::Str("FFF ", bonus.Value));
        bonus.ResetToBase();
        engine::Log::Info(engine::Str("FFF1 ", bonus.Value));
        return true;
    }
    return false;
}

void HeroChooseEnemySystem::KeepTarget() {
    auto& world = GetWorld();
    for (Entity hero : *_sameTargetFilter) {
        world.Add<CheckEffectsEvent>(hero);
        if (PassStunnedTurn(hero)) return;
        world.Del<NextRoundWithSameTargetRequest>(hero);
        world.Add<AttackRequest>(hero);
        StatOf(world, hero, StatType::BonusBullet).ResetToBase();
        world.Add<MyTurn>(hero, {});
        // A target whose entity is gone is chosen anew in the next run.
        if (!world.IsAlive(world.Get<MyTarget>(hero).Value)) world.Del<MyTarget>(hero);
        return;
    }
}

bool HeroChooseEnemySystem::PassStunnedTurn(Entity hero) {
    auto& world = GetWorld();
    if (!world.Has<StunEffect>(hero)) return false;
    // The stunned hero loses this turn (poison has ticked already) and keeps its target for the
    // next round; the enemies' phase follows at once, so the battle never waits for a turn end
    // that nothing would ask for.
    world.Del<StunEffect>(hero);
    world.Del<MyTurn>(hero);
    world.Del<AttackRequest>(hero);
    world.Del<NextRoundWithSameTargetRequest>(hero);
    RaiseWorldRequest<ChooseNextEnemyRequest>(world);
    return true;
}

void HeroShootEnemySystem::Run() {
    auto& world = GetWorld();
    const float turnDelay = _data->BalanceData->HeroTurnDelayTime;
    for (Entity hero : *_filter) {
        _debug->LogSystemWork(*this);
        const Entity target = world.Get<MyTarget>(hero).Value;
        // A dead body still counts: only a target whose entity is gone ends the shots.
        if (!world.IsAlive(target)) {
            EndShots(world, hero, turnDelay);
            continue;
        }
        Characters::Play(HeroAnimator(world.Get<CharacterProvider>(hero)), Data::Animations::IsAttacking,
                         false);
        Characters::Stat& bonus = StatOf(world, hero, StatType::BonusBullet);
        if (bonus.Value > 0) {
            engine::Log::Info("SSs BonusBullet");
            bonus.Value -= 1;
            world.Add<Timer<DelayTimer>>(hero, {BonusBulletDelay});
        } else {
            EndShots(world, hero, turnDelay);
        }
        const Vector3 destination = Characters::PositionOf(world, target) + Vector3::Up() * DestinationHeight;
        const Vector3 heroPosition = Characters::PositionOf(world, hero);
        FireBullet(
            world, *_prefabFactory, _audioService.Get(), *_data,
            {hero, target, destination, heroPosition + Vector3::Up(), destination + Vector3::Up() * 0.3f});
    }
}

void BulletHitSystem::Run() {
    auto& world = GetWorld();
    for (Entity bullet : *_filter) {
        _debug->LogSystemWork(*this);
        const Entity target = world.Get<MyTarget>(bullet).Value;
        const Entity owner = world.Get<Owner>(bullet).Value;
        if (world.IsAlive(target)) {
            world.Add<HitRequest>(target, {owner});
            world.Add<RicochetedMarker>(target);
        }
        Characters::CharacterStats* stats = StatsOf(world, owner);
        if (!stats) {
            // The shooter is gone: nothing to ricochet on.
            _prefabFactory->Despawn(bullet);
            continue;
        }
        Characters::Stat& ricochets = StatOf(*stats, StatType::Ricochets);
        if (!(ricochets.Value > 0)) {
            EndBullet(bullet, owner, ricochets);
            continue;
        }
        ricochets.Value -= 1;
        _audioService->Play(Data::Sounds::RicochetSound);
        const Entity next = _candidates->First();
        if (!world.IsAlive(next)) {
            EndBullet(bullet, owner, ricochets);
            continue;
        }
        world.Get<MyTarget>(bullet).Value = next;
        world.Add<TransformMoving>(
            bullet, {Characters::PositionOf(world, next), _data->BalanceData->BulletSpeed, MovingAccuracy});
    }
}

void BulletHitSystem::EndBullet(Entity bullet, Entity owner, Characters::Stat& ricochets) {
    // The hero's counter goes back to the stat's full value (start stats, permanent upgrades,
    // gear and cards), not to the in-run upgrade level alone; an enemy's is never set back.
    if (GetWorld().Has<HeroTagProvider>(owner)) ricochets.ResetToBase();
    _prefabFactory->Despawn(bullet);
}

}  // namespace Client::ECS::CurrentGame::Mining
