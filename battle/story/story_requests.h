#pragma once
// The requests of the story scenes: the world and the ride raise the first two, world completion
// the third, and the end scene the last.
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
// Play the end scene of a completed world. Raised without FromThisWorldMarker, as is the
// screen request it leads to: a teardown in between must not lose the completed world's screen.
struct CompleteRepeatGameStoryRequest {};
// Open the world-complete screen; held back by Timer<DelayTimer> while the end scene plays.
struct ShowWorldCompleteScreenRequest {};

}  // namespace Client
