// A multiplying gate in a real level of the game booted headless from content/: the projectile
// passes its trigger and flies on, but no copy is ever made, since the registered trigger system
// never sees a contact on the gate's own entity; the gate goes with the level.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/factory/shared_components.h"
#include "core/timers/timer.h"
#include "engine/physics/contacts.h"
#include "shooting/gates/gate_components.h"
#include "tests/support/shooting_game.h"
#include "tests/support/shooting_player.h"

namespace {

using Client::Data::GameStateType;

// Counts the trigger contacts of the gate it sits on, past the gate's own end.
class GateProbe final : public engine::Component, public engine::ContactReceiver2D {
public:
    int* Enters = nullptr;
    void OnTriggerEnter2D(engine::Collider2D&) override { ++*Enters; }
};

TEST(MultiGateE2E, AGateInARealLevelNeverCopiesAProjectile) {
    test_support::ShootingGame game;
    test_support::ShootingPlayer player{game.App(), game.Scene(), game.World()};
    ASSERT_TRUE(game.Ok());
    game.Frames(1);
    ASSERT_TRUE(game.EnterWorld());
    game.RaiseLevel(1);
    ASSERT_TRUE(player.WaitForShootingCamera());

    // A gate "x3" across the gun's line, halfway up the field.
    const engine::Vector3 gun = player.GunPosition();
    game.Factory().Spawn("MultiGate", {gun.x, gun.y + 4.0f, 0.0f}, engine::Quaternion::Identity());
    const auto gates = game.All<::MultiGateProvider>();
    ASSERT_EQ(gates.size(), 1u);
    const engine::ecs::Entity gate = gates.front();
    game.World().Get<::MultiGateProvider>(gate).Multiplier = 3;
    int enters = 0;
    game.World().Get<::GameObjectProvider>(gate).Value->AddComponent<GateProbe>().Enters = &enters;

    player.Shoot({0.0f, -2.0f});  // straight up
    int mostInFlight = 0;
    bool copyAsked = false, reloading = false;
    const bool handedBack = player.WaitUntil(
        [&] {
            mostInFlight = std::max(mostInFlight, game.Count<::ProjectileProvider, Client::InitedMarker>());
            copyAsked = copyAsked || game.Count<Client::CreateMultiProjectileRequest>() > 0;
            reloading = reloading || game.World().Has<Client::Timer<Client::ReloadingTimer>>(gate);
            return game.Runtime().CurrentGameStateType == GameStateType::InBattle &&
                   game.Count<::ShootingViewProvider>() == 0;
        },
        600);
    ASSERT_TRUE(handedBack);
    EXPECT_GE(enters, 1) << "the projectile passed through the gate";
    EXPECT_EQ(mostInFlight, 1);
    EXPECT_FALSE(copyAsked);
    EXPECT_FALSE(reloading);
    EXPECT_EQ(game.Count<::MultiGateProvider>(), 0) << "despawned with the level";
}

}  // namespace
