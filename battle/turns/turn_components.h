#pragma once
// Components of the turn engine that the hero's set-up, the shooting level and the screens also
// give or read.
#include <vector>

#include "engine/ecs/entity.h"

namespace Client {

// The character whose turn it is, with the bullets it fired in this turn; the turn cannot end
// while one of them is alive.
struct MyTurn {
    std::vector<engine::ecs::Entity> TurnObjects;
};
// The character that this one attacks (for a bullet: where it flies).
struct MyTarget {
    engine::ecs::Entity Value;
};
// The acting character acts now.
struct AttackRequest {};
// One-run event on a character whose turn starts now.
struct CheckEffectsEvent {};
// The character has done its action; its end-of-turn system ends the turn once its delay and
// its bullets are gone.
struct TryToEndTurn {};
// On an enemy: it has had its turn in this round (or is dead).
struct IsEndTurnMarker {};
// On a new entity: let the next enemy act.
struct ChooseNextEnemyRequest {};
// On a new entity: start a new round with the hero.
struct StartNextRoundRequest {};
// On the hero: its next turn keeps its current target.
struct NextRoundWithSameTargetRequest {};
// On an acting enemy: walk closer first if needed.
struct MoveRequest {};

}  // namespace Client
