#pragma once
// The requests that start the story scenes; the world and the ride raise them.
#include "engine/scene/object.h"
#include "engine/scene/transform.h"

namespace Client {

// Play the intro story before the player's first world starts; it raises StartWorldRequest
// when it ends.
struct InitGameStoryRequest {};
// Spawn the story boss of the boss battle at the point (the battle section's handler).
struct InitRepeatGameStoryRequest {
    engine::Ref<engine::Transform> Point;
};

}  // namespace Client
