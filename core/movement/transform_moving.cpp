#include "core/movement/transform_moving.h"

#include "core/bridge/mono_entity.h"
#include "engine/core/log.h"

namespace Client {

void TransformMovingSystem::Run() {
    auto& world = GetWorld();
    _movingFilter.Each([&](engine::ecs::Entity e, TransformMoving& moving) {
        // The defaults are written back into the component.
        if (moving.Speed == 0.0f) moving.Speed = 2.0f;
        if (moving.Accuracy == 0.0f) moving.Accuracy = 0.1f;
        auto* link = world.TryGet<GameObjectProvider>(e);
        engine::GameObject* object = link ? link->Value.Get() : nullptr;
        if (!object) {
            // Nothing is left to move: the request goes, so it cannot wait for ever.
            engine::Log::Warning("TransformMoving: the entity has no scene object; the move is dropped");
            world.Del<TransformMoving>(e);
            return;
        }
        engine::Transform& t = object->GetTransform();
        const engine::Vector3 target = moving.Target;
        const float accuracy = moving.Accuracy;
        t.SetPosition(engine::Vector3::MoveTowards(t.Position(), target, moving.Speed));
        if (engine::Vector3::Distance(t.Position(), target) < accuracy) {
            world.Del<TransformMoving>(e);
            world.Add<MovingCompleteEvent>(e);
        }
    });
}

}  // namespace Client
