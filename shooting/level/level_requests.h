#pragma once
// The requests and events of the shooting level's life cycle. Each request is raised on a new
// entity; the battle raises the first two together when a level is due.

namespace Client {

// Spawn the level view at the current world's shooting point.
struct SpawnShootingLevelRequest {};
// Start the level once its view is there: state, cover, field, loaded projectile, counters.
struct StartShootingLevelRequest {};
// No projectile in hand at the start: hand back to the battle without playing.
struct ReturnFromShootingLevelRequest {};
// Place a premade block field, or generate one; then add the field's potential reward.
struct SpawnBlocksRequest {};
struct GenerateBlocksRequest {};
struct CalculateShootingLevelRequest {};
// One-run event of the update group: one projectile left the field.
struct ProjectileOutEvent {};
// An extra shot was left: load the next round's first projectile.
struct StartNextShootingLevelRoundRequest {};
// The last round is over; held back by Timer<DelayTimer> on its entity, then waits for every
// pickup and collection text to go before it hands back to the battle.
struct ShootingLevelTransitionRequest {};
// Beside the transition request once its delay has run out: the scaled seconds it has waited for
// pickups, and whether it has stopped waiting for them.
struct ShootingLevelHandBackWait {
    float Seconds = 0.0f;
    bool PickupsCollectedInPlace = false;
};
// Remove the level's view, field and everything left in it.
struct DespawnShootingLevelRequest {};

// On the entity of a premade field's root, so the level's despawn takes the root and the bonus
// objects under it too.
struct PremadeFieldRootMarker {};

}  // namespace Client
