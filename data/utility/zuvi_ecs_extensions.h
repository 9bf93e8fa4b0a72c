#pragma once
// Entity operations on top of the ECS world.
#include <stdexcept>
#include <string>

#include "engine/ecs/type_name.h"
#include "engine/ecs/world.h"

namespace Client::DevTools::MyTools {

class ZuviEcsExtensions {
public:
    // A new entity carrying a default T.
    template <class T>
    static engine::ecs::Entity NewEntityWith(engine::ecs::World& world) {
        return engine::ecs::NewEntityWith<T>(world);
    }
    // A new entity carrying the given T.
    template <class T>
    static engine::ecs::Entity NewEntityWith(engine::ecs::World& world, const T& component) {
        engine::ecs::Entity e = world.NewEntity();
        world.Add<T>(e, component);
        return e;
    }
    // The entity's T; throws std::runtime_error "Entity has no <T> component." when it has none
    // (or is not alive).
    template <class T>
    static T& Req(engine::ecs::Entity& entity) {
        engine::ecs::World* world = entity.GetWorld();
        T* found = world ? world->TryGet<T>(entity) : nullptr;
        if (!found) throw std::runtime_error("Entity has no " + engine::ecs::TypeName<T>() + " component.");
        return *found;
    }
    // True and a copy of the entity's T when it has one; false and a default T otherwise.
    template <class T>
    static bool TryGet(engine::ecs::Entity entity, T& component) {
        engine::ecs::World* world = entity.GetWorld();
        if (const T* found = world ? world->TryGet<T>(entity) : nullptr) {
            component = *found;
            return true;
        }
        component = T{};
        return false;
    }
};

}  // namespace Client::DevTools::MyTools
