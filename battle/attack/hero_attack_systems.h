#pragma once
// The hero's attack: the target choice at the start of each hero turn, one shot per run (1 +
// bonus bullets, 0.3 s apart), and the bullets' arrivals with their ricochets (which also
// carry the ranged enemies' bullets).
#include "battle/attack/attack_components.h"
#include "battle/characters/characters.h"
#include "battle/damage/damage_components.h"
#include "battle/turns/turn_components.h"
#include "core/bridge/providers.h"
#include "core/factory/prefab_factory.h"
#include "core/movement/transform_moving.h"
#include "core/services/audio/audio_service.h"
#include "core/services/debug/debug_service.h"
#include "core/timers/timer.h"
#include "data/shared/shared_data.h"
#include "engine/ecs/system.h"

namespace Client::ECS::CurrentGame::Mining {

using engine::ecs::Exc;
using engine::ecs::FilterRef;
using engine::ecs::Inc;
using engine::ecs::Inject;

// Update position 30: starts a hero turn once its delay is over: the effects check, the stun
// check, the target (kept, or the first living enemy), the attack and the bonus bullets.
class HeroChooseEnemySystem final : public engine::ecs::System {
public:
    void Run() override;

private:
    bool ChooseNewTarget();
    void KeepTarget();
    // A stunned hero loses this turn and hands it to the enemies; true when it was stunned.
    bool PassStunnedTurn(engine::ecs::Entity hero);

    Inject<Data::Core::SharedData> _data{this};
    Inject<Infrastructure::Services::DebugService> _debug{this};
    FilterRef<Inc<HeroTagProvider, MyTurn>, Exc<MyTarget, Timer<DelayTimer>>> _newTargetFilter{this};
    FilterRef<Inc<HeroTagProvider, NextRoundWithSameTargetRequest, MyTarget>, Exc<Timer<DelayTimer>>>
        _sameTargetFilter{this};
    FilterRef<Inc<EnemyTagProvider>, Exc<DeadState>> _livingEnemies{this};
};

// Update position 31: one shot per run at the hero's target; the last one asks to end the turn.
class HeroShootEnemySystem final : public engine::ecs::System {
public:
    void Run() override;

private:
    Inject<Data::Core::SharedData> _data{this};
    Inject<Infrastructure::Services::DebugService> _debug{this};
    Inject<Factories::PrefabFactory> _prefabFactory{this};
    Inject<AudioService> _audioService{this};
    FilterRef<Inc<HeroTagProvider, MyTarget, MyTurn, AttackRequest>, Exc<Timer<DelayTimer>>> _filter{this};
};

// Update position 38: a bullet that arrived hits its target and ricochets on the owner's
// shared Ricochets counter, or ends.
class BulletHitSystem final : public engine::ecs::ReactiveSystem {
public:
    void Run() override;

private:
    // Sets a hero owner's counter back to the stat's full value.
    void EndBullet(engine::ecs::Entity bullet, engine::ecs::Entity owner, Characters::Stat& ricochets);

    Inject<Data::Core::SharedData> _data{this};
    Inject<Infrastructure::Services::DebugService> _debug{this};
    Inject<Factories::PrefabFactory> _prefabFactory{this};
    Inject<AudioService> _audioService{this};
    FilterRef<Inc<BulletProvider, MyTarget, Owner, MovingCompleteEvent>> _filter{this};
    FilterRef<Inc<EnemyTagProvider>, Exc<DeadState, RicochetedMarker>> _candidates{this};
};

}  // namespace Client::ECS::CurrentGame::Mining
