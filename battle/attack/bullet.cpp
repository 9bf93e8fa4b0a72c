/*
 * Spawns bullets for hero and enemies alike and reports what is unfit in the templates they could
 * be made from. A fired bullet is driven by its components from then on: TransformMoving carries
 * it, and BulletHitSystem reads its MyTarget and Owner to deal the hit and look for a ricochet.
 * The shooter must already hold MyTurn, because the bullet is listed there. The template checks
 * change nothing and return their findings as text.
 */
#include "battle/attack/bullet.h"

#include <cmath>
#include <set>

#include "battle/attack/attack_components.h"
#include "battle/characters/characters.h"
#include "battle/turns/turn_components.h"
#include "core/bridge/providers.h"
#include "core/factory/prefab_factory.h"
#include "core/movement/transform_moving.h"
#include "core/services/audio/audio_service.h"
#include "data/shared/shared_data.h"
#include "data/static/balance_data.h"
#include "data/static/sounds.h"
#include "data/static/static_data.h"
#include "engine/core/log.h"
#include "engine/scene/content_loader.h"
#include "engine/scene/game_object.h"

namespace Client {

namespace {
// A shooter without its ShootPoint (the world's build names such a template) shoots from its
// own position.
engine::Vector3 ShootPointOf(engine::ecs::World& world, engine::ecs::Entity shooter) {
    auto* character = world.TryGet<CharacterProvider>(shooter);
    if (character && character->ShootPoint) return character->ShootPoint->Position();
    return Characters::PositionOf(world, shooter);
}
}  // namespace

// The checks are independent, so one template can yield up to three messages. Components count on
// the root object alone, not on its children.
std::vector<std::string> BulletTemplateProblems(const std::string& prefab, const engine::GameObject& root) {
    std::vector<std::string> problems;
    const std::string where = "templates/" + prefab + ".json: object '" + root.Name() + "'";
    if (!root.GetComponent<MonoEntity>() || !root.GetComponent<GameObjectMonoProvider>())
        problems.push_back(where + " needs MonoEntity and GameObjectMonoProvider to be a bullet entity");
    if (!root.GetComponent<BulletMonoProvider>())
        problems.push_back(where + " has no BulletMonoProvider, so its arrival is never handled");
    if (root.ChildCount() == 0)
        problems.push_back(where + " has no child, the visual that turns toward the target");
    return problems;
}

std::vector<std::string> BulletContentProblems(const Data::StaticData& tables,
                                               const engine::TemplateLibrary& templates) {
    // A set, so a template shared by several characters is checked and reported once, and the
    // messages come out in a fixed order.
    std::set<std::string> ids = {tables.HeroStartData.BulletPrefab, tables.BossEnemyData.BulletPrefab};
    for (const auto& enemy : tables.AllEnemies) ids.insert(enemy.BulletPrefab);
    std::vector<std::string> problems;
    for (const std::string& id : ids) {
        const engine::GameObject* root = templates.Get(id);
        if (!root) continue;
        for (std::string& p : BulletTemplateProblems(id, *root)) problems.push_back(std::move(p));
    }
    return problems;
}

// When the template gives no object, the returned handle names an entity already destroyed, so
// test it with IsAlive before use.
engine::ecs::Entity FireBullet(engine::ecs::World& world, Factories::PrefabFactory& factory,
                               AudioService* audio, const Data::Core::SharedData& data,
                               const BulletShot& shot) {
    const std::string& prefab = data.StaticData->HeroStartData.BulletPrefab;
    engine::ecs::Entity bullet =
        factory.Spawn(prefab, ShootPointOf(world, shot.Shooter), engine::Quaternion::Identity());
    engine::GameObject* object = Characters::ObjectOf(world, bullet);
    if (!object) {
        engine::Log::Error(engine::Str("Battle: the bullet template '", prefab, "' gave no object; no shot"));
        world.Destroy(bullet);
    } else {
        const engine::Vector3 aim = shot.AimTo - shot.AimFrom;
        // The angle counts from the positive x axis: an aim of (3, 3) gives 45 degrees, (0, 2)
        // gives 90 and (-2, 0) gives 180. atan2 needs no special case for a vertical aim, where y
        // / x would divide by zero.
        const float angle = std::atan2(aim.y, aim.x) * engine::Mathf::Rad2Deg;
        if (object->ChildCount() > 0)
            object->Child(0).GetTransform().SetEulerZ(angle);
        else
            engine::Log::Error(engine::Str("Battle: the bullet template '", prefab,
                                           "' has no child to turn; it flies unturned"));
        // Get relies on MyTurn being present; RangeEnemyAttackSystem, for one, has it guaranteed
        // by its filter.
        world.Get<MyTurn>(shot.Shooter).TurnObjects.push_back(bullet);
        world.Add<MyTarget>(bullet, {shot.Target});
        world.Add<Owner>(bullet, {shot.Shooter});
        // The movement receives a point fixed at firing, not the target entity.
        world.Add<TransformMoving>(bullet, {shot.Destination, data.BalanceData->BulletSpeed, MovingAccuracy});
    }
    if (audio) audio->Play(Data::Sounds::ShootSound);
    return bullet;
}

}  // namespace Client
