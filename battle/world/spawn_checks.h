#pragma once
// What the battle needs of a spawned template, checked where it is spawned: a missing provider
// or an empty reference gets one error naming the template, and the caller skips the object
// instead of crashing on bad content.
#include <string>
#include <string_view>
#include <vector>

#include "core/bridge/providers.h"
#include "engine/core/log.h"
#include "engine/ecs/type_name.h"
#include "engine/ecs/world.h"

namespace Client {

// The names of the references the battle reads that a record leaves empty, in field order.
std::vector<std::string> MissingFields(const WorldProvider& world);
std::vector<std::string> MissingFields(const BattleViewProvider& view);
// The canvas fields, the first `animators` animators and, for the hero, the shoot point.
std::vector<std::string> MissingFields(const CharacterProvider& character, int animators,
                                       bool needsShootPoint);

// "A, B and C".
std::string JoinNames(const std::vector<std::string>& names);

// The provider T of a spawned entity, or null with one error naming the template. An entity
// without an object gets no second error: the object factory has already named the missing
// template.
template <class T>
T* RequireProvider(engine::ecs::World& world, engine::ecs::Entity entity, std::string_view prefab,
                   std::string_view who) {
    if (!world.Has<GameObjectProvider>(entity)) return nullptr;
    if (T* provider = world.TryGet<T>(entity)) return provider;
    engine::Log::Error(engine::Str(who, ": template '", prefab, "' has no ", engine::ecs::TypeName<T>()));
    return nullptr;
}

// The same, and every reference MissingFields names must be set.
template <class T, class... Args>
T* RequireComplete(engine::ecs::World& world, engine::ecs::Entity entity, std::string_view prefab,
                   std::string_view who, Args... args) {
    T* provider = RequireProvider<T>(world, entity, prefab, who);
    if (!provider) return nullptr;
    const std::vector<std::string> missing = MissingFields(*provider, args...);
    if (missing.empty()) return provider;
    engine::Log::Error(engine::Str(who, ": template '", prefab, "': ", engine::ecs::TypeName<T>(), " leaves ",
                                   JoinNames(missing), " empty"));
    return nullptr;
}

}  // namespace Client
