#pragma once
// Requests and the marker of the shooting level's developer systems. Nothing in the game adds
// them; a developer build or a test does.

namespace Client {

// While it exists, every frame asks whether a block has come down past the gun.
struct CheckDefeatByShootingLineRequest {};
// Move the shooting line (it moves nothing).
struct MoveShootingLineRequest {};
// On a shooting view: the replay on request may take this view.
struct EmptyMarker {};

}  // namespace Client
