/*
 * Ends the entity behind a scene object, then passes the object to its pool or asks the scene to
 * destroy it. Both exits run the same teardown first, because the body and the animator are
 * reached through components of the entity that is about to end. Once that entity is dead, a
 * repeated teardown returns early.
 */
#include "core/factory/clean_service.h"

#include "core/bridge/providers.h"
#include "engine/physics/rigidbody_2d.h"

namespace Client::Factories {

CleanService::CleanService(PoolService& poolService) : _poolService(poolService) {}

void CleanService::SetDefaultParent(engine::Transform* parent) {
    _defaultParent = parent;
}

bool CleanService::IsDefaultParent(const engine::Transform* transform) const {
    return transform && _defaultParent.Get() == transform;
}

void CleanService::DespawnGameObject(engine::GameObject& object) {
    PrepareEcsEntity(object);
    if (!_poolService.IsGameObjectHavePool(&object)) return;
    _poolService.PutGameObjectToPool(object);
    object.SetActive(false);
}

void CleanService::DestroyGameObject(engine::GameObject& object) {
    PrepareEcsEntity(object);
    object.GetScene().Destroy(object);
}

void CleanService::PrepareEcsEntity(engine::GameObject& object) {
    MonoEntity* mono = object.GetComponent<MonoEntity>();
    if (!mono || !mono->Entity.IsAlive()) return;
    // A copy of the handle, so the final Destroy ends the entity read here whatever the steps
    // between do to the MonoEntity.
    engine::ecs::Entity entity = mono->Entity;
    engine::ecs::World& world = *entity.GetWorld();

    if (auto* body = world.TryGet<RigidbodyProvider>(entity)) {
        // An installed reset receives the reference unchecked and has to cope with a body that is
        // gone; only the direct path tests for null.
        if (_bodyVelocityReset) {
            _bodyVelocityReset(body->Value);
        } else if (engine::Rigidbody2D* rb = body->Value.Get()) {
            rb->SetVelocity(engine::Vector2(0.0f, 0.0f));
            rb->SetAngularVelocity(0.0f);
        }
    }
    if (auto* animator = world.TryGet<AnimatorProvider>(entity))
        if (engine::anim::Animator* a = animator->Value.Get()) {
            // Back to the default state, evaluated at time 0.
            a->Rebind();
            a->Tick(0.0f);
        }
    if (auto* container = object.GetComponent<MonoEntitiesContainer>()) {
        // The world object lists only its authored children; objects spawned into it at run
        // time are found from the hierarchy.
        if (IsDefaultParent(&object.GetTransform())) container->GetAllChildren();
        container->DisposeMonoEntityChildren();
    }
    world.Destroy(entity);
}

}  // namespace Client::Factories
