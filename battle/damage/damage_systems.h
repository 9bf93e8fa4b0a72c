#pragma once
// The damage pipeline: a hit on a character becomes damage (attack, rage, crit, evasion,
// defence), health drops and the character may die; then life steal heals the hitter, a stun
// or a poison may stick, the victim flinches and bleeds and a damage number rises. Heals are
// applied here, and poison ticks at the start of the poisoned character's turns.
#include "battle/characters/characters.h"
#include "battle/damage/damage_components.h"
#include "battle/turns/turn_components.h"
#include "core/bridge/providers.h"
#include "core/services/debug/debug_service.h"
#include "core/services/vfx/vfx_service.h"
#include "core/services/vfx/world_text_service.h"
#include "data/shared/shared_data.h"
#include "engine/ecs/system.h"

namespace Client::ECS::CurrentGame::Damage {

using engine::ecs::Exc;
using engine::ecs::FilterRef;
using engine::ecs::Inc;
using engine::ecs::Inject;

// Update position 40: resolves each hit on a character (its HitRequest's Damage is not read:
// the damage comes from the hitter's stats).
class CharacterHitSystem final : public engine::ecs::ReactiveSystem {
public:
    void Run() override;

private:
    Inject<Data::Core::SharedData> _data{this};
    Inject<Infrastructure::Services::DebugService> _debug{this};
    Inject<WorldTextService> _worldTextService{this};
    FilterRef<Inc<CharacterProvider, HitRequest>> _filter{this};
};

// Update position 41: the hitter heals by its life steal share of the damage.
class LifeStealSystem final : public engine::ecs::ReactiveSystem {
public:
    void Run() override;

private:
    Inject<Data::Core::SharedData> _data{this};
    Inject<Infrastructure::Services::DebugService> _debug{this};
    Inject<VfxService> _vfxService{this};
    FilterRef<Inc<CharacterProvider, DamageEvent>> _filter{this};
};

// Update position 42: the hitter's stun chance may stun the victim.
class StunSystem final : public engine::ecs::ReactiveSystem {
public:
    void Run() override;

private:
    Inject<Data::Core::SharedData> _data{this};
    Inject<Infrastructure::Services::DebugService> _debug{this};
    Inject<VfxService> _vfxService{this};
    FilterRef<Inc<CharacterProvider, DamageEvent>> _filter{this};
};

// Update position 43: heals, capped at the full health.
class HealSystem final : public engine::ecs::ReactiveSystem {
public:
    void Run() override;

private:
    Inject<Data::Core::SharedData> _data{this};
    Inject<VfxService> _vfxService{this};
    FilterRef<Inc<CharacterProvider, HealRequest>> _filter{this};
};

// Update position 45: the victim flinches and bleeds away from the hitter, and its damage
// number rises.
class DamageCharacterImpactSystem final : public engine::ecs::System {
public:
    void Run() override;

private:
    Inject<Data::Core::SharedData> _data{this};
    Inject<VfxService> _vfxService{this};
    Inject<WorldTextService> _worldTextService{this};
    FilterRef<Inc<CharacterProvider, DamageEvent>> _filter{this};
};

// Update position 67: new poison from this run's hits, then the tick of every poisoned
// character whose turn starts in this run.
class PoisonSystem final : public engine::ecs::System {
public:
    void Run() override;

private:
    void Poison();
    void Tick();

    Inject<Data::Core::SharedData> _data{this};
    Inject<Infrastructure::Services::DebugService> _debug{this};
    Inject<VfxService> _vfxService{this};
    Inject<WorldTextService> _worldTextService{this};
    FilterRef<Inc<CharacterProvider, DamageEvent>> _hitFilter{this};
    FilterRef<Inc<CharacterProvider, PoisonEffect, CheckEffectsEvent>> _tickFilter{this};
};

}  // namespace Client::ECS::CurrentGame::Damage
