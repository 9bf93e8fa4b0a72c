#pragma once
// Marks every entity that the object factory spawns; tearing the world down despawns them all.

namespace Client::ECS::CurrentGame::Level {

struct FromThisWorldMarker {};

}  // namespace Client::ECS::CurrentGame::Level
