#pragma once
// Tears down the entity of a scene object before the object goes back to its pool or is
// destroyed: resets the physics velocity and the animation state, disposes the child entities
// that the object lists, then destroys the entity.
#include <functional>

#include "core/bridge/scene_refs.h"
#include "core/factory/pool_service.h"
#include "engine/scene/scene.h"

namespace Client::Factories {

class CleanService {
public:
    // Sets a 2D body's linear velocity to zero and its angular velocity to 0. Bodies are reset
    // directly unless another reset is installed (tests watch the calls with one).
    using BodyVelocityReset = std::function<void(const engine::Ref<engine::Rigidbody2D>&)>;

    explicit CleanService(PoolService& poolService);

    void SetDefaultParent(engine::Transform* parent);
    // The transform is the default parent (the current world object).
    bool IsDefaultParent(const engine::Transform* transform) const;
    engine::Transform* DefaultParent() const { return _defaultParent.Get(); }

    void SetBodyVelocityReset(BodyVelocityReset reset) { _bodyVelocityReset = std::move(reset); }

    // Tears the entity down; then a pooled copy is queued and deactivated, any other object
    // is left untouched.
    void DespawnGameObject(engine::GameObject& object);
    // Tears the entity down, then destroys the object at the end of the frame.
    void DestroyGameObject(engine::GameObject& object);
    // The teardown of the object's entity (through its MonoEntity); nothing happens when the
    // object has no MonoEntity or its entity is not alive.
    void PrepareEcsEntity(engine::GameObject& object);

private:
    PoolService& _poolService;
    engine::Ref<engine::Transform> _defaultParent;
    BodyVelocityReset _bodyVelocityReset;
};

}  // namespace Client::Factories
