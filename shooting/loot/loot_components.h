#pragma once
// Markers of what a shooting level leaves in flight after its last shot: the end of the level
// waits until none of them is left.

namespace Client::ECS::CurrentGame::Mining {

// Every coin and item pickup in the field.
struct LootTag {};

}  // namespace Client::ECS::CurrentGame::Mining

namespace Client {

// The entity of a collection text, until the world-text service removes it.
struct WorldUiCurrencyTag {};

}  // namespace Client
