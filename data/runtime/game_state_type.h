#pragma once
// The states of the running game, held by the runtime data. Nothing sets WorldComplete.

namespace Client::Data {

enum class GameStateType {
    None = 0,
    Init = 1,
    InBattle = 2,
    InShooting = 3,
    GameOver = 4,
    WorldComplete = 5,
    Pause = 6,
    MainMenu = 7
};

}  // namespace Client::Data
