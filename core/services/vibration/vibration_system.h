#pragma once
// Gives one device vibration at start, when the player has vibration switched on.
#include "core/services/vibration/vibration_service.h"
#include "data/player/player_data.h"
#include "data/shared/shared_data.h"
#include "engine/ecs/ecs.h"

namespace Client {

class VibrationSystem : public engine::ecs::System {
public:
    void Init() override;

private:
    engine::ecs::Inject<Data::Core::SharedData> _data{this};
    engine::ecs::Inject<VibrationService> _vibrationService{this};
};

}  // namespace Client
