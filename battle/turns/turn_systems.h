#pragma once
// The turn engine: who acts when in a battle. A round is the hero's turn (with extra turns),
// then every living enemy's turn in the set's order, then a new round. Turns pass through
// components only: MyTurn while acting, TryToEndTurn when done, ChooseNextEnemyRequest and
// StartNextRoundRequest to hand the turn on.
#include "battle/attack/attack_components.h"
#include "battle/characters/characters.h"
#include "battle/damage/damage_components.h"
#include "battle/turns/turn_components.h"
#include "core/bridge/providers.h"
#include "core/factory/prefab_factory.h"
#include "core/game/game_screens_port.h"
#include "core/services/debug/debug_service.h"
#include "core/services/vfx/world_text_service.h"
#include "core/timers/timer.h"
#include "data/shared/shared_data.h"
#include "engine/ecs/system.h"

namespace Client::ECS::CurrentGame::Mining {

using engine::ecs::Exc;
using engine::ecs::FilterRef;
using engine::ecs::Inc;
using engine::ecs::Inject;

// Update position 32, only in battle: ends the hero's turn once its delay is over and no bullet
// of the turn lives; then an extra turn, or the enemies' phase.
class HeroEndTurnSystem final : public engine::ecs::System {
public:
    void Run() override;

private:
    Inject<Data::Core::SharedData> _data{this};
    Inject<Infrastructure::Services::DebugService> _debug{this};
    Inject<WorldTextService> _worldTextService{this};
    FilterRef<Inc<HeroTagProvider, MyTarget, MyTurn, TryToEndTurn>, Exc<Timer<DelayTimer>>> _filter{this};
    FilterRef<Inc<EnemyTagProvider, RicochetedMarker>, Exc<DeadState>> _ricocheted{this};
    FilterRef<Inc<EnemyTagProvider>, Exc<DeadState>> _livingEnemies{this};
};

// Update position 56, only in battle: ends an enemy's turn once its bullets are gone; then an
// extra turn for the same enemy, or the pick of the next one.
class EnemyEndTurnSystem final : public engine::ecs::System {
public:
    void Run() override;

private:
    Inject<Data::Core::SharedData> _data{this};
    Inject<Infrastructure::Services::DebugService> _debug{this};
    Inject<WorldTextService> _worldTextService{this};
    FilterRef<Inc<EnemyTagProvider, MyTarget, MyTurn, TryToEndTurn>> _filter{this};
};

// Update position 57: a new round at once (Fury), the turn of the first enemy that has not
// acted, a new round when all have, or the end of the fight when none lives.
class ChooseEnemyForTurnSystem final : public engine::ecs::System {
public:
    void Run() override;

private:
    // True when an enemy's turn was started; stunned enemies are passed over on the way.
    bool StartFirstEligibleEnemy();
    void EndFight();

    Inject<Data::Core::SharedData> _data{this};
    Inject<Infrastructure::Services::DebugService> _debug{this};
    Inject<WorldTextService> _worldTextService{this};
    Inject<Factories::PrefabFactory> _prefabFactory{this};
    Inject<GameScreensPort> _ui{this};
    FilterRef<Inc<ChooseNextEnemyRequest>> _filter{this};
    FilterRef<Inc<EnemyTagProvider>> _enemies{this};
    FilterRef<Inc<EnemyTagProvider>, Exc<DeadState>> _livingEnemies{this};
    FilterRef<Inc<EnemyDropBulletProvider>> _droppedBullets{this};
};

// Update position 58: a new round: the enemies' marks cleared, the hero's turn after its delay.
class NextRoundStartSystem final : public engine::ecs::ReactiveSystem {
public:
    void Run() override;

private:
    Inject<Data::Core::SharedData> _data{this};
    Inject<Infrastructure::Services::DebugService> _debug{this};
    FilterRef<Inc<StartNextRoundRequest>> _filter{this};
    FilterRef<Inc<HeroTagProvider>> _heroes{this};
    FilterRef<Inc<EnemyTagProvider>> _enemies{this};
};

// An enemy's turn: a new empty bullet list, a step if needed, the attack.
void StartEnemyTurn(engine::ecs::World& world, engine::ecs::Entity enemy);

}  // namespace Client::ECS::CurrentGame::Mining
