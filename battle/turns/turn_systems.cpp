/*
 * Passes the right to act round a battle through components and world requests. A turn that closes
 * leads to an extra turn for the same character or to a ChooseNextEnemyRequest, whose answer is
 * the next enemy's turn, a new round or the end of the fight. IsEndTurnMarker is the memory that
 * the systems share within a round: an enemy gets it when its turn ends or is lost to a stun, and
 * the start of the next round clears it.
 */
#include "battle/turns/turn_systems.h"

#include <algorithm>
#include <vector>

#include "battle/hero/hero_view.h"
#include "battle/loot/loot_components.h"
#include "battle/world/pending_request.h"
#include "core/timers/despawn_at_timer_system.h"
#include "core/tutorial/tutorial_requests.h"
#include "data/player/player_data.h"
#include "data/runtime/runtime_data.h"
#include "data/static/animations.h"
#include "data/static/balance_data.h"
#include "data/static/static_data.h"
#include "engine/core/random.h"
#include "engine/scene/game_object.h"

namespace Client::ECS::CurrentGame::Mining {

using engine::ecs::Entity;
using engine::ecs::World;

namespace {
constexpr const char* DoubleAttackText = "DOUBLE ATTACK!";
constexpr const char* FuryAttackText = "Fury Attack!";
constexpr float LootDelay = 1.0f;
constexpr float TutorialLootDelay = 3.0f;
constexpr float TutorialPointerTime = 3.0f;

bool IsInBattle(const Data::Core::SharedData& data) {
    return data.RuntimeData->CurrentGameStateType == Data::GameStateType::InBattle;
}

// A turn stays open while one of its bullets lives.
bool AnyAlive(World& world, const std::vector<Entity>& turnObjects) {
    // An empty list gives false, so a turn that fired no bullet is free to close as soon as
    // TryToEndTurn is there.
    return std::any_of(turnObjects.begin(), turnObjects.end(), [&](Entity e) { return world.IsAlive(e); });
}

// The end of a character's turn: a target that no longer lives is dropped, the turn given back.
void CloseTurn(World& world, Entity character) {
    // The character must still have MyTarget here, which the filters of both callers ensure.
    // Whether it survives this line decides what an extra turn or the next round does.
    if (!Characters::IsLiving(world, world.Get<MyTarget>(character).Value)) world.Del<MyTarget>(character);
    world.Del<MyTurn>(character);
    world.Del<TryToEndTurn>(character);
}

// The extra-turn roll: the chance beats a draw in [0, 1].
bool RollsExtraTurn(World& world, Entity character) {
    // The comparison is strict: a chance of 0.3 wins on a draw of 0.2 but loses on 0.3, and a
    // chance of 0 wins on no draw.
    const float r = engine::Random::Range(0.0f, 1.0f);
    return Characters::StatOf(world, character, StatType::AdditionalTurnChance).Value > r;
}
}  // namespace

void StartEnemyTurn(World& world, Entity enemy) {
    world.Add<MyTurn>(enemy, {});
    world.Add<MoveRequest>(enemy);
    world.Add<AttackRequest>(enemy);
}

void HeroEndTurnSystem::Run() {
    if (!IsInBattle(*_data)) return;
    auto& world = GetWorld();
    for (Entity hero : *_filter) {
        if (AnyAlive(world, world.Get<MyTurn>(hero).TurnObjects)) continue;
        _debug->LogSystemWork(*this);
        // Must run before the roll's outcome is handled, since the Has<MyTarget> test below relies
        // on a dead target having been dropped.
        CloseTurn(world, hero);
        // Ricochet marks last for one turn of the hero. They go before an extra turn too, so that
        // it starts with unmarked living enemies.
        for (Entity enemy : *_ricocheted) world.Del<RicochetedMarker>(enemy);
        if (!RollsExtraTurn(world, hero)) {
            RaiseWorldRequest<ChooseNextEnemyRequest>(world);
            continue;
        }
        // A living target is kept and attacked again through the request. Without one, the hero
        // gets an open turn as long as some enemy lives.
        if (world.Has<MyTarget>(hero))
            world.Add<NextRoundWithSameTargetRequest>(hero);
        else if (!_livingEnemies->Empty())
            world.Add<MyTurn>(hero, {});  // a new target is chosen
        else
            RaiseWorldRequest<ChooseNextEnemyRequest>(world);  // which ends the fight
        Characters::ShowTextOver(*_worldTextService, *_data, DoubleAttackText,
                                 Characters::PositionOf(world, hero), engine::Color::White());
    }
}

void EnemyEndTurnSystem::Run() {
    if (!IsInBattle(*_data)) return;
    auto& world = GetWorld();
    for (Entity enemy : *_filter) {
        // Later enemies are not looked at either while this one's bullet flies.
        if (AnyAlive(world, world.Get<MyTurn>(enemy).TurnObjects)) return;
        _debug->LogSystemWork(*this);
        // Set before the roll, so that when the roll fails the pick raised below already passes
        // over this enemy.
        world.Add<IsEndTurnMarker>(enemy);
        CloseTurn(world, enemy);
        if (!RollsExtraTurn(world, enemy)) {
            RaiseWorldRequest<ChooseNextEnemyRequest>(world);
            continue;
        }
        // An enemy whose hero is dead gets nothing more. The extra turn raises no
        // CheckEffectsEvent: no poison tick and no stun check.
        if (!world.Has<MyTarget>(enemy)) continue;
        StartEnemyTurn(world, enemy);
        // The mark is off while the extra turn runs and comes back when that turn closes, which
        // rolls again.
        world.Del<IsEndTurnMarker>(enemy);
        Characters::ShowTextOver(*_worldTextService, *_data, DoubleAttackText,
                                 Characters::PositionOf(world, enemy), engine::Color::White());
    }
}

void ChooseEnemyForTurnSystem::Run() {
    auto& world = GetWorld();
    auto& runtime = *_data->RuntimeData;
    for (Entity request : *_filter) {
        _debug->LogSystemWork(*this);
        const bool allDead = _livingEnemies->Empty();
        // Find gives a pointer, and a missing Fury entry counts like level 0.
        const int* fury = _data->PlayerData->UpgradesLevel.Find(UpgradeType::Fury);
        // Fury needs a living enemy: with all of them dead the fight has to end below instead of
        // going into another round.
        if (!allDead && runtime.IsEnemyDiedPreviously && fury && *fury > 0) {
            // The enemies lose their phase of this round.
            RaiseWorldRequest<StartNextRoundRequest>(world);
            world.Destroy(request);
            // One kill pays for one skipped phase. If the flag stayed set, the next pick would
            // skip the enemies again.
            runtime.IsEnemyDiedPreviously = false;
            Characters::ShowTextOver(*_worldTextService, *_data, FuryAttackText,
                                     Characters::PositionOf(world, runtime.HeroEntity),
                                     engine::Color::White());
            return;
        }
        if (allDead) {
            EndFight();
            world.Destroy(request);
            return;
        }
        const bool started = StartFirstEligibleEnemy();
        // Reached with living enemies that are all marked. With three enemies, the pick after the
        // third one's turn finds no candidate and opens the next round.
        if (!started) RaiseWorldRequest<StartNextRoundRequest>(world);
        world.Destroy(request);
        if (started) return;
    }
}

// Walks the living enemies in filter order. With A marked, B stunned and C fresh, A is passed
// over, B loses its stun and gets the mark, and C starts. False means that nobody was left to act.
bool ChooseEnemyForTurnSystem::StartFirstEligibleEnemy() {
    auto& world = GetWorld();
    for (Entity enemy : *_livingEnemies) {
        if (world.Has<IsEndTurnMarker>(enemy)) continue;
        // Raised ahead of the stun test, so that an enemy about to lose its turn has its effects
        // checked as well.
        world.Add<CheckEffectsEvent>(enemy);
        if (world.Has<StunEffect>(enemy)) {
            // A stunned enemy loses its turn for this round (its poison still ticks): marked as
            // done, so a later pick of this phase never starts it, and with no TryToEndTurn left
            // behind that could cut a later turn short.
            world.Del<StunEffect>(enemy);
            world.Del<MyTurn>(enemy);
            world.Del<AttackRequest>(enemy);
            world.Del<NextRoundWithSameTargetRequest>(enemy);
            world.Add<IsEndTurnMarker>(enemy);
            continue;
        }
        StartEnemyTurn(world, enemy);
        return true;
    }
    return false;
}

// Raises the loot request at once but puts a delay timer on it, longer while the bullet tutorial
// is still open, then hides the hero's canvas and stops its IsGoHorse animation.
void ChooseEnemyForTurnSystem::EndFight() {
    auto& world = GetWorld();
    _ui->GetGameScreen().ShowGun();
    const Entity loot = RaiseWorldRequest<GetEnemyLootRequest>(world);
    float lootDelay = LootDelay;
    const bool* collected = _data->PlayerData->TutrorialStates.Find(TutorialStep::CollectBullets);
    // A missing tutorial entry counts as not collected, just like a stored false.
    if (!collected || !*collected) {
        world.Add<StartTutorialRequest>(world.NewEntity(), {TutorialStep::CollectBullets});
        for (Entity pickup : *_droppedBullets) {
            engine::GameObject* object = Characters::ObjectOf(world, pickup);
            if (!object) continue;
            const Entity pointer = _prefabFactory->Spawn(
                _data->StaticData->PrefabData.PointerPrefab, object->GetTransform().Position(),
                engine::Quaternion::Identity(), &object->GetTransform());
            world.Add<DespawnAtTimerRequest>(pointer);
            // The pointers' time equals the longer loot delay, 3.0 each, so both run out together.
            world.Add<Timer<DespawnTimer>>(pointer, {TutorialPointerTime});
        }
        lootDelay = TutorialLootDelay;
    }
    world.Add<Timer<DelayTimer>>(loot, {lootDelay});

    const Entity hero = _data->RuntimeData->HeroEntity;
    const auto* character = world.TryGet<CharacterProvider>(hero);
    if (character) SetCanvasShown(*character, false);
    if (character) Characters::Play(HeroAnimator(*character), Data::Animations::IsGoHorse, false);
}

void NextRoundStartSystem::Run() {
    auto& world = GetWorld();
    for (Entity request : *_filter) {
        // Consumed before the heroes are visited, so a request is used up even when there is no
        // hero.
        world.Destroy(request);
        for (Entity hero : *_heroes) {
            _debug->LogSystemWork(*this);
            // This filter includes dead enemies, so their marks go as well.
            for (Entity enemy : *_enemies) world.Del<IsEndTurnMarker>(enemy);
            world.Add<MyTurn>(hero, {});
            // HeroEndTurnSystem excludes heroes with this timer, so the new turn can't close
            // before the delay has run out.
            world.Add<Timer<DelayTimer>>(hero, {_data->BalanceData->HeroTurnDelayTime});
            // A hero whose target was dropped at the end of its turn starts without this request.
            if (world.Has<MyTarget>(hero)) world.Add<NextRoundWithSameTargetRequest>(hero);
        }
    }
}

}  // namespace Client::ECS::CurrentGame::Mining
