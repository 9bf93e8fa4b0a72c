/*
 * Turns each death event into the end of a character's part in the battle. The event names the
 * dead entity; a character is hidden and loses its turn and target, and any dead entity gets a
 * despawn timer. Experience leaves as a request on a new entity, so it does not depend on the
 * body.
 */
#include "battle/death/death_system.h"

#include "battle/characters/characters.h"
#include "battle/experience/experience_components.h"
#include "battle/turns/turn_components.h"
#include "battle/waves/wave_components.h"
#include "battle/world/pending_request.h"
#include "core/bridge/providers.h"
#include "core/timers/despawn_at_timer_system.h"
#include "data/runtime/runtime_data.h"
#include "data/static/balance_data.h"
#include "data/static/static_data.h"
#include "engine/scene/game_object.h"

namespace Client {

using engine::ecs::Entity;

void DeathSystem::Run() {
    auto& world = GetWorld();
    for (Entity e : *_filter) {
        _debug->LogSystemWork(*this);
        const Entity dead = world.Get<DeathEvent>(e).Dead;
        // The event only refers to the dead entity, which may already be destroyed; nothing below
        // may touch it then.
        if (!world.IsAlive(dead)) continue;
        if (world.Has<CharacterProvider>(dead)) TakeOutOfTheBattle(dead);
        world.Add<DespawnAtTimerRequest>(dead);
        world.Add<Timer<DespawnTimer>>(dead, {_data->BalanceData->TimeToDespawnDeadBody});
    }
}

void DeathSystem::TakeOutOfTheBattle(Entity dead) {
    auto& world = GetWorld();
    if (engine::GameObject* view = world.Get<CharacterProvider>(dead).View.Get()) view->SetActive(false);
    // Died during its own turn: the pick of the next enemy follows.
    if (world.Has<MyTurn>(dead)) RaiseWorldRequest<ChooseNextEnemyRequest>(world);
    // Must stay after the check above, which reads MyTurn.
    world.Del<MyTurn>(dead);
    world.Del<MyTarget>(dead);
    world.Add<IsEndTurnMarker>(dead);
    if (world.Has<EnemyTagProvider>(dead)) {
        // An enemy without ExpByDeath still sends a request, worth 0.
        const auto* exp = world.TryGet<ExpByDeath>(dead);
        world.Add<GetExperienceRequest>(world.NewEntity(), {exp ? exp->Value : 0});
    }
    _vfxService->CreateVFX(_data->StaticData->PrefabData.DeathVfxPrefab, Characters::PositionOf(world, dead),
                           engine::Quaternion::Identity(), _data->RuntimeData->BattleBackgroundHandler.Get());
}

}  // namespace Client
