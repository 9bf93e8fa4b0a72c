#pragma once
// The game-load step behind the loading screen: applies the designers' fixed start world, then
// shows the loading screen with a counting progress text until every asset load has completed,
// and hides it. Nothing in the game constructs it.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/routine/routine.h"

namespace Client::Data::Core {
class SharedData;
}

namespace Client::Infrastructure::Services {

// One asset load in progress.
class AssetLoadOperation {
public:
    virtual ~AssetLoadOperation() = default;
    // 0 to 1.
    virtual float PercentComplete() const = 0;
};

// The loading screen as the service drives it.
struct LoadingScreenView {
    std::function<void()> Show;  // activates the screen
    std::function<void(const std::string&)> SetProgressText;
    std::function<void()> Hide;
};

class LoadGameService {
public:
    static constexpr float ProgressTweenSeconds = 3.12f;

    LoadGameService(Client::Data::Core::SharedData* data, LoadingScreenView ui,
                    engine::IRoutineRunner* runner)
        : _data(data), _ui(std::move(ui)), _runner(runner) {}

    // Applies StaticData.AlwaysLoadWorldId (when not -1) to PlayerData.WorldIdx, then runs the
    // progress step over no loads and hides the loading screen when it ends. The service
    // must outlive that routine.
    void StartGameLoad();
    bool IsLoadDone() const { return _done; }

    // The mean completion of the loads; not a number for an empty list (which ends the step).
    static float Progress(const std::vector<std::shared_ptr<AssetLoadOperation>>& loads);

private:
    engine::Routine LoadRoutine(std::vector<std::shared_ptr<AssetLoadOperation>> loads);

    Client::Data::Core::SharedData* _data;
    LoadingScreenView _ui;
    engine::IRoutineRunner* _runner;
    bool _done = false;
};

}  // namespace Client::Infrastructure::Services
