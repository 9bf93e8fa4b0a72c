#pragma once
// The game's developer options: --show NAME shows an object under GameUI after the first frame,
// --tap PATH@FRAME taps an element's centre in a frame as a finger would (through the
// Application's scripted input, so the interface and the input state both see it). A missing or
// hidden element is an error: it is logged, the run ends after that frame and Failed() is true.
#include <string>
#include <string_view>
#include <vector>

#include "engine/app/command_line.h"

namespace engine {
class Application;
class GameObject;
class UiSystem;
}  // namespace engine

namespace Client {

class GameUI;

// Shows the first object of that name below the registry: through its show state when it is a
// screen, else by switching it on. Null when there is none.
engine::GameObject* ShowUnderGameUi(GameUI& ui, std::string_view name);

class DeveloperOptions {
public:
    // Hooks into the frame; the taps of frame 1 are placed at once.
    DeveloperOptions(engine::Application& app, GameUI& gameUi, engine::UiSystem& ui,
                     std::vector<std::string> show, std::vector<engine::TapOption> taps);
    ~DeveloperOptions();
    DeveloperOptions(const DeveloperOptions&) = delete;
    DeveloperOptions& operator=(const DeveloperOptions&) = delete;

    bool Failed() const { return _failed; }

private:
    // After frame `frame`: the shows (after frame 1), then the taps of the next frame.
    void AfterFrame(std::uint64_t frame);
    void PlaceTaps(int frame);
    void Fail(const std::string& message);

    engine::Application& _app;
    GameUI& _gameUi;
    engine::UiSystem& _ui;
    std::vector<std::string> _show;
    std::vector<engine::TapOption> _taps;
    int _hook = 0;
    bool _failed = false;
};

}  // namespace Client
