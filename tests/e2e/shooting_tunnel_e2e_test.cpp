// The game steps its physics without sweeping fast bodies (content/physics.json), which holds only
// while nothing a projectile meets is thin enough to cross in one fixed step: a projectile found
// overlapping a shape at a step end must still have its centre on the near side. Every field the
// game ships (each premade one and a generated one) is laid out in the real game from content/ and
// its solid shapes measured against the projectile's speed and size.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/bridge/linked_objects.h"
#include "data/static/balance_data.h"
#include "data/static/static_data.h"
#include "engine/core/time.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_world.h"
#include "tests/support/shooting_game.h"

namespace {

using test_support::ShootingGame;

TEST(ShootingTunnelE2E, NoFieldHasAShapeAProjectileCouldCrossInOneStep) {
    ShootingGame game;
    ASSERT_TRUE(game.Ok() && game.EnterWorld());
    auto* physics = engine::PhysicsWorld2D::Of(game.Scene());
    ASSERT_NE(physics, nullptr);
    EXPECT_FALSE(physics->Settings().ContinuousCollision) << "this test guards the game's choice";
    auto& tables = *game.Shared().StaticData;
    auto& balance = *game.Shared().BalanceData;

    // The projectile as the gun fires it.
    const auto projectile = game.Factory().Spawn(tables.PrefabData.ProjectilePrefab, {0, -50, 0},
                                                 engine::Quaternion::Identity());
    engine::GameObject* shot = Client::ObjectOf(game.World(), projectile);
    ASSERT_NE(shot, nullptr);
    const auto* ball = shot->GetComponent<engine::CircleCollider2D>();
    ASSERT_NE(ball, nullptr);
    const float radius = ball->Radius * shot->GetTransform().LossyScale().x;
    const int projectileLayer = shot->Layer();
    game.Factory().Despawn(projectile);
    const float perStep = balance.ProjectileSpeed * engine::Time::FixedDeltaTime();

    // A generated field first, then each premade one alone on the list with its price.
    const auto premade = tables.AllShootingLevels;
    std::vector<std::pair<float, int>> prices;
    for (const auto& p : tables.AllShootingLevelPrices) prices.emplace_back(p._sumPrice, p._difficultyLevel);
    ASSERT_EQ(prices.size(), premade.size());
    for (std::size_t i = 0; i <= premade.size(); ++i) {
        const bool generated = i == 0;
        SCOPED_TRACE(generated ? std::string("a generated field") : premade[i - 1]);
        if (!generated) {
            tables.AllShootingLevels = {premade[i - 1]};
            tables.AllShootingLevelPrices.clear();
            auto& price = tables.AllShootingLevelPrices.emplace_back();
            price._sumPrice = prices[i - 1].first;
            price._difficultyLevel = prices[i - 1].second;
        }
        balance.RandomSpawnOrGenerateShootingLevelValue = generated ? 1.0f : -1.0f;
        game.RaiseLevel(5);
        game.Frames(3);
        int measured = 0;
        for (auto* box : game.Scene().FindObjectsOfType<engine::BoxCollider2D>()) {
            const engine::GameObject& o = box->GetGameObject();
            if (box->IsTrigger || !physics->Settings().LayersCollide(o.Layer(), projectileLayer)) continue;
            const engine::Vector3 scale = o.GetTransform().LossyScale();
            const float thinnest = std::min(box->Size.x * std::abs(scale.x), box->Size.y * std::abs(scale.y));
            EXPECT_LT(perStep, radius + thinnest / 2.0f) << o.Path() << " is " << thinnest << " thick";
            ++measured;
        }
        EXPECT_GT(measured, 4) << "the walls and some blocks";
        game.LeaveWorld();
        ASSERT_TRUE(game.EnterWorld());
    }
}

}  // namespace
