/*
 * Leaves the check of the player's setting to the service and itself guards only against a missing
 * injection.
 */
#include "core/services/vibration/vibration_system.h"

#include "engine/core/log.h"

namespace Client {

void VibrationSystem::Init() {
    if (!_vibrationService) {
        engine::Log::Error("VibrationSystem: no VibrationService was injected");
        return;
    }
    _vibrationService->VibrateDevice();
}

}  // namespace Client
