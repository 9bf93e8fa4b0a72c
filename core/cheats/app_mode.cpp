/*
 * Applies the chosen mode once, when the controller starts: it switches three groups of scene
 * objects, colours the recording images, sets the camera lenses and, in Release, resets
 * AlwaysLoadWorldId. GetNormalFOV is run beforehand in the editor to store the lenses that
 * ApplyLenses later restores or shifts.
 */
#include "core/cheats/app_mode.h"

#include <algorithm>

#include "data/shared/shared_data.h"
#include "data/static/static_data.h"
#include "data/utility/utility.h"
#include "engine/core/log.h"
#include "engine/services/camera_rig.h"
#include "engine/ui/graphic.h"

namespace Client {

namespace {
void SetActiveAll(const std::vector<engine::Ref<engine::GameObject>>& objects, bool active) {
    for (const auto& ref : objects)
        if (auto* object = ref.Get()) object->SetActive(active);
}
}  // namespace

void AppModeController::Start() {
    const bool recording = AppMode == Client::AppMode::Creative;
    switch (AppMode) {
        case Client::AppMode::Debug:
            // The other two groups go off before the mode's own goes on, so an object listed in
            // both ends up active.
            SetActiveAll(ForRelease, false);
            SetActiveAll(ForRecording, false);
            SetActiveAll(ForDebug, true);
            break;
        case Client::AppMode::Release:
            SetActiveAll(ForDebug, false);
            SetActiveAll(ForRecording, false);
            SetActiveAll(ForRelease, true);
            break;
        case Client::AppMode::Creative:
            SetActiveAll(ForRelease, false);
            SetActiveAll(ForDebug, false);
            SetActiveAll(ForRecording, true);
            break;
    }
    const engine::Color colour =
        recording ? DevTools::MyTools::Utility::zeroAlpha : DevTools::MyTools::Utility::exploredAlpha;
    for (const auto& ref : ForRecordingImages)
        if (auto* image = ref.Get()) image->Color = colour;
    ApplyLenses(recording);
    if (AppMode == Client::AppMode::Release) {
        if (Data && Data->StaticData)
            Data->StaticData->AlwaysLoadWorldId = -1;
        else
            engine::Log::Error(
                "AppModeController: no shared data with StaticData to reset AlwaysLoadWorldId");
    }
}

void AppModeController::ApplyLenses(bool creative) {
    if (NormalFOV.size() < Cameras.size())
        engine::Log::Error(engine::Str("AppModeController: ", Cameras.size(), " cameras but ",
                                       NormalFOV.size(),
                                       " NormalFOV entries; the cameras without one keep their lens"));
    // With 3 cameras and 2 entries, count is 2 and the third camera is left alone.
    const std::size_t count = std::min(Cameras.size(), NormalFOV.size());
    for (std::size_t i = 0; i < count; ++i) {
        auto* camera = Cameras[i].Get();
        if (!camera) continue;
        // The recording test reads the current lens, but the new lens starts from NormalFOV: a
        // current 6, an entry of 7 and a change of 2 give 9. A current lens of exactly 5 stays.
        if (!creative)
            camera->OrthographicSize = NormalFOV[i];
        else if (camera->OrthographicSize > CreativeMinimumLens)
            camera->OrthographicSize = NormalFOV[i] + CreativeCameraChangeValue;
    }
}

void AppModeController::GetNormalFOV() {
    // The list isn't grown here, so it must be sized first; a short one stops the action before
    // any entry changes.
    if (NormalFOV.size() < Cameras.size()) {
        engine::Log::Error("AppModeController.GetNormalFOV: NormalFOV needs an entry per camera");
        return;
    }
    for (std::size_t i = 0; i < Cameras.size(); ++i)
        if (auto* camera = Cameras[i].Get()) NormalFOV[i] = camera->OrthographicSize;
}

}  // namespace Client
