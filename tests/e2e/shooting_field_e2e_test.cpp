// The block field in the real game booted from content/, in the first world entered as the main
// menu enters it: a generated field fills from the bottom row between the walls, each block
// showing its level, colour and icon; a premade field is placed at the view's SpawnLevelPoint and
// its plain blocks are shifted one frame later while its bonus objects and safes keep their
// levels; the potential reward arrives one frame after the start; and a window run draws each
// kind of field (PNGs kept in the temporary folder with GAME_KEEP_SCREENSHOTS=1).
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "battle/world/world_components.h"
#include "core/bridge/providers.h"
#include "core/factory/shared_components.h"
#include "data/static/static_data.h"
#include "data/stats/stat.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/layers.h"
#include "engine/services/camera_rig.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_driver.h"
#include "shooting/field/field_components.h"
#include "shooting/level/level_requests.h"
#include "tests/support/shooting_game.h"

namespace {

using Client::Data::GameStateType;
using engine::ecs::Entity;
using test_support::BootedGame;
using test_support::ShootingGame;
using StatsComponent = Assets::Scripts::ECS::_Features::Stats::Stats;

// A level in the first world with the chosen kind of field: 1 generates every field, -1 places a
// premade one. The frame that spawns and starts it has run.
void StartLevel(BootedGame& game, float premadeThreshold) {
    game.Shared().BalanceData->RandomSpawnOrGenerateShootingLevelValue = premadeThreshold;
    game.Player().Projectiles = 3;
    game.Raise<Client::SpawnShootingLevelRequest>();
    game.Raise<Client::StartShootingLevelRequest>();
    game.Frames(1);
    ASSERT_EQ(game.Count<ShootingViewProvider>(), 1);
}

// A shooting-level temperature of exactly 1 and a factor c of 1: every premade plain block one
// level down.
void ShiftPremadeBlocksDownByOne(BootedGame& game) {
    auto& weights = game.Shared().StaticData->GameTemperatureData;
    weights.Randomize = 0;
    weights.Projectiles = 0;
    weights.ShootingLevelRewardPercent = 1;
    weights.CureInWorld = engine::AnimationCurve::Constant(0);
    game.Player().ShootingLevelRewardPercent = 0.5f;
}

engine::GameObject& ObjectOf(BootedGame& game, Entity e) {
    return *game.World().Get<GameObjectProvider>(e).Value;
}

// A block shows its level: its health and label, and AllBlocksData's colour and icon.
void ExpectLooksOfLevel(BootedGame& game, Entity block, int level) {
    const auto& looks = game.Shared().StaticData->AllBlocksData;
    const auto& provider = game.World().Get<BlockProvider>(block);
    EXPECT_EQ(game.World().Get<Client::EntityLevel>(block).Value, level);
    EXPECT_EQ(game.World().Get<StatsComponent>(block).Value.At(Client::Data::StatType::MaxHp).Value, level);
    EXPECT_EQ(provider.Text->GetText(), std::to_string(level));
    EXPECT_EQ(provider.Background->Color, looks.Backgrounds[level - 1]);
    EXPECT_EQ(provider.Icon->Sprite.Id, looks.Icons[level - 1]);
}

double AuthoredReward(BootedGame& game) {
    double levels = 0;
    for (Entity e : game.All<BlockProvider>()) levels += game.World().Get<BlockProvider>(e).Level;
    return game.Shared().BalanceData->CurrencyByBlockLevel * levels;
}

TEST(ShootingFieldE2E, AGeneratedFieldFillsFromTheBottomRowBetweenTheWallsAndItsRewardFollowsAFrameLater) {
    ShootingGame game;
    ASSERT_TRUE(game.Ok() && game.EnterWorld());
    StartLevel(game, 1.0f);
    const auto blocks = game.All<BlockProvider>();
    ASSERT_FALSE(blocks.empty());
    const auto& view = game.World().Get<ShootingViewProvider>(game.All<ShootingViewProvider>().front());
    const engine::GameObject& viewObject = ObjectOf(game, game.All<ShootingViewProvider>().front());
    const float leftWall = viewObject.Find("Walls/LeftWall")->GetTransform().Position().x + 0.15f;
    const float rightWall = viewObject.Find("Walls/RightWall")->GetTransform().Position().x - 0.15f;

    std::pair<int, int> previous{-1, -1};
    for (Entity block : blocks) {
        const engine::GameObject& object = ObjectOf(game, block);
        const engine::Vector3 at = object.GetTransform().Position();
        const int column = static_cast<int>(std::lround((at.x + 2.25f) / 0.75f));
        const int row = static_cast<int>(std::lround((at.y + 8.0f) / 0.75f));
        SCOPED_TRACE(testing::Message() << "cell " << column << "," << row);
        EXPECT_NEAR(at.x, 0.75f * column - 2.25f, 1e-4f);
        EXPECT_NEAR(at.y, 0.75f * row - 8.0f, 1e-4f);
        EXPECT_TRUE(column >= 0 && column < 7 && row >= 0 && row < 10);
        EXPECT_LT(previous, std::make_pair(row, column)) << "placed row by row from the bottom";
        previous = {row, column};
        EXPECT_EQ(object.GetTransform().Parent(), view.GenerateLevelPoint.Get());
        const auto& provider = game.World().Get<BlockProvider>(block);
        EXPECT_GE(at.x - 0.35f, leftWall);
        EXPECT_LE(at.x + 0.35f, rightWall);
        EXPECT_EQ(object.Layer(), engine::Layers::NameToLayer("Blocks"));
        EXPECT_TRUE(provider.Collider->Enabled());
        EXPECT_FALSE(provider.Collider->IsTrigger);
        EXPECT_TRUE(provider.Level >= 1 && provider.Level <= 4);
        ExpectLooksOfLevel(game, block, provider.Level);
        EXPECT_TRUE(game.World().Has<Client::InitedMarker>(block));
    }
    EXPECT_EQ(game.Count<Client::PremadeFieldRootMarker>(), 0);

    EXPECT_EQ(game.Runtime().CurrentShootingLevelReward, 0.0);
    game.Frames(1);
    EXPECT_DOUBLE_EQ(game.Runtime().CurrentShootingLevelReward, AuthoredReward(game));
    EXPECT_GT(game.Runtime().CurrentShootingLevelReward, 0.0);
}

TEST(ShootingFieldE2E, APremadeFieldIsPlacedAtItsPointAndShiftedAFrameLaterWithItsBonusesAndSafesUnshifted) {
    ShootingGame game;
    ASSERT_TRUE(game.Ok() && game.EnterWorld());
    ShiftPremadeBlocksDownByOne(game);
    StartLevel(game, -1.0f);
    game.Player().EventWorldIdx = 0;  // c is drawn from 1 to 1

    const auto roots = game.All<Client::PremadeFieldRootMarker>();
    ASSERT_EQ(roots.size(), 1u);
    const engine::GameObject& root = ObjectOf(game, roots.front());
    const auto& fields = game.Shared().StaticData->AllShootingLevels;
    EXPECT_NE(std::find(fields.begin(), fields.end(), root.Name()), fields.end()) << root.Name();
    const engine::Transform* point = game.World()
                                         .Get<ShootingViewProvider>(game.All<ShootingViewProvider>().front())
                                         .SpawnLevelPoint.Get();
    EXPECT_EQ(root.GetTransform().Parent(), point);
    EXPECT_EQ(root.GetTransform().Position(), point->Position());

    // Frame 1: placed at 76, set up at 89 with the authored levels; the shift waits.
    std::vector<std::pair<Entity, int>> authored;
    int plain = 0, safes = 0, dynamite = 0;
    for (Entity e : game.All<BlockProvider>()) {
        EXPECT_EQ(ObjectOf(game, e).GetTransform().Parent(), &root.GetTransform());
        const int level = game.World().Get<BlockProvider>(e).Level;
        authored.emplace_back(e, level);
        EXPECT_EQ(game.World().Get<Client::EntityLevel>(e).Value, level);
        plain += !game.World().Has<ModifiedBlockTagProvider>(e);
        safes += game.World().Has<SafeProvider>(e);
        dynamite += game.World().Has<DynamiteProvider>(e);
    }
    ASSERT_GT(plain, 0);
    EXPECT_GT(safes + dynamite, 0) << root.Name() << " holds bonus blocks";
    const int bonuses = game.Count<HealProvider>() + game.Count<OneMoreTurnProvider>();
    EXPECT_EQ(game.Count<Client::UpdateBlocksLevelWithGameTemperatureRequest>(), 1);
    EXPECT_EQ(game.Runtime().CurrentShootingLevelReward, 0.0);

    // Frame 2: the reward at the authored levels (69), then the shift (77).
    game.Frames(1);
    EXPECT_DOUBLE_EQ(game.Runtime().CurrentShootingLevelReward, AuthoredReward(game));
    EXPECT_EQ(game.Count<Client::UpdateBlocksLevelWithGameTemperatureRequest>(), 0);
    for (const auto& [e, level] : authored) {
        SCOPED_TRACE(ObjectOf(game, e).Name());
        EXPECT_EQ(game.World().Get<BlockProvider>(e).Level, level) << "the authored level stays";
        if (game.World().Has<ModifiedBlockTagProvider>(e)) {
            EXPECT_EQ(game.World().Get<Client::EntityLevel>(e).Value, level);
            // A safe shows the health of its drawn rarity.
            const int health =
                game.World().Has<SafeProvider>(e)
                    ? static_cast<int>(
                          game.World().Get<StatsComponent>(e).Value.At(Client::Data::StatType::MaxHp).Value)
                    : level;
            EXPECT_EQ(game.World().Get<BlockProvider>(e).Text->GetText(), std::to_string(health));
        } else {
            ExpectLooksOfLevel(game, e, std::max(level - 1, 1));
        }
    }
    EXPECT_EQ(game.Count<HealProvider>() + game.Count<OneMoreTurnProvider>(), bonuses);
    for (Entity e : game.All<HealProvider>()) EXPECT_FALSE(game.World().Has<Client::EntityLevel>(e));
}

// ---- drawn in a window --------------------------------------------------------------------

// Pixels of each colour in a PNG.
std::map<std::array<int, 3>, int> ColourCounts(const std::string& png) {
    std::map<std::array<int, 3>, int> counts;
    SDL_Surface* loaded = IMG_Load(png.c_str());
    if (!loaded) {
        ADD_FAILURE() << IMG_GetError();
        return counts;
    }
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
            const Uint8* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
            ++counts[{p[0], p[1], p[2]}];
        }
    SDL_FreeSurface(s);
    return counts;
}

std::array<int, 3> Rgb(engine::Color c) {
    auto byte = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return {byte(c.r), byte(c.g), byte(c.b)};
}

TEST(ShootingFieldE2E, AWindowDrawsEachKindOfFieldWithItsColouredBlocksBetweenTheWalls) {
    for (const auto& [kind, threshold] : {std::pair{"generated", 1.0f}, std::pair{"premade", -1.0f}}) {
        SCOPED_TRACE(kind);
        ShootingGame game(true);
        ASSERT_TRUE(game.Ok());
        ASSERT_FALSE(game.App().IsHeadless());
        // The camera cuts to the field instead of blending over two seconds.
        auto* brain = game.Scene().FindObjectOfType<engine::CameraBrain>(true);
        ASSERT_NE(brain, nullptr);
        brain->DefaultBlend.Time = 0;
        // The player starts the first world from the menu, past its intro and the aiming hint.
        game.Player().TutrorialStates[Client::Data::TutorialStep::HowToShoot] = true;
        ASSERT_TRUE(game.StartFirstWorldFromTheMenu());
        StartLevel(game, threshold);
        game.Frames(40);  // the shooting camera, a premade field's shift, the battle's panels gone
        const std::string png =
            (std::filesystem::temp_directory_path() / (std::string("shooting_field_") + kind + ".png"))
                .string();
        std::string error;
        ASSERT_TRUE(game.App().GetRenderer().SaveScreenshot(png, &error)) << error;
        const auto counts = ColourCounts(png);
        if (std::getenv("GAME_KEEP_SCREENSHOTS"))
            std::printf("%s field drawn to %s\n", kind, png.c_str());
        else
            std::filesystem::remove(png);

        // Every level's colour shows as a block face (a face is some 45 pixels wide), and the walls.
        std::map<int, int> levels;
        for (Entity e : game.All<BlockProvider>())
            if (!game.World().Has<ModifiedBlockTagProvider>(e))
                ++levels[game.World().Get<Client::EntityLevel>(e).Value];
        ASSERT_FALSE(levels.empty());
        for (const auto& [level, blocks] : levels) {
            const auto face = Rgb(game.Shared().StaticData->AllBlocksData.Backgrounds[level - 1]);
            const auto it = counts.find(face);
            EXPECT_GT(it == counts.end() ? 0 : it->second, 500)
                << "level " << level << ", " << blocks << " blocks";
        }
        EXPECT_GT(counts.count({0x8D, 0x6E, 0x63}) ? counts.at({0x8D, 0x6E, 0x63}) : 0, 5000) << "the walls";
        EXPECT_GT(counts.count({0x5C, 0x67, 0x70}) ? counts.at({0x5C, 0x67, 0x70}) : 0, 200) << "the gun";
    }
}

}  // namespace
