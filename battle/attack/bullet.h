#pragma once
// A shot: the bullet template spawned at the shooter's ShootPoint, its visual turned toward the
// aim, handed to the shooter's turn and sent flying to the destination. The hero and the ranged
// enemies fire the same way (and the same template, StaticData.HeroStartData.BulletPrefab).
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/ecs/world.h"

namespace engine {
class GameObject;
}
namespace Client {
class AudioService;
}
namespace Client::Data {
class StaticData;
}
namespace Client::Data::Core {
class SharedData;
}
namespace engine {
class TemplateLibrary;
}
namespace Client::Factories {
class PrefabFactory;
}

namespace Client {

struct BulletShot {
    engine::ecs::Entity Shooter;
    engine::ecs::Entity Target;
    engine::Vector3 Destination;
    // The first child of the bullet turns about z to the direction from AimFrom to AimTo.
    engine::Vector3 AimFrom;
    engine::Vector3 AimTo;
};

// Spawns the bullet (identity rotation, no parent), appends it to the shooter's
// MyTurn.TurnObjects, gives it MyTarget, Owner and TransformMoving {Destination,
// BalanceData.BulletSpeed, 0.01} and plays "shoot". A template without a child flies unturned
// with an error; a template that gives no object is no bullet at all (an error, nothing is
// appended), so the turn cannot wait for a bullet that never arrives.
engine::ecs::Entity FireBullet(engine::ecs::World& world, Factories::PrefabFactory& factory,
                               AudioService* audio, const Data::Core::SharedData& data,
                               const BulletShot& shot);

// What the shots need of a bullet template: an entity (MonoEntity, GameObjectMonoProvider), the
// bullet marker (BulletMonoProvider) and a child, the visual that turns toward the target. One
// message per problem, naming the template's file and object; empty when the template is fit.
std::vector<std::string> BulletTemplateProblems(const std::string& prefab, const engine::GameObject& root);
// The same for every bullet template the character tables name and content holds (a missing
// template is the template check's to report).
std::vector<std::string> BulletContentProblems(const Data::StaticData& tables,
                                               const engine::TemplateLibrary& templates);

// Arrival closer than this ends a bullet's or a step's movement.
inline constexpr float MovingAccuracy = 0.01f;

}  // namespace Client
