#pragma once
// Multiplying gates: a gate shows its multiplier N, and a projectile that flies upward through
// it is copied N - 1 times, one copy per MultiGateReloadTime, the copies flying on at the gate's
// height with the donor's velocity. A moving gate ping-pongs between its two points until its
// first copy, then stands still for good.
//
// Only the trigger system is in a group (the fixed group), and in the game its filter never
// matches: contact events come on new entities, never on the gate's. The set-up, movement and
// copy systems are in no group; a developer build or a test registers them.
#include "core/bridge/contact_providers.h"
#include "core/bridge/providers.h"
#include "core/factory/prefab_factory.h"
#include "core/factory/shared_components.h"
#include "core/movement/transform_moving.h"
#include "core/services/vfx/vfx_service.h"
#include "core/timers/timer.h"
#include "data/shared/shared_data.h"
#include "engine/ecs/system.h"
#include "shooting/gates/gate_components.h"

namespace Client {

// Fixed 3: a projectile, not yet copied by this gate, entered it going up (or flat): it is
// noted, a moving gate stops, the reload starts and Multiplier - 1 copies are asked for.
class MultiGateTriggerSystem final : public engine::ecs::ReactiveSystem {
public:
    void Run() override;

private:
    engine::ecs::Inject<Data::Core::SharedData> _data{this};
    engine::ecs::FilterRef<engine::ecs::Inc<::MultiGateProvider, ::OnTriggerEnterEvent>> _filter{this};
};

// Sets a new gate up: its empty copied list, its "xN" text and, for a moving gate, the way to
// its second point. A moving gate without both points is logged and stays still.
class InitMultiGateSystem final : public engine::ecs::ReactiveSystem {
public:
    void Run() override;

private:
    engine::ecs::FilterRef<engine::ecs::Inc<::MultiGateProvider>, engine::ecs::Exc<InitedMarker>> _filter{
        this};
};

// A moving gate that arrived heads for whichever of its points is farther away. Reads the
// arrival event of the movement system (update 13a), so it belongs after it in the update group.
class MoveMultiGateSystem final : public engine::ecs::ReactiveSystem {
public:
    void Run() override;

private:
    engine::ecs::FilterRef<engine::ecs::Inc<::MultiGateProvider, MovingCompleteEvent>> _filter{this};
};

// Makes one copy per gate whose reload has run out, for the first request naming that gate.
class MultiGateSpawnProjectilesSystem final : public engine::ecs::System {
public:
    void Run() override;

private:
    void DropRequestsOfGoneGates();
    void SpawnCopy(engine::ecs::Entity gate, const CreateMultiProjectileRequest& request);

    engine::ecs::Inject<Data::Core::SharedData> _data{this};
    engine::ecs::Inject<Factories::PrefabFactory> _prefabFactory{this};
    engine::ecs::Inject<VfxService> _vfxService{this};
    engine::ecs::FilterRef<engine::ecs::Inc<::MultiGateProvider>, engine::ecs::Exc<Timer<ReloadingTimer>>>
        _gateFilter{this};
    engine::ecs::FilterRef<engine::ecs::Inc<CreateMultiProjectileRequest>> _requestFilter{this};
};

}  // namespace Client
