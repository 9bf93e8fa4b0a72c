#pragma once
// Registers the pause screen and its upgrade, stat and description panels for content.
namespace Client {
void RegisterPauseScreenTypes();
}
