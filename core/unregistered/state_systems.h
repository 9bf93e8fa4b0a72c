#pragma once
// Character state switches and handing over buffered components when a timer is done.
#include "core/timers/timer.h"
#include "core/unregistered/unregistered_components.h"
#include "engine/ecs/system.h"

namespace Client {

// Replaces the character's current state (dead excepted) by T.
template <class T>
class CharacterStateSystem : public engine::ecs::System {
public:
    void Run() override {
        auto& world = GetWorld();
        for (auto e : *_filter) {
            world.template Del<CurrentCharacterState<IdleState>>(e);
            world.template Del<CurrentCharacterState<GangLeadState>>(e);
            world.template Del<CurrentCharacterState<UseInteractionState>>(e);
            world.template Del<CurrentCharacterState<DrivingState>>(e);
            world.template Del<CurrentCharacterState<ShootingState>>(e);
            world.template Add<CurrentCharacterState<T>>(e);
            world.template Del<SetCharacterStateRequest<T>>(e);
        }
    }

private:
    engine::ecs::FilterRef<engine::ecs::Inc<SetCharacterStateRequest<T>>> _filter{this};
};

// When the timer of T is done, moves every component of the buffer entity onto the target
// entity, or onto a new one.
template <class T>
class CreateEntityWithComponentsAtTimerDoneSystem : public engine::ecs::System {
public:
    void Run() override {
        auto& world = GetWorld();
        for (auto e : *_filter) {
            const auto request = world.template Get<CreateEntityWithComponentsAtTimerDoneRequest<T>>(e);
            if (!world.IsAlive(request.BufferEntity)) continue;
            engine::ecs::Entity to = request.IsHaveTargetEntity ? request.TargetEntity : world.NewEntity();
            if (!world.IsAlive(to)) continue;
            world.MoveComponents(request.BufferEntity, to);
        }
    }

private:
    engine::ecs::FilterRef<
        engine::ecs::Inc<CreateEntityWithComponentsAtTimerDoneRequest<T>, TimerDoneEvent<T>>>
        _filter{this};
};

}  // namespace Client
