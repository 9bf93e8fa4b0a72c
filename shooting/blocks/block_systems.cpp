#include "shooting/blocks/block_systems.h"

#include "data/static/stat_refs.h"
#include "data/utility/utility.h"
#include "engine/physics/collider_2d.h"
#include "engine/ui/text.h"

namespace Client {

using engine::ecs::Entity;
using StatsComponent = Assets::Scripts::ECS::_Features::Stats::Stats;

void ShowBlockHealth(const ::BlockProvider& block, float health) {
    if (engine::Text* text = block.Text.Get()) text->SetText(DevTools::MyTools::Utility::FormatFloat(health));
}

void InitBlockSystem::Run() {
    auto& world = GetWorld();
    for (Entity e : *_blockFilter) {
        const ::BlockProvider& block = world.Get<::BlockProvider>(e);
        world.Add<EntityLevel>(e, {block.Level});
        auto& stats = world.Add<StatsComponent>(e, {});
        stats.Value.Add(Data::StatType::MaxHp, Data::Stat(static_cast<float>(block.Level)));
        ShowBlockHealth(block, stats.Value.At(Data::StatType::MaxHp).Value);
        // A block taken from a pool ended its last life with the collider off.
        if (engine::Collider2D* collider = block.Collider.Get()) collider->SetEnabled(true);
        if (!world.Has<::ModifiedBlockTagProvider>(e)) world.Add<InitedMarker>(e);
    }
}

}  // namespace Client
