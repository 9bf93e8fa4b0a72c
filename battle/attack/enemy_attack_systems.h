#pragma once
// The enemies' attacks. A melee enemy farther than a battle cell from the hero's standing point
// steps to a free point along its row and ends its turn; within a cell it lunges, strikes and
// steps back, ending its turn after a short wait. A ranged enemy plays its attack and shoots the
// hero; its turn ends when the bullet is gone. Distances count x and y only.
#include "battle/characters/characters.h"
#include "battle/damage/damage_components.h"
#include "battle/turns/turn_components.h"
#include "battle/waves/wave_components.h"
#include "battle/world/world_components.h"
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

// Update position 33: a melee enemy out of reach takes one step closer, or ends its turn when
// no point qualifies; one within reach keeps its attack for this run.
class MeleeEnemyMoveSystem final : public engine::ecs::System {
public:
    void Run() override;

private:
    // The first point of the set that is free, closer than a cell to the enemy, closer to the
    // hero's point than the enemy is, and on the enemy's row; an empty handle when none is.
    engine::ecs::Entity FindStep(engine::Vector3 enemy, engine::Vector3 hero, float distance);

    Inject<Data::Core::SharedData> _data{this};
    Inject<Infrastructure::Services::DebugService> _debug{this};
    FilterRef<Inc<BattleViewProvider>> _battleViews{this};
    FilterRef<Inc<EnemyTagProvider, MoveRequest, MyTurn, MeleeAttackMarker>> _filter{this};
    FilterRef<Inc<EnemyPoint>> _points{this};
};

// Update position 34: a step has arrived; the turn ends.
class MeleeEnemyMoveCompleteSystem final : public engine::ecs::ReactiveSystem {
public:
    void Run() override;

private:
    Inject<Data::Core::SharedData> _data{this};
    Inject<Infrastructure::Services::DebugService> _debug{this};
    FilterRef<Inc<EnemyTagProvider, MyTurn, MeleeAttackMarker, MovingCompleteEvent>> _filter{this};
};

// Update position 35: a melee enemy within reach lunges; the hit lands when the lunge ends.
class MeleeEnemyAttackSystem final : public engine::ecs::System {
public:
    void Run() override;

private:
    // The strike's animation: the axe for the levels AxeSkins lists for the world type, else
    // the enemy's own.
    const std::string& StrikeAnimation(engine::ecs::Entity enemy, int worldType);

    Inject<Data::Core::SharedData> _data{this};
    Inject<Infrastructure::Services::DebugService> _debug{this};
    FilterRef<Inc<BattleViewProvider>> _battleViews{this};
    FilterRef<Inc<MyTarget, AttackRequest, MyTurn, MeleeAttackMarker>> _filter{this};
};

// Update position 36: the wait after a strike is over; the turn ends.
class MeleeEnemyAttackDelayEndTurnSystem final : public engine::ecs::ReactiveSystem {
public:
    void Run() override;

private:
    FilterRef<Inc<MyTarget, TimerDoneEvent<DelayTimer>, MyTurn, MeleeAttackMarker>> _filter{this};
};

// Update position 37: a living ranged enemy shoots the hero and asks to end its turn at once.
class RangeEnemyAttackSystem final : public engine::ecs::ReactiveSystem {
public:
    void Run() override;

private:
    Inject<Data::Core::SharedData> _data{this};
    Inject<Infrastructure::Services::DebugService> _debug{this};
    Inject<Factories::PrefabFactory> _prefabFactory{this};
    Inject<AudioService> _audioService{this};
    FilterRef<Inc<MyTarget, AttackRequest, MyTurn, RangeAttackMarker>, Exc<DeadState>> _filter{this};
};

}  // namespace Client::ECS::CurrentGame::Mining
