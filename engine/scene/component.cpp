/*
 * Reaches a component's transform and scene through its owner, and turns a change of the enabled
 * flag into the scene's Activate or Deactivate call.
 */
#include "engine/scene/component.h"

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace engine {

Transform& Component::GetTransform() const {
    return _owner->GetTransform();
}
Scene* Component::GetScene() const {
    return _owner ? &_owner->GetScene() : nullptr;
}

bool Component::IsActiveAndEnabled() const {
    return _enabled && _owner && _owner->ActiveInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    // In these cases only the flag is stored, with no lifecycle call.
    if (!_owner || _destroying || !_owner->GetScene().RunsLifecycle() || !_owner->ActiveInHierarchy()) return;
    if (enabled)
        _owner->GetScene().Activate(*this);
    else
        _owner->GetScene().Deactivate(*this);
}

}  // namespace engine
