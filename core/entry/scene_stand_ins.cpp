/*
 * Registers PlaceholderScreen with the component registry, so that scene content can name it.
 */
#include "core/entry/scene_stand_ins.h"

#include "engine/scene/type_registry.h"

namespace Client {

void RegisterSceneStandInTypes() {
    engine::ComponentRegistry::Instance().Register<PlaceholderScreen>("PlaceholderScreen");
}

}  // namespace Client
