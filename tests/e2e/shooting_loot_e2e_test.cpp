// A whole shooting level in the real game booted from content/, on a premade field that holds
// every kind of object (each kept by its chance): the scripted player fires; block numbers fall,
// a broken block's coins drop 0.05 s later while the earnings rise at once; a broken dynamite hits
// the plain blocks around it in the next run; a safe opens and drops its table; the bonuses give
// their effect and a pickup, and the extra round is played; coins and pickups fall past the exit
// and are collected, one "+" money text a second at the money panel; the hand-back waits until
// the last pickup and text are gone; and the earnings and the level money match the coins dropped
// and collected.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "battle/damage/damage_components.h"
#include "core/factory/shared_components.h"
#include "core/timers/timer.h"
#include "data/static/balance_data.h"
#include "data/static/static_data.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/world_text.h"
#include "engine/services/camera_rig.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_driver.h"
#include "shooting/blocks/block_systems.h"
#include "shooting/level/level_requests.h"
#include "shooting/loot/loot_components.h"
#include "shooting/projectiles/projectile_components.h"
#include "tests/support/shooting_game.h"
#include "tests/support/shooting_player.h"
#include "ui/registry/game_ui.h"

namespace {

using Client::Data::GameStateType;
using Client::ECS::CurrentGame::Mining::CoinTag;
using Client::ECS::CurrentGame::Mining::LootTag;
using Client::ECS::CurrentGame::Mining::RewardItemDataComponent;
using engine::ecs::Entity;
using test_support::ShootingGame;
using StatsComponent = Assets::Scripts::ECS::_Features::Stats::Stats;

// The one premade field every level places: it holds dynamite, a safe and both bonuses.
constexpr const char* Field = "ShootingField_04";

float HealthOf(ShootingGame& game, Entity e) {
    return game.World().Get<StatsComponent>(e).Value.At(Client::Data::StatType::MaxHp).Value;
}
engine::Vector3 PositionOf(ShootingGame& game, Entity e) {
    return game.World().Get<GameObjectProvider>(e).Value->GetTransform().Position();
}

// What the test sees frame by frame: coins as they drop and as they are collected, and the
// collection texts as they appear.
struct Watch {
    std::set<std::uint64_t> dropped, collected, texts;
    int moneyTexts = 0;
    double lastMoneyText = -10.0;
    double earningsPerFrameError = 0.0;
    double minMoneyTextGap = 10.0;
    double maxMoneyTextOffset = 0.0;
    // Broken blocks by the time their health reached 0, and the shortest wait to their coins.
    std::map<std::uint64_t, std::pair<Entity, double>> broken;
    double minBreakToCoins = 10.0;

    static std::uint64_t Key(Entity e) { return (std::uint64_t(e.Index) << 32) | e.Generation; }

    void Frame(ShootingGame& game, double earningsBefore, double now) {
        const double worth = game.Shared().BalanceData->CurrencyByBlockLevel;
        int newCoins = 0;
        for (Entity coin : game.All<LootTag, CoinTag>()) {
            if (dropped.insert(Key(coin)).second) ++newCoins;
            if (game.World().Has<Client::OutMarker>(coin)) collected.insert(Key(coin));
        }
        for (auto it = broken.begin(); it != broken.end();) {
            if (game.World().IsAlive(it->second.first)) {
                ++it;
                continue;
            }
            minBreakToCoins = std::min(minBreakToCoins, now - it->second.second);
            it = broken.erase(it);
        }
        for (Entity block : game.All<BlockProvider>())
            if (!game.World().Has<ModifiedBlockTagProvider>(block) && HealthOf(game, block) <= 0.0f)
                broken.emplace(Key(block), std::pair{block, now});
        earningsPerFrameError +=
            std::abs(game.Player().EarnedInCurrentWorldCurrency - earningsBefore - worth * newCoins);
        auto& screen = game.Scene().FindObjectOfType<Client::GameUI>(true)->GetGameScreen();
        for (Entity text : game.All<Client::WorldUiCurrencyTag>()) {
            if (!texts.insert(Key(text)).second) continue;
            const std::string& label = game.World().Get<WorldUiTextProvider>(text).Text->Text;
            if (label.find("<sprite=0>") == std::string::npos) continue;
            ++moneyTexts;
            minMoneyTextGap = std::min(minMoneyTextGap, now - lastMoneyText);
            lastMoneyText = now;
            const engine::Vector3 panel = screen.GetAddLevelCoinsWorldPosition() + engine::Vector3(0, 1, 0);
            maxMoneyTextOffset =
                std::max(maxMoneyTextOffset, double((PositionOf(game, text) - panel).Magnitude()));
        }
    }
};

TEST(ShootingLootE2E, ALevelOnAFieldOfEveryObjectKindDropsCollectsAndHandsBackOnceEverythingIsCounted) {
    ShootingGame game;
    ASSERT_TRUE(game.Ok() && game.EnterWorld());
    auto& tables = *game.Shared().StaticData;
    const int fieldIndex = std::stoi(std::string(Field).substr(14)) - 1;
    const auto& listed = tables.AllShootingLevelPrices[static_cast<std::size_t>(fieldIndex)];
    const float sumPrice = listed._sumPrice;
    const int difficulty = listed._difficultyLevel;
    tables.AllShootingLevels = {Field};
    tables.AllShootingLevelPrices.clear();
    auto& price = tables.AllShootingLevelPrices.emplace_back();
    price._sumPrice = sumPrice;
    price._difficultyLevel = difficulty;
    game.Shared().BalanceData->RandomSpawnOrGenerateShootingLevelValue = -1.0f;  // premade
    game.Player().TutrorialStates[Client::Data::TutorialStep::HowToShoot] = true;
    // Every line of every safe drops, so the open safe's table shows.
    for (auto& [rarity, rewards] : tables.SafeRewards)
        for (auto& line : rewards.Rewards) line.DropChance = 1.0f;
    auto* brain = game.Scene().FindObjectOfType<engine::CameraBrain>(true);
    ASSERT_NE(brain, nullptr);
    brain->DefaultBlend.Time = 0;

    // Each draw of the start frame reads 0.3: every bonus object and safe stays by its chance.
    for (int i = 0; i < 64; ++i) engine::Random::PushScript(0.3);
    game.RaiseLevel(5);
    game.Frames(1);
    engine::Random::ClearScript();
    ASSERT_EQ(game.Count<ShootingViewProvider>(), 1);
    const auto dynamite = game.All<DynamiteProvider>();
    const auto safes = game.All<SafeProvider>();
    ASSERT_FALSE(dynamite.empty());
    ASSERT_EQ(safes.size(), 1u);
    ASSERT_EQ(game.Count<HealProvider>(), 1);
    ASSERT_EQ(game.Count<OneMoreTurnProvider>(), 1);
    const double earnings0 = game.Player().EarnedInCurrentWorldCurrency;
    const double worth = game.Shared().BalanceData->CurrencyByBlockLevel;

    test_support::ShootingPlayer shooter(game.App(), game.Scene(), game.World());
    ASSERT_TRUE(shooter.WaitForShootingCamera());
    Watch watch;
    double now = engine::Time::TotalTime();
    double before = game.Player().EarnedInCurrentWorldCurrency;
    // Every frame is watched, the shots' own frames too.
    const auto observe = [&] {
        now = engine::Time::TotalTime();
        watch.Frame(game, before, now);
        before = game.Player().EarnedInCurrentWorldCurrency;
    };
    shooter.EachFrame = observe;
    auto frame = [&] {
        game.Frames(1);
        observe();
    };

    // The bonuses are crossed, as a projectile crosses them: a heal and an extra round, each with
    // its pickup.
    const int heals = game.Player().HealAmount;
    game.World().Add<Client::HitRequest>(game.All<HealProvider>().front());
    game.World().Add<Client::HitRequest>(game.All<OneMoreTurnProvider>().front());
    frame();
    EXPECT_EQ(game.Player().HealAmount, heals + 1);
    EXPECT_EQ(game.Runtime().ExtraShoots, 1);
    EXPECT_EQ(game.Count<HealProvider>() + game.Count<OneMoreTurnProvider>(), 0);
    frame();
    EXPECT_EQ(game.Count<RewardItemDataComponent>(), 2) << "both pickups fall";

    // A dynamite breaks; in the next run the plain blocks of its radius take their blast.
    const Entity tnt = dynamite.front();
    const engine::Vector3 at = PositionOf(game, tnt);
    const int level = game.World().Get<Client::EntityLevel>(tnt).Value;
    const float radius = game.Shared().BalanceData->ExplosionRadius * static_cast<float>(level);
    game.World().Add<Client::HitRequest>(tnt, {{}, 100.0f});
    std::vector<std::pair<Entity, float>> inRadius;
    for (Entity block : game.All<BlockProvider>()) {
        if (game.World().Has<ModifiedBlockTagProvider>(block)) continue;
        const engine::Vector3 p = PositionOf(game, block);
        const float d = engine::Vector2(p.x - at.x, p.y - at.y).Magnitude();
        if (d <= radius)
            inRadius.emplace_back(block, HealthOf(game, block) - Client::DynamiteDamage(d, 0.6f, level));
    }
    ASSERT_FALSE(inRadius.empty());
    while (game.World().IsAlive(tnt)) frame();
    for (const auto& [block, health] : inRadius) EXPECT_TRUE(game.World().Has<Client::HitRequest>(block));
    frame();
    for (const auto& [block, health] : inRadius) {
        if (game.World().IsAlive(block)) {
            EXPECT_FLOAT_EQ(HealthOf(game, block), std::max(health, 0.0f));
        }
    }

    // The safe breaks, opens in place and drops its table.
    const Entity safe = safes.front();
    game.World().Add<Client::HitRequest>(safe, {{}, 1000.0f});
    for (int i = 0; i < 6; ++i) frame();
    ASSERT_TRUE(game.World().IsAlive(safe));
    const auto& provider = game.World().Get<SafeProvider>(safe);
    EXPECT_EQ(provider.SafeSprite->Sprite.Id, tables.OpenSafeSkins.At(provider.SafeType));
    EXPECT_FALSE(game.World().Get<BlockProvider>(safe).Text->GetGameObject().ActiveInHierarchy());
    EXPECT_GT(game.Count<RewardItemDataComponent>() + game.Count<Client::DropItemRequest>(), 2);

    // The player fires every round; block numbers fall as they are hit.
    int shots = 0;
    bool numbersFell = false;
    for (int i = 0; i < 6000 && game.Runtime().CurrentGameStateType == GameStateType::InShooting; ++i) {
        if (game.Runtime().ProjectilesOnLevel == 0 && game.Player().Projectiles >= 0 &&
            shooter.ShootingCameraLive() && game.Count<ProjectileProvider>() > 0) {
            shooter.Shoot({0.3f * (shots % 2 ? 1 : -1), -2.0f});
            ++shots;
        }
        frame();
        for (Entity block : game.All<BlockProvider>()) {
            if (game.World().Has<SafeProvider>(block)) continue;
            const float health = HealthOf(game, block);
            const auto& b = game.World().Get<BlockProvider>(block);
            if (health < static_cast<float>(game.World().Get<Client::EntityLevel>(block).Value)) {
                numbersFell = true;
                EXPECT_EQ(b.Text->GetText(), std::to_string(static_cast<int>(std::floor(health))));
            }
        }
    }
    EXPECT_EQ(game.Runtime().CurrentGameStateType, GameStateType::InBattle) << "the level ended";
    EXPECT_GE(shots, 2) << "the extra round was played";
    EXPECT_TRUE(numbersFell);

    // The hand-back waits for the last pickup and text.
    EXPECT_GT(game.Count<LootTag>() + game.Count<Client::WorldUiCurrencyTag>(), 0) << "something to wait for";
    bool handedBack = false;
    for (int i = 0; i < 1200 && !handedBack; ++i) {
        frame();
        handedBack = game.Count<ShootingViewProvider>() == 0;
        if (handedBack) {
            EXPECT_EQ(game.Count<LootTag>() + game.Count<Client::WorldUiCurrencyTag>(), 0)
                << "handed back over a pickup or text";
            EXPECT_EQ(game.Runtime().TempDroppedCoins, 0.0) << "or a text still to come";
        }
    }
    ASSERT_TRUE(handedBack);
    EXPECT_EQ(game.Count<LootTag>(), 0);

    EXPECT_GT(watch.dropped.size(), 0u);
    EXPECT_GE(watch.minBreakToCoins, 0.05 - 1e-4) << "coins drop 0.05 s after the break";
    EXPECT_LT(watch.minBreakToCoins, 0.1);
    EXPECT_EQ(watch.collected.size(), watch.dropped.size()) << "every coin fell past the exit";
    EXPECT_DOUBLE_EQ(game.Player().EarnedInCurrentWorldCurrency - earnings0, worth * watch.dropped.size());
    EXPECT_DOUBLE_EQ(game.Runtime().ShootingLevelMoney, worth * watch.collected.size());
    EXPECT_NEAR(watch.earningsPerFrameError, 0.0, 1e-9) << "earnings rise in the frame the coins drop";
    EXPECT_GT(watch.moneyTexts, 0);
    EXPECT_GE(watch.minMoneyTextGap, 0.99) << "one money text a second at most";
    EXPECT_LT(watch.maxMoneyTextOffset, 0.35) << "at the money panel";
}

TEST(ShootingLootE2E, AWindowDrawsALevelInPlayWithProjectilesAndPickupsInFlight) {
    ShootingGame game(true);
    ASSERT_TRUE(game.Ok());
    auto* brain = game.Scene().FindObjectOfType<engine::CameraBrain>(true);
    ASSERT_NE(brain, nullptr);
    brain->DefaultBlend.Time = 0;
    game.Player().TutrorialStates[Client::Data::TutorialStep::HowToShoot] = true;
    ASSERT_TRUE(game.StartFirstWorldFromTheMenu());
    game.Shared().BalanceData->RandomSpawnOrGenerateShootingLevelValue = -1.0f;
    for (int i = 0; i < 64; ++i) engine::Random::PushScript(0.3);
    game.RaiseLevel(8);
    game.Frames(1);
    engine::Random::ClearScript();
    test_support::ShootingPlayer shooter(game.App(), game.Scene(), game.World());
    ASSERT_TRUE(shooter.WaitForShootingCamera());
    game.Frames(30);  // the battle's panels slide away
    // A few blocks break at once, and the drum flies.
    int broken = 0;
    for (Entity block : game.All<BlockProvider>())
        if (!game.World().Has<SafeProvider>(block) && broken++ < 4)
            game.World().Add<Client::HitRequest>(block, {{}, 50.0f});
    shooter.Shoot({0.8f, -2.5f});
    game.Frames(40);
    const int flying = game.Count<ProjectileProvider, Client::InitedMarker>();
    const int pickups = game.Count<LootTag>();
    EXPECT_GT(flying, 0);
    EXPECT_GT(pickups, 0);
    const std::string png = (std::filesystem::temp_directory_path() / "shooting_level_in_play.png").string();
    std::string error;
    ASSERT_TRUE(game.App().GetRenderer().SaveScreenshot(png, &error)) << error;
    EXPECT_GT(std::filesystem::file_size(png), 1000u);
    if (std::getenv("GAME_KEEP_SCREENSHOTS"))
        std::printf("a level in play, %d projectiles and %d pickups in flight: %s\n", flying, pickups,
                    png.c_str());
    else
        std::filesystem::remove(png);
}

}  // namespace
