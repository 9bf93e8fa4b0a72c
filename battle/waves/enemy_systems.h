#pragma once
// The enemies of a battle: drawn from the game temperature and placed on the enemy points of the
// battle section with their level, skin, stats, attack kind and experience value.
#include "battle/waves/wave_components.h"
#include "battle/world/world_components.h"
#include "core/bridge/providers.h"
#include "core/factory/prefab_factory.h"
#include "core/services/debug/debug_service.h"
#include "data/shared/shared_data.h"
#include "data/static/records.h"
#include "engine/ecs/system.h"

namespace Client {

// The sorting order of an enemy's body by its world height: the back row (above 2.5) behind,
// the front row (below 2.0) in front, the middle (both bounds included) between.
int EnemySortingOrder(float worldHeight);

// Update position 29. Waits while the game is not in battle: at a world start the battle state
// takes effect in the next frame, so the first enemies come one frame after the request.
class InitEnemiesSystem final : public engine::ecs::System {
public:
    void Run() override;

private:
    void CreateEnemies();
    // The first point whose Order is `order`, or an empty handle.
    engine::ecs::Entity FindPoint(int order) const;
    // False, with the object despawned, when its template lacks what an enemy needs.
    bool CreateEnemy(::Data::EnemyData& record, engine::ecs::Entity point);
    void ShowSkin(const ::Data::EnemyData& record, const CharacterProvider& character, int worldType);

    engine::ecs::Inject<Data::Core::SharedData> _data{this};
    engine::ecs::Inject<Factories::PrefabFactory> _prefabFactory{this};
    engine::ecs::Inject<Infrastructure::Services::DebugService> _debug{this};
    engine::ecs::FilterRef<engine::ecs::Inc<InitEnemiesRequest>> _requests{this};
    engine::ecs::FilterRef<engine::ecs::Inc<BattleViewProvider>> _battleViews{this};
    engine::ecs::FilterRef<engine::ecs::Inc<HeroTagProvider>> _heroes{this};
    engine::ecs::FilterRef<engine::ecs::Inc<EnemyPoint>> _points{this};
    engine::ecs::FilterRef<engine::ecs::Inc<AdditionalEnemyPointMarker>> _additionalPoints{this};
};

}  // namespace Client
