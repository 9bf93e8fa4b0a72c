#pragma once
// Components of the characters' canvases.

namespace Client::ECS::CurrentGame::Mining {

// The character's canvas was filled once, after its set-up.
struct InitedCharacterCanvasMarker {};

}  // namespace Client::ECS::CurrentGame::Mining

namespace Client {
using ECS::CurrentGame::Mining::InitedCharacterCanvasMarker;
}  // namespace Client
