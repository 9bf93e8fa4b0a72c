#pragma once
// The scene's camera set-up: the rendering camera, the shake source and one virtual camera of the
// rig per camera type. The scene holds one SceneData component; the shared data points at it.
#include "data/shared/serializable_dictionary.h"
#include "engine/render/camera.h"
#include "engine/scene/component.h"
#include "engine/services/camera_rig.h"

namespace Client::Factories {
class PrefabFactory;
}

namespace Client::Data {

enum class CameraType { None = 0, Battle = 1, ShootingLevel = 2, DamageFeelingCamera = 3 };

class VirtualCameraByType : public SerializableDictionary<CameraType, engine::Ref<engine::VirtualCamera>> {};

struct CameraSceneData {
    // The camera the game renders with; set when the scene is wired to the application.
    engine::Camera* MainCamera = nullptr;
    engine::Ref<engine::CameraImpulseSource> ShakeSource;
    VirtualCameraByType Cameras;
};

class SceneData : public engine::Component {
public:
    Client::Factories::PrefabFactory* PrefabFactory = nullptr;  // never set or read
    Client::Data::CameraSceneData CameraSceneData;
};

}  // namespace Client::Data
