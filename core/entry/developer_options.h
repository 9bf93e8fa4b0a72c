#pragma once
// The game's developer options: --show NAME[@FRAME] shows an object under GameUI after a frame
// (the first by default), --tap PATH@FRAME taps an element's centre in a frame as a finger would
// (through the Application's scripted input, so the interface and the input state both see it),
// --raise REQUEST@FRAME raises a request on a new entity after a frame as a system would. A
// missing or hidden element, or a request of no known name, is an error: it is logged, the run
// ends after that frame and Failed() is true.
#include <string>
#include <string_view>
#include <vector>

#include "engine/app/command_line.h"

namespace engine {
class Application;
namespace ecs {
class World;
}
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
                     engine::ecs::World& world, std::vector<engine::FrameOption> show,
                     std::vector<engine::TapOption> taps, std::vector<engine::FrameOption> raise);
    ~DeveloperOptions();
    DeveloperOptions(const DeveloperOptions&) = delete;
    DeveloperOptions& operator=(const DeveloperOptions&) = delete;

    bool Failed() const { return _failed; }

private:
    // After frame `frame`: its shows and raises, then the taps of the next frame.
    void AfterFrame(std::uint64_t frame);
    void Raise(const engine::FrameOption& request);
    void PlaceTaps(int frame);
    void Fail(const std::string& message);

    engine::Application& _app;
    GameUI& _gameUi;
    engine::UiSystem& _ui;
    engine::ecs::World& _world;
    std::vector<engine::FrameOption> _show;
    std::vector<engine::TapOption> _taps;
    std::vector<engine::FrameOption> _raise;
    int _hook = 0;
    bool _failed = false;
};

}  // namespace Client
