/*
 * Turns a section's two position lists into entities through one shared helper, so that main and
 * additional points differ only in the sign of Order and one extra marker.
 */
#include "battle/world/enemy_points.h"

#include "battle/world/world_components.h"
#include "core/factory/from_this_world_marker.h"

namespace Client {

namespace {
engine::ecs::Entity NewPoint(engine::ecs::World& world, const engine::Ref<engine::Transform>& point,
                             int order) {
    const engine::ecs::Entity e = world.NewEntity();
    world.Add<EnemyPoint>(e, {point, false, order});
    world.Add<ECS::CurrentGame::Level::FromThisWorldMarker>(e);
    return e;
}
}  // namespace

void CreateEnemyPoints(engine::ecs::World& world, const BattlePositionsProvider& positions) {
    for (std::size_t i = 0; i < positions.Value.size(); ++i)
        NewPoint(world, positions.Value[i], static_cast<int>(i));
    for (std::size_t k = 0; k < positions.AdditionalRangePositions.size(); ++k) {
        // Starting at -1 keeps the two ranges apart: k = 0 gives -1 and k = 1 gives -2, so order 0
        // stays with the first main point.
        const engine::ecs::Entity e =
            NewPoint(world, positions.AdditionalRangePositions[k], -1 - static_cast<int>(k));
        world.Add<AdditionalEnemyPointMarker>(e);
    }
}

}  // namespace Client
