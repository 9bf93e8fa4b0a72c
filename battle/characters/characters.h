#pragma once
// What the battle's features read of a character (the hero or an enemy): its scene object and
// position, whether it still lives, its stats, the skeleton that shows it in the current world,
// and the floating texts above it. One rule each, shared by the turn engine, the attacks, the
// damage pipeline and death.
#include <string>
#include <string_view>

#include "data/stats/stat.h"
#include "engine/core/math.h"
#include "engine/ecs/world.h"

namespace engine {
class GameObject;
}
namespace engine::anim {
class SkeletonAnimation;
}
namespace Client::Data::Core {
class SharedData;
}

namespace Client {
class WorldTextService;
}

namespace Client::Characters {

using CharacterStats = Assets::Scripts::ECS::_Features::Stats::Stats;
using ECS::CurrentGame::Player::Stat;

// The entity's scene object, or null.
engine::GameObject* ObjectOf(engine::ecs::World& world, engine::ecs::Entity entity);
// The world position of the entity's object; zero when it has none.
engine::Vector3 PositionOf(engine::ecs::World& world, engine::ecs::Entity entity);
// The distance in the plane of the screen: x and y only.
float PlaneDistance(engine::Vector3 a, engine::Vector3 b);
// Alive and not marked dead (DeadState).
bool IsLiving(engine::ecs::World& world, engine::ecs::Entity entity);

// The entity's stats, or null when it has none (a gone entity).
CharacterStats* StatsOf(engine::ecs::World& world, engine::ecs::Entity entity);
// One stat. Throws std::out_of_range when the map lacks it; the table loader refuses such a
// character, so the battle relies on every stat being there.
Stat& StatOf(CharacterStats& stats, StatType type);
// One stat of a character that must have stats (the acting one, a victim); throws
// std::out_of_range naming its object when it has none.
Stat& StatOf(engine::ecs::World& world, engine::ecs::Entity character, StatType type);

// StaticData.Worlds[PlayerData.WorldIdx].Type; 0 with an error for an index outside the table.
int CurrentWorldType(const Data::Core::SharedData& data);
// The skeleton that shows the character: the hero's first animator, an enemy's animator at the
// current world's type. Null when it has none there (the world's build names such a template).
engine::anim::SkeletonAnimation* VisibleSkeleton(engine::ecs::World& world, engine::ecs::Entity character,
                                                 const Data::Core::SharedData& data);
// Sets the animation on track 0; nothing for a null skeleton.
void Play(engine::anim::SkeletonAnimation* skeleton, const std::string& animation, bool loop);

// A popping, fading text 1.5 units above a character, under RuntimeData.BattleBackgroundHandler.
void ShowTextOver(WorldTextService& texts, const Data::Core::SharedData& data, std::string_view text,
                  engine::Vector3 characterPosition, engine::Color colour);

}  // namespace Client::Characters
