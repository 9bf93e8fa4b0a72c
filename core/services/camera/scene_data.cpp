/*
 * Makes the scene's camera set-up loadable from authored content. Registration describes the
 * component and its record, while the codec reads the camera map as two parallel lists and
 * rebuilds the lookup from them. Remap then translates the camera references held in both forms.
 */
#include "core/services/camera/scene_data.h"

#include "engine/core/log.h"

namespace Client::Data {

void RegisterSceneDataType() {
    // Repeated calls return at once, so callers need not coordinate who registers first.
    static bool done = false;
    if (done) return;
    done = true;
    engine::RegisterCameraRigTypes();
    engine::RegisterEnumNames<CameraType>({{"None", CameraType::None},
                                           {"Battle", CameraType::Battle},
                                           {"ShootingLevel", CameraType::ShootingLevel},
                                           {"DamageFeelingCamera", CameraType::DamageFeelingCamera}});
    engine::DescribeRecord<CameraSceneData>("CameraSceneData")
        .Field("ShakeSource", &CameraSceneData::ShakeSource)
        .Field("Cameras", &CameraSceneData::Cameras);
    engine::ComponentRegistry::Instance()
        .Register<SceneData>("SceneData")
        .Field("CameraSceneData", &SceneData::CameraSceneData);
}

}  // namespace Client::Data

void engine::FieldCodec<Client::Data::VirtualCameraByType>::Load(const Json& j,
                                                                 Client::Data::VirtualCameraByType& v,
                                                                 const LoadContext& ctx,
                                                                 const std::string& path) {
    // Both lists must be present; otherwise the error is reported and the map is left untouched.
    if (!j.is_object() || !j.contains("keyData") || !j.contains("valueData")) {
        ctx.Error(path, "expected " + Kind());
        return;
    }
    FieldCodec<std::vector<Client::Data::CameraType>>::Load(j["keyData"], v.keyData, ctx, path + ".keyData");
    FieldCodec<std::vector<Ref<VirtualCamera>>>::Load(j["valueData"], v.valueData, ctx, path + ".valueData");
    if (v.keyData.size() != v.valueData.size())
        ctx.Error(path,
                  Str("keyData has ", v.keyData.size(), " entries but valueData has ", v.valueData.size()));
    // The two loads above fill only the stored lists; this call builds the map that lookups use,
    // so it has to come last.
    v.OnAfterDeserialize();
}

void engine::FieldCodec<Client::Data::VirtualCameraByType>::Remap(Client::Data::VirtualCameraByType& v,
                                                                  const RefRemap& m) {
    // The references exist twice, in the map and in valueData. Changing only the map would let a
    // later rebuild from the lists bring back the old ids.
    for (auto& [type, camera] : v) camera = Ref<VirtualCamera>::FromId(m.Map(camera.Id()));
    for (auto& camera : v.valueData) camera = Ref<VirtualCamera>::FromId(m.Map(camera.Id()));
}
