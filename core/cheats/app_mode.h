#pragma once
// The application mode: which scene objects, image colours and camera lenses the scene uses for
// debugging, for release and for recording footage. Set in the editor; applied when the
// controller's object starts.
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"

namespace engine {
class VirtualCamera;
class Image;
}  // namespace engine
namespace Client::Data::Core {
class SharedData;
}

namespace Client {

enum class AppMode { Debug = 0, Release = 1, Creative = 2 };

class AppModeController : public engine::Component {
public:
    // Lenses at or below this keep their value in recording mode.
    static constexpr float CreativeMinimumLens = 5.0f;

    Client::AppMode AppMode = Client::AppMode::Debug;
    Client::Data::Core::SharedData* Data = nullptr;
    float CreativeCameraChangeValue = 0.0f;
    // The rig's virtual cameras; their lens is the orthographic size.
    std::vector<engine::Ref<engine::VirtualCamera>> Cameras;
    std::vector<float> NormalFOV;  // one per camera, same order
    std::vector<engine::Ref<engine::GameObject>> ForRelease;
    std::vector<engine::Ref<engine::GameObject>> ForRecording;
    std::vector<engine::Ref<engine::Image>> ForRecordingImages;
    std::vector<engine::Ref<engine::GameObject>> ForDebug;

    AppModeController() = default;
    AppModeController(const AppModeController&) = default;

    void Start() override;
    // Editor action: stores each camera's current lens in NormalFOV at its index.
    void GetNormalFOV();

private:
    void ApplyLenses(bool creative);
};

}  // namespace Client
