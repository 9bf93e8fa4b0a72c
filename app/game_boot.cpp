#include "app/game_boot.h"

bool GameBoot(engine::Application& app, std::string* error) {
    // The game's entry object is created here once it exists; until then the Application runs
    // empty frames.
    (void)app;
    (void)error;
    return true;
}
