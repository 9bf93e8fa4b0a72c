/*
 * Turns hits into lost health and the effects that follow. CharacterHitSystem consumes a
 * HitRequest, computes the damage from both sides' stats and leaves a DamageEvent if any got
 * through. Life steal, stun, poisoning and the impact visuals read that event and its
 * DamagerEntity, so they depend on running after it, while the event still exists. Life steal only
 * leaves a HealRequest, which HealSystem consumes. The systems share the MaxHp stat, whose Value
 * is the current health and whose MaxValue is the ceiling.
 */
#include "battle/damage/damage_systems.h"

#include <cmath>

#include "data/runtime/runtime_data.h"
#include "data/static/animations.h"
#include "data/static/static_data.h"
#include "data/utility/utility.h"
#include "engine/core/log.h"
#include "engine/core/random.h"

namespace Client::ECS::CurrentGame::Damage {

using Characters::CharacterStats;
using Characters::PositionOf;
using Characters::Stat;
using Characters::StatOf;
using Characters::StatsOf;
using DevTools::MyTools::Utility;
using engine::Quaternion;
using engine::Vector3;
using engine::ecs::Entity;

namespace {
constexpr float NumberHeight = 1.5f;
constexpr float BloodHeight = 0.7f;
constexpr float StunHeight = 1.0f;
// Poison per tick as a share of the hit that caused it: a hit for 30 leaves a poison of 15.
constexpr float PoisonShare = 0.5f;

// The engine's draw in [0, 1], both ends included; one new draw per test.
float Draw() {
    return engine::Random::Range(0.0f, 1.0f);
}

// A damage number over the character; its text is written by the number's own system.
void ShowDamageNumber(WorldTextService& texts, const Data::Core::SharedData& data, engine::ecs::World& world,
                      Vector3 characterPosition, DamageWorldUiData number) {
    const Entity e = texts.CreateWorldTextWithSinSize(data.StaticData->PrefabData.DamageWorldUiPrefab,
                                                      characterPosition + Vector3::Up() * NumberHeight,
                                                      Quaternion::Identity());
    // UpdateDamageWorldUiSystem selects its texts by this component, so without it the new text
    // would not be filled in.
    world.Add<DamageWorldUiData>(e, number);
}

// The hit direction from the hitter's object to the victim, or zero when the two stand on one
// point (or the hitter's object is gone).
Vector3 HitDirection(engine::ecs::World& world, Entity victim, Entity hitter) {
    // PositionOf answers zero for a missing object, which would give a false direction pointing
    // away from the world's origin.
    if (!Characters::ObjectOf(world, hitter)) return Vector3::Zero();
    const Vector3 d = PositionOf(world, victim) - PositionOf(world, hitter);
    const float length = d.Magnitude();
    // The threshold avoids dividing by a length near zero. An offset of (3, 4, 0) becomes (0.6,
    // 0.8, 0).
    return length > 0.00001f ? d / length : Vector3::Zero();
}
}  // namespace

void CharacterHitSystem::Run() {
    auto& world = GetWorld();
    for (Entity victim : *_filter) {
        _debug->LogSystemWork(*this);
        const Entity hitter = world.Get<HitRequest>(victim).HitterEntity;
        CharacterStats* hitterStats = StatsOf(world, hitter);
        CharacterStats* victimStats = StatsOf(world, victim);
        if (!hitterStats || !victimStats) {
            engine::Log::Error(
                "CharacterHitSystem: a hit without the stats of its hitter or victim is dropped");
            // The request goes even though the hit is dropped; otherwise it would stay on the
            // victim and be met again.
            world.Del<HitRequest>(victim);
            continue;
        }
        const Vector3 position = PositionOf(world, victim);
        float damage = StatOf(*hitterStats, StatType::Attack).Value;
        const Stat& hitterHealth = StatOf(*hitterStats, StatType::MaxHp);
        // Any positive Rage counts and its size does not matter. The health test is strict: 49 of
        // 100 doubles the damage, 50 of 100 does not.
        if (StatOf(*hitterStats, StatType::Rage).Value > 0 &&
            hitterHealth.Value / hitterHealth.MaxValue < 0.5f)
            damage *= 2;
        // Both tests run on every hit: a critical hit can be dodged, and both texts show.
        const bool crit = StatOf(*hitterStats, StatType::CritChance).Value >= Draw();
        if (crit) {
            Characters::ShowTextOver(*_worldTextService, *_data, "CRIT!", position, Utility::critColor);
            // CritDamage is the bonus on top of the normal damage and stacks with rage: Attack 10
            // doubled to 20, with CritDamage 0.5, gives 30.
            damage *= StatOf(*hitterStats, StatType::CritDamage).Value + 1;
        }
        const bool dodged = StatOf(*victimStats, StatType::Evasion).Value >= Draw();
        if (dodged) {
            Characters::ShowTextOver(*_worldTextService, *_data, "Dodged", position, engine::Color::White());
            damage = 0;
        }
        // Defence is a fraction of the damage: 30 against a Defence of 0.2 leaves 24.
        float final = damage - damage * StatOf(*victimStats, StatType::Defence).Value;
        // Negated so that NaN becomes 0 as well, along with the negative result of a Defence above
        // 1; a hit can't heal its victim.
        if (!(final > 0)) final = 0;
        Stat& health = StatOf(*victimStats, StatType::MaxHp);
        health.Value -= final;  // may go below 0
        if (final > 0) {
            // Raised only for damage that got through. A dodge leaves a MissEvent instead, and a
            // hit fully absorbed by Defence leaves neither, so the follow-up effects don't start
            // from it.
            world.Add<DamageEvent>(victim, {final, hitter, crit});
            world.Add<PushRequest>(victim, {hitter, StatOf(*hitterStats, StatType::Attack).Value});
        } else if (dodged) {
            world.Add<MissEvent>(victim);
        }
        // A dead body is still hit, but it dies once.
        if (health.Value <= 0 && !world.Has<DeadState>(victim)) {
            // The marker makes the test above fail for later hits, which keeps the death to a
            // single event. That event sits on an entity of its own and names the victim.
            world.Add<DeadState>(victim);
            world.Add<DeathEvent>(world.NewEntity(), {victim});
        }
        world.Add<UpdateCharacterCanvasRequest>(victim);
        world.Del<HitRequest>(victim);
    }
}

void LifeStealSystem::Run() {
    auto& world = GetWorld();
    for (Entity victim : *_filter) {
        _debug->LogSystemWork(*this);
        const DamageEvent& damage = world.Get<DamageEvent>(victim);
        const Entity hitter = damage.DamagerEntity;
        CharacterStats* hitterStats = StatsOf(world, hitter);
        // The damager can be without stats, for example when the event carries no damager.
        if (!hitterStats) continue;
        const float lifeSteal = StatOf(*hitterStats, StatType::LifeSteal).Value;
        if (!(lifeSteal > 0)) continue;
        // The heal follows the event's whole value, even past the victim's remaining health: a hit
        // for 40 with a LifeSteal of 0.25 asks for 10. HealSystem applies the cap.
        world.Add<HealRequest>(hitter, {damage.Value * lifeSteal});
        _vfxService->CreateVFX(_data->StaticData->PrefabData.LifeStealVfxPrefab, PositionOf(world, hitter),
                               Quaternion::Identity());
    }
}

void StunSystem::Run() {
    auto& world = GetWorld();
    for (Entity victim : *_filter) {
        _debug->LogSystemWork(*this);
        // Drawn before the stats are checked, so one number is used per victim whatever the hitter
        // is; moving it would shift the later draws.
        const float r = Draw();
        CharacterStats* hitterStats = StatsOf(world, world.Get<DamageEvent>(victim).DamagerEntity);
        // The strict comparison means a chance of 0 never stuns, even on a draw of exactly 0.
        if (!hitterStats || !(StatOf(*hitterStats, StatType::StunChance).Value > r)) continue;
        world.Add<StunEffect>(victim);
        _vfxService->CreateVFX(_data->StaticData->PrefabData.StunVfxPrefab,
                               PositionOf(world, victim) + Vector3::Up() * StunHeight,
                               Quaternion::Identity());
    }
}

void HealSystem::Run() {
    auto& world = GetWorld();
    for (Entity e : *_filter) {
        engine::Log::Info("HealSystem");
        const float heal = world.Get<HealRequest>(e).Value;
        // Taken off before the stats check, so a request on an entity without stats is used up
        // too. The value has to be read first.
        world.Del<HealRequest>(e);
        CharacterStats* stats = StatsOf(world, e);
        if (!stats) continue;
        Stat& health = StatOf(*stats, StatType::MaxHp);
        // Caps the health at its maximum: 90 of 100 healed by 25 ends at 100, not 115.
        if (health.MaxValue < health.Value + heal)
            health.Value = health.MaxValue;
        else
            health.Value += heal;
        _vfxService->CreateVFX(_data->StaticData->PrefabData.HealVfxPrefab, PositionOf(world, e),
                               Quaternion::Identity());
        world.Add<UpdateCharacterCanvasRequest>(e);
    }
}

void DamageCharacterImpactSystem::Run() {
    auto& world = GetWorld();
    const auto& prefabs = _data->StaticData->PrefabData;
    for (Entity victim : *_filter) {
        const DamageEvent& damage = world.Get<DamageEvent>(victim);
        // A zero direction is acceptable here: atan2(0, 0) is 0, so the blood is simply not
        // turned. A victim straight above its hitter gives (0, 1) and 90 degrees.
        const Vector3 direction = HitDirection(world, victim, damage.DamagerEntity);
        Characters::Play(Characters::VisibleSkeleton(world, victim, *_data), Data::Animations::IsTakeDamage,
                         false);
        // Our rotations are about z only: the blood sprays along the hit direction, away from the
        // hitter.
        const float angle = std::atan2(direction.y, direction.x) * engine::Mathf::Rad2Deg;
        const Vector3 position = PositionOf(world, victim);
        // CharacterHitSystem has already subtracted the damage, so 0 or less here means the victim
        // was brought down, and the extra effect is added to the blood.
        if (StatOf(world, victim, StatType::MaxHp).Value <= 0)
            _vfxService->CreateVFX(prefabs.HitBlockVfxPrefab, position, Quaternion::Identity());
        _vfxService->CreateVFX(prefabs.BloodVfxPrefab, position + Vector3::Up() * BloodHeight,
                               Quaternion::EulerZ(angle));
        ShowDamageNumber(*_worldTextService, *_data, world, position,
                         {damage.Value, damage.IsThisCrit, false});
    }
}

void PoisonSystem::Run() {
    // Poison comes before Tick because Tick adds DamageEvents without a damager or value; in the
    // other order Poison could meet them as if they were hits.
    Poison();
    Tick();
}

void PoisonSystem::Poison() {
    auto& world = GetWorld();
    for (Entity victim : *_hitFilter) {
        const float r = Draw();
        const DamageEvent& damage = world.Get<DamageEvent>(victim);
        CharacterStats* hitterStats = StatsOf(world, damage.DamagerEntity);
        // A victim that is poisoned already keeps its first poison.
        if (!hitterStats || !(StatOf(*hitterStats, StatType::Poison).Value > r) ||
            world.Has<PoisonEffect>(victim))
            continue;
        _debug->LogSystemWork(*this);
        // The strength is fixed now from the damage after crit and Defence, so later changes to
        // the hitter's stats don't alter it.
        world.Add<PoisonEffect>(victim, {PoisonShare * damage.Value});
        _vfxService->CreateVFX(_data->StaticData->PrefabData.PoisonVfxPrefab,
                               PositionOf(world, damage.DamagerEntity), Quaternion::Identity());
    }
}

void PoisonSystem::Tick() {
    auto& world = GetWorld();
    for (Entity e : *_tickFilter) {
        _debug->LogSystemWork(*this);
        const float poison = world.Get<PoisonEffect>(e).Damage;
        Stat& health = StatOf(world, e, StatType::MaxHp);
        health.Value -= poison;
        // With 5 health and a poison of 8, the result of -3 is raised to 1. This is why no death
        // check follows.
        if (health.Value < 1) health.Value = 1;  // poison never kills
        // An empty event: only the battle bar, placed after this system, sees it.
        world.Add<DamageEvent>(e);
        world.Add<UpdateCharacterCanvasRequest>(e);
        const Vector3 position = PositionOf(world, e);
        _vfxService->CreateVFX(_data->StaticData->PrefabData.PoisonVfxPrefab, position,
                               Quaternion::Identity());
        // Shows the poison's strength, flagged as poison and not as a crit, which selects its
        // colour.
        ShowDamageNumber(*_worldTextService, *_data, world, position, {poison, false, true});
    }
}

}  // namespace Client::ECS::CurrentGame::Damage
