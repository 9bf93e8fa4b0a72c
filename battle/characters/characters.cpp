/*
 * Resolves an entity into what the battle reads of a character: its object, place, stats and
 * skeleton. The lookups go through the world's components and answer with null or a zero vector
 * when something is missing; the entity overload of StatOf throws instead. An enemy's skeleton is
 * picked by the current world's type, so that choice reads the static and player data too. The
 * file keeps no state of its own: the pointers and references it returns lead to the live
 * components.
 */
#include "battle/characters/characters.h"

#include <cmath>
#include <stdexcept>

#include "battle/damage/damage_components.h"
#include "core/bridge/providers.h"
#include "core/services/vfx/world_text_service.h"
#include "data/player/player_data.h"
#include "data/runtime/runtime_data.h"
#include "data/shared/shared_data.h"
#include "data/static/static_data.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/core/log.h"
#include "engine/scene/game_object.h"

namespace Client::Characters {

namespace {
constexpr float TextHeight = 1.5f;

std::string NameOf(engine::ecs::World& world, engine::ecs::Entity entity) {
    engine::GameObject* object = ObjectOf(world, entity);
    return object ? object->Path() : std::string("an entity without object");
}

// Null when the character lacks it; the world's build and content_check name such a template.
engine::anim::SkeletonAnimation* SkeletonAt(engine::ecs::World& world, engine::ecs::Entity character,
                                            int index) {
    // The index can come from data, so both ends are checked: with two animators, 0 and 1 pass,
    // while -1 and 2 give null. The negative test must precede the cast to size_t, which would
    // turn -1 into a huge index.
    auto* provider = world.TryGet<CharacterProvider>(character);
    if (!provider || index < 0 || index >= static_cast<int>(provider->Animators.size())) return nullptr;
    return provider->Animators[static_cast<std::size_t>(index)].Get();
}
}  // namespace

engine::GameObject* ObjectOf(engine::ecs::World& world, engine::ecs::Entity entity) {
    auto* link = world.TryGet<GameObjectProvider>(entity);
    return link ? link->Value.Get() : nullptr;
}

engine::Vector3 PositionOf(engine::ecs::World& world, engine::ecs::Entity entity) {
    engine::GameObject* object = ObjectOf(world, entity);
    // Zero is also a real place, so a caller that must tell the two apart asks ObjectOf first.
    return object ? object->GetTransform().Position() : engine::Vector3::Zero();
}

float PlaneDistance(engine::Vector3 a, engine::Vector3 b) {
    // Depth is left out: (0, 0, 5) and (3, 4, -2) are 5 apart.
    return std::hypot(a.x - b.x, a.y - b.y);
}

bool IsLiving(engine::ecs::World& world, engine::ecs::Entity entity) {
    // Health is not consulted: a character at 0 health counts as living until DeadState is added.
    return world.IsAlive(entity) && !world.Has<DeadState>(entity);
}

CharacterStats* StatsOf(engine::ecs::World& world, engine::ecs::Entity entity) {
    return world.TryGet<CharacterStats>(entity);
}

Stat& StatOf(CharacterStats& stats, StatType type) {
    // A reference into the map, so writing through it changes the character itself.
    return stats.Value.At(type);
}

Stat& StatOf(engine::ecs::World& world, engine::ecs::Entity character, StatType type) {
    CharacterStats* stats = StatsOf(world, character);
    if (!stats) throw std::out_of_range("Battle: " + NameOf(world, character) + " has no Stats");
    return StatOf(*stats, type);
}

int CurrentWorldType(const Data::Core::SharedData& data) {
    const auto& worlds = data.StaticData->Worlds;
    const int index = data.PlayerData->WorldIdx;
    if (index < 0 || index >= static_cast<int>(worlds.size())) {
        engine::Log::Error(engine::Str("Battle: world index ", index, " is outside StaticData.Worlds (",
                                       worlds.size(), " worlds)"));
        // Type 0 keeps the battle running with the enemies' first animator.
        return 0;
    }
    return worlds[static_cast<std::size_t>(index)].Type;
}

engine::anim::SkeletonAnimation* VisibleSkeleton(engine::ecs::World& world, engine::ecs::Entity character,
                                                 const Data::Core::SharedData& data) {
    // The hero is settled before the world's type is read, so a bad world index does not affect
    // it.
    if (world.Has<HeroTagProvider>(character)) return SkeletonAt(world, character, 0);
    return SkeletonAt(world, character, CurrentWorldType(data));
}

void Play(engine::anim::SkeletonAnimation* skeleton, const std::string& animation, bool loop) {
    if (skeleton) skeleton->SetAnimation(0, animation, loop);
}

void ShowTextOver(WorldTextService& texts, const Data::Core::SharedData& data, std::string_view text,
                  engine::Vector3 characterPosition, engine::Color colour) {
    texts.CreateWorldTextWithSinSizeAndSettings(data.StaticData->PrefabData.WorldUiPrefab, text,
                                                characterPosition + engine::Vector3::Up() * TextHeight,
                                                engine::Quaternion::Identity(),
                                                data.RuntimeData->BattleBackgroundHandler.Get(), colour);
}

}  // namespace Client::Characters
