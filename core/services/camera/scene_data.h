#pragma once
// The scene's camera set-up: the rendering camera, the shake source and one virtual camera of the
// rig per camera type. The scene holds one SceneData component; the shared data points at it.
#include "core/state/camera_type.h"
#include "data/shared/serializable_dictionary.h"
#include "engine/render/camera.h"
#include "engine/scene/component.h"
#include "engine/services/camera_rig.h"

namespace Client::Factories {
class PrefabFactory;
}

namespace Client::Data {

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

// Registers SceneData (and the rig's types) for scene content. The main camera is not authored:
// the application's camera is set at run time.
void RegisterSceneDataType();

}  // namespace Client::Data

// The camera map is authored as its two stored lists, "keyData" (camera types by name or number)
// and "valueData" (references to virtual cameras), and rebuilt from them after loading.
template <>
struct engine::FieldCodec<Client::Data::VirtualCameraByType> {
    static std::string Kind() { return "camera map {keyData, valueData}"; }
    static void Load(const Json& j, Client::Data::VirtualCameraByType& v, const LoadContext& ctx,
                     const std::string& path);
    static void Remap(Client::Data::VirtualCameraByType& v, const RefRemap& m);
};
