#pragma once
// The block field of a shooting level: a premade field placed at the view's SpawnLevelPoint and
// shifted by the shooting-level temperature once its blocks are set up, or a field generated
// from the bottom row up until its price is reached; and the field's potential reward.
//
// A higher temperature means an easier game: a generated field gets more blocks of lower levels,
// a premade field lower levels. The potential reward counts the authored levels, the coins of a
// broken block follow its shifted one.
#include <utility>
#include <vector>

#include "core/bridge/providers.h"
#include "core/factory/prefab_factory.h"
#include "core/factory/shared_components.h"
#include "core/services/debug/debug_service.h"
#include "data/shared/shared_data.h"
#include "engine/ecs/system.h"
#include "shooting/field/field_components.h"
#include "shooting/level/level_requests.h"

namespace Client {

// Update 69: adds the field's potential reward, one frame after the start: the coins of every
// object with BlockProvider (plain blocks, safes and dynamite) at its authored level.
class CalculateShootingLevelRewardSystem final : public engine::ecs::ReactiveSystem {
public:
    void Run() override;

private:
    engine::ecs::Inject<Data::Core::SharedData> _data{this};
    engine::ecs::FilterRef<engine::ecs::Inc<CalculateShootingLevelRequest>> _requestFilter{this};
    engine::ecs::FilterRef<engine::ecs::Inc<::BlockProvider>> _blockFilter{this};
};

// Update 76: places the premade field that the temperatures choose at the view's SpawnLevelPoint
// and asks for its shift.
class SpawnBlocksSystem final : public engine::ecs::ReactiveSystem {
public:
    void Run() override;

private:
    engine::ecs::Inject<Data::Core::SharedData> _data{this};
    engine::ecs::Inject<Factories::PrefabFactory> _prefabFactory{this};
    engine::ecs::FilterRef<engine::ecs::Inc<SpawnBlocksRequest>> _requestFilter{this};
    engine::ecs::FilterRef<engine::ecs::Inc<::ShootingViewProvider>> _viewFilter{this};
};

// Update 77: shifts every set-up plain block of the field by the shooting-level temperature
// times a whole number from 1 to EventWorldIdx + 1, both drawn once per request. The request
// waits for the blocks (set up at 89 in the frame the field is placed); once the level's view is
// gone it is deleted without acting, so it never shifts a later field.
class UpdateBlocksLevelWithGameTemperatureSystem final : public engine::ecs::ReactiveSystem {
public:
    void Run() override;

private:
    void ShiftBlock(engine::ecs::Entity block, int shift);

    engine::ecs::Inject<Data::Core::SharedData> _data{this};
    engine::ecs::Inject<Infrastructure::Services::DebugService> _debugService{this};
    engine::ecs::FilterRef<engine::ecs::Inc<UpdateBlocksLevelWithGameTemperatureRequest>> _requestFilter{
        this};
    engine::ecs::FilterRef<engine::ecs::Inc<::BlockProvider, InitedMarker>,
                           engine::ecs::Exc<::ModifiedBlockTagProvider>>
        _blockFilter{this};
    engine::ecs::FilterRef<engine::ecs::Inc<::ShootingViewProvider>> _viewFilter{this};
};

// Update 78: generates a field under the view's GenerateLevelPoint from the average of the two
// temperatures. Cells are 0.75 apart, 7 columns centred on x = 0 and 10 rows from y = -8 up.
class GenerateBlocksSystem final : public engine::ecs::ReactiveSystem {
public:
    // A grid cell: column x, row y.
    using Cell = std::pair<int, int>;

    GenerateBlocksSystem();
    void Run() override;

    // Fills the cells row by row from the bottom, skipping the empty ones, with blocks of drawn
    // levels until their price reaches the maximum or every cell is used.
    void GenerateLevel(engine::Transform* levelParent, float gameTemp);
    // The cells left empty: six passes, each of a cell in every column, maybe the diagonal, and
    // one or more random cells. A cell may come more than once.
    std::vector<Cell> GenerateEmptyPositions();
    // A level from 1 to 3, or from 1 to 4 (often) or 2 to 4 below a temperature of -0.5.
    int GetBlockLevel(float gameTemp);
    // The most a field may cost: (gameTemp + 2) × 500 rounded to a whole number, halves to the
    // even neighbour (500 at -1, 1500 at 1).
    static int MaximumPrice(float gameTemp);
    // The world position of a cell's block.
    static engine::Vector3 CellPosition(int x, int y);

    // The levels placed by the last generation, by [x][y]; 0 for an empty cell.
    const std::vector<std::vector<int>>& LevelGrid() const { return _levelGrid; }

private:
    int _width;
    int _height;
    std::vector<std::vector<int>> _levelGrid;

    engine::ecs::Inject<Data::Core::SharedData> _data{this};
    engine::ecs::Inject<Factories::PrefabFactory> _prefabFactory{this};
    engine::ecs::FilterRef<engine::ecs::Inc<GenerateBlocksRequest>> _requestFilter{this};
    engine::ecs::FilterRef<engine::ecs::Inc<::ShootingViewProvider>> _viewFilter{this};
};

// Update 79: moves every block to the mirrored x that StaticData.NewPositionByCurrentPositions
// gives for its local x. Nothing raises its request.
class RandomMirrorLevelSystem final : public engine::ecs::ReactiveSystem {
public:
    void Run() override;

private:
    engine::ecs::Inject<Data::Core::SharedData> _data{this};
    engine::ecs::FilterRef<engine::ecs::Inc<MirrorShootingLevelRequest>> _requestFilter{this};
    engine::ecs::FilterRef<engine::ecs::Inc<::BlockProvider, GameObjectProvider>> _blockFilter{this};
};

}  // namespace Client
