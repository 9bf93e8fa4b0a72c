#pragma once
// The requests that start a shooting level; the battle raises both together.

namespace Client {

struct SpawnShootingLevelRequest {};
struct StartShootingLevelRequest {};

}  // namespace Client
