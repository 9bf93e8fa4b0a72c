#include "core/services/loading/load_game_service.h"

#include <limits>

#include "data/player/player_data.h"
#include "data/shared/shared_data.h"
#include "data/static/static_data.h"
#include "engine/core/log.h"
#include "engine/tween/tweens.h"

namespace Client::Infrastructure::Services {

float LoadGameService::Progress(const std::vector<std::shared_ptr<AssetLoadOperation>>& loads) {
    if (loads.empty()) return std::numeric_limits<float>::quiet_NaN();
    float sum = 0.0f;
    for (const auto& load : loads) sum += load ? load->PercentComplete() : 1.0f;
    return sum / static_cast<float>(loads.size());
}

void LoadGameService::StartGameLoad() {
    if (_data && _data->StaticData && _data->PlayerData && _data->StaticData->AlwaysLoadWorldId != -1)
        _data->PlayerData->WorldIdx = _data->StaticData->AlwaysLoadWorldId;
    if (!_runner) {
        engine::Log::Error("LoadGameService: no routine runner to load with");
        return;
    }
    _runner->StartRoutine(LoadRoutine({}));
}

engine::Routine LoadGameService::LoadRoutine(std::vector<std::shared_ptr<AssetLoadOperation>> loads) {
    if (_ui.Show) _ui.Show();
    if (_ui.SetProgressText) _ui.SetProgressText("0");
    // The counter runs its full time whatever the loads do; it writes into the screen even
    // after it has been hidden.
    auto setText = _ui.SetProgressText;
    engine::tween::ValueInt(0, 100, ProgressTweenSeconds, [setText](int value) {
        if (setText) setText(std::to_string(value));
    });
    for (;;) {
        co_yield engine::Wait::Frame();
        // "No longer below 1": a NaN progress (no loads) ends the step as well.
        if (!(Progress(loads) < 1.0f)) break;
    }
    if (_ui.Hide) _ui.Hide();
    _done = true;
}

}  // namespace Client::Infrastructure::Services
