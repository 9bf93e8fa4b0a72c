#pragma once
// The virtual cameras of the camera rig, one per type.

namespace Client::Data {

enum class CameraType { None = 0, Battle = 1, ShootingLevel = 2, DamageFeelingCamera = 3 };

}  // namespace Client::Data
