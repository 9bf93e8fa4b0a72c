#pragma once
// What the game-state systems need of the camera service: making a camera live. The camera
// service (or an adapter over it) implements this and is injected into the update group.
#include "core/state/camera_type.h"

namespace Client {

class CameraSwitch {
public:
    virtual ~CameraSwitch() = default;
    // Makes the virtual camera of this type the live one, with no follow and no look-at target.
    virtual void SetCamera(Data::CameraType type) = 0;
};

}  // namespace Client
