/*
 * Builds the block field of a shooting level and changes it afterwards, with each step started by
 * a request component that its system deletes once it acts. On the premade path, the spawning
 * system places a whole prefab and raises a second request, which stays pending until the blocks
 * carry their set-up marker and can be shifted. On the generated path, one temperature decides
 * both the price limit and the block levels, and the grid is filled cell by cell until that limit
 * is met. The reward and mirror steps work on whatever blocks exist when their request is handled.
 */
#include "shooting/field/field_systems.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "data/player/player_data.h"
#include "data/runtime/runtime_data.h"
#include "data/static/balance_data.h"
#include "data/static/static_data.h"
#include "data/stats/stat.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/render/sprite_renderer.h"
#include "shooting/blocks/block_systems.h"

namespace Client {

using engine::ecs::Entity;
using StatsComponent = Assets::Scripts::ECS::_Features::Stats::Stats;

namespace {

constexpr int FieldWidth = 7;
constexpr int FieldHeight = 10;
constexpr float CellSize = 0.75f;
// The passes of GenerateEmptyPositions, and the most random cells one pass adds.
constexpr int EmptyCellPasses = 6;
constexpr int MostRandomEmptyCells = 7;
// Levels of a shifted block: AllBlocksData's looks exist for 1 to 9.
constexpr int LowestLevel = 1;
constexpr int HighestLevel = 9;

}  // namespace

// ---- potential reward (69) ----------------------------------------------------------------

void CalculateShootingLevelRewardSystem::Run() {
    auto& world = GetWorld();
    for (Entity e : *_requestFilter) {
        world.Del<CalculateShootingLevelRequest>(e);
        // The sum is added to the running reward and nothing is reset here, so a second request
        // for the same field would count its blocks twice. With 2 coins per level, blocks of
        // levels 3 and 5 add 16.
        const float coinsPerLevel = _data->BalanceData->CurrencyByBlockLevel;
        for (Entity block : *_blockFilter)
            _data->RuntimeData->CurrentShootingLevelReward +=
                coinsPerLevel * static_cast<float>(world.Get<::BlockProvider>(block).Level);
    }
}

// ---- premade field (76) -------------------------------------------------------------------

void SpawnBlocksSystem::Run() {
    auto& world = GetWorld();
    for (Entity e : *_requestFilter) {
        world.Del<SpawnBlocksRequest>(e);
        for (Entity v : *_viewFilter) {
            const engine::Ref<engine::Transform> point = world.Get<::ShootingViewProvider>(v).SpawnLevelPoint;
            const std::string field = _data->RuntimeData->GetShootingLevel();
            engine::Transform* parent = point.Get();
            // The premade field is one prefab whose id is the chosen level name. Without a parent
            // point it is placed at the origin and unparented.
            const Entity root = _prefabFactory->Spawn(field, parent ? parent->Position() : engine::Vector3{},
                                                      engine::Quaternion::Identity(), parent);
            // The level's despawn takes the root, and with it the bonus objects it holds.
            world.Add<PremadeFieldRootMarker>(root);
            engine::ecs::NewEntityWith<UpdateBlocksLevelWithGameTemperatureRequest>(world);
        }
    }
}

// ---- premade shift (77) -------------------------------------------------------------------

void UpdateBlocksLevelWithGameTemperatureSystem::Run() {
    auto& world = GetWorld();
    for (Entity e : *_requestFilter) {
        // A field without plain blocks, or a level torn down before its set-up: the request
        // must not wait for the next level's field.
        if (_viewFilter->Empty()) {
            world.Del<UpdateBlocksLevelWithGameTemperatureRequest>(e);
            continue;
        }
        // The view exists but no block is set up yet, so the request is kept for a later frame.
        // Deleting it here would leave the field at its authored levels.
        if (_blockFilter->Empty()) continue;
        world.Del<UpdateBlocksLevelWithGameTemperatureRequest>(e);
        const float temperature = _data->RuntimeData->GetShootingLevelTemperature();
        // The upper bound is exclusive: an EventWorldIdx of 2 gives a factor of 1, 2 or 3. One
        // factor serves the whole field, so blocks keep their differences in level until the clamp
        // flattens them.
        const int factor = engine::Random::Range(1, _data->PlayerData->EventWorldIdx + 2);
        // Truncation goes toward zero, so a small temperature may shift nothing: 0.6 times 3 is
        // 1.8 and shifts by 1, -0.6 times 3 shifts by -1, and 0.6 times 1 shifts by 0.
        const int shift = static_cast<int>(std::trunc(temperature * static_cast<float>(factor)));
        for (Entity block : *_blockFilter) ShiftBlock(block, shift);
    }
}

// Subtracts the shift, so a positive one makes blocks weaker: level 5 with shift 2 becomes 3, and
// level 2 with shift 4 becomes -2 and is clamped to 1. The level, maximum health, shown number and
// looks are all written here and must stay in step. BlockProvider.Level keeps its authored value.
void UpdateBlocksLevelWithGameTemperatureSystem::ShiftBlock(Entity block, int shift) {
    auto& world = GetWorld();
    int level = world.Get<EntityLevel>(block).Value - shift;
    _debugService->LogCurrentDebug(engine::Str("currentLevel: ", level));
    // The clamp must come before the looks are chosen: a level of 0 or less would turn into a huge
    // unsigned index.
    level = std::clamp(level, LowestLevel, HighestLevel);
    world.Get<EntityLevel>(block).Value = level;
    if (auto* health = world.Get<StatsComponent>(block).Value.Find(Data::StatType::MaxHp))
        health->Value = static_cast<float>(level);

    const ::BlockProvider& provider = world.Get<::BlockProvider>(block);
    ShowBlockHealth(provider, static_cast<float>(level));
    const auto& looks = _data->StaticData->AllBlocksData;
    // Level 1 uses entry 0. The two look lists are checked separately because they may differ in
    // length; a level beyond a list keeps the look it had.
    const auto index = static_cast<std::size_t>(level - 1);
    if (engine::SpriteRenderer* background = provider.Background.Get();
        background && index < looks.Backgrounds.size())
        background->Color = looks.Backgrounds[index];
    if (engine::SpriteRenderer* icon = provider.Icon.Get(); icon && index < looks.Icons.size())
        icon->Sprite = engine::AssetId{looks.Icons[index]};
}

// ---- generated field (78) -----------------------------------------------------------------

GenerateBlocksSystem::GenerateBlocksSystem() : _width(FieldWidth), _height(FieldHeight) {}

void GenerateBlocksSystem::Run() {
    auto& world = GetWorld();
    for (Entity e : *_requestFilter) {
        world.Del<GenerateBlocksRequest>(e);
        for (Entity v : *_viewFilter) {
            const engine::Ref<engine::Transform> point =
                world.Get<::ShootingViewProvider>(v).GenerateLevelPoint;
            // The shooting-level temperature draws first.
            const float shooting = _data->RuntimeData->GetShootingLevelTemperature();
            const float gameTemp = (shooting + _data->RuntimeData->GetGameTemperature()) * 0.5f;
            GenerateLevel(point.Get(), gameTemp);
        }
    }
}

void GenerateBlocksSystem::GenerateLevel(engine::Transform* levelParent, float gameTemp) {
    // The grid is cleared before the template check, so a failed generation leaves only zeros and
    // not the levels of the previous field.
    _levelGrid.assign(static_cast<std::size_t>(_width),
                      std::vector<int>(static_cast<std::size_t>(_height), 0));
    const auto& prefabs = _data->StaticData->AllBlocksData.Prefabs;
    // GetBlockLevel draws levels up to 4.
    if (prefabs.size() < 4) {
        engine::Log::Error(engine::Str("GenerateBlocksSystem: AllBlocksData.Prefabs holds ", prefabs.size(),
                                       " block templates, levels 1 to 4 need 4; no field is generated"));
        return;
    }
    const int maximumPrice = MaximumPrice(gameTemp);
    const std::vector<Cell> empty = GenerateEmptyPositions();
    int sum = 0;
    for (int y = 0; y < _height; ++y) {
        for (int x = 0; x < _width; ++x) {
            // The list of empty cells may hold duplicates, which do no harm because only
            // membership is tested.
            if (std::find(empty.begin(), empty.end(), Cell{x, y}) != empty.end()) continue;
            const int level = GetBlockLevel(gameTemp);
            _levelGrid[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)] = level;
            _prefabFactory->Spawn(prefabs[static_cast<std::size_t>(level - 1)], CellPosition(x, y),
                                  engine::Quaternion::Identity(), levelParent);
            // The block that reaches the price is placed.
            sum += 10 * level;
            // Testing after the placement lets the sum pass the limit by up to 30: with a limit of
            // 500 and a sum of 490, a level 4 block brings it to 530. The return leaves the higher
            // cells at 0 in the grid.
            if (sum >= maximumPrice) return;
        }
    }
}

std::vector<GenerateBlocksSystem::Cell> GenerateBlocksSystem::GenerateEmptyPositions() {
    std::vector<Cell> cells;
    for (int pass = 0; pass < EmptyCellPasses; ++pass) {
        // One random row per column in each pass leaves every column with at least one gap and at
        // most six from this step.
        for (int x = 0; x < _width; ++x) cells.push_back({x, engine::Random::Range(0, _height)});
        if (engine::Random::Range(0.0f, 1.0f) > 0.5f)
            for (int j = 0; j < std::min(_width, _height); ++j) cells.push_back({j, j});
        // The bound is drawn again at each check, so long runs are rare: after one cell six of the
        // seven possible bounds go on, after six cells only one does. No bound exceeds 7, which
        // ends the loop there at the latest.
        int added = 0;
        do {
            const int x = engine::Random::Range(0, _width);
            const int y = engine::Random::Range(0, _height);
            cells.push_back({x, y});
            ++added;
        } while (added < engine::Random::Range(1, MostRandomEmptyCells + 1));
    }
    return cells;
}

int GenerateBlocksSystem::GetBlockLevel(float gameTemp) {
    // This number is drawn even when the temperature makes no use of it, so every call takes two
    // draws. Moving it into the branch would change the random sequence that follows.
    const float v = engine::Random::Range(0.0f, 1.0f);
    // Below -0.5 level 1 comes up in about 17.5% of draws (0.7 × 1/4) and levels 2 to 4 in about
    // 27.5% each. Exactly -0.5 takes the easier range below.
    if (gameTemp < -0.5f) return v < 0.7f ? engine::Random::Range(1, 5) : engine::Random::Range(2, 5);
    return engine::Random::Range(1, 4);
}

// At a temperature of 0.5 the limit is 1250. At -2 or lower it is zero or negative, and
// GenerateLevel still places its first block before it stops.
int GenerateBlocksSystem::MaximumPrice(float gameTemp) {
    // Rounded in the default rounding mode: to the nearest, halves to even.
    return static_cast<int>(std::nearbyint((gameTemp + 2.0f) * 500.0f));
}

// Column 3 lies at x = 0. Row 0 is at y = -8 and row 9 at 6.75 - 8 = -1.25.
engine::Vector3 GenerateBlocksSystem::CellPosition(int x, int y) {
    return {CellSize * static_cast<float>(x) - 2.25f, CellSize * static_cast<float>(y) - 8.0f, 0.0f};
}

// ---- mirror (79) --------------------------------------------------------------------------

void RandomMirrorLevelSystem::Run() {
    auto& world = GetWorld();
    for (Entity e : *_requestFilter) {
        if (_blockFilter->Empty()) continue;
        world.Del<MirrorShootingLevelRequest>(e);
        for (Entity block : *_blockFilter) {
            engine::GameObject* object = world.Get<GameObjectProvider>(block).Value.Get();
            if (!object) continue;
            engine::Transform& transform = object->GetTransform();
            const engine::Vector3 local = transform.LocalPosition();
            // The first pair within 0.1 of the block's x wins, and the break keeps a later pair
            // from overwriting the move. A block that matches no pair stays where it is.
            for (const auto& [current, mirrored] : _data->StaticData->NewPositionByCurrentPositions) {
                if (std::fabs(local.x - current) >= 0.1f) continue;
                transform.SetLocalPosition({mirrored, local.y, 0.0f});
                break;
            }
        }
    }
}

}  // namespace Client
