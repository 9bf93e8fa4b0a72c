/*
 * Removes the component's object at start when both flags are false; IsDevelopmentBuild starts out
 * false where NDEBUG is defined.
 */
#include "core/cheats/debug_tools.h"

namespace _Game::Debug {

#ifdef NDEBUG
bool DestroyInReleaseBuild::IsDevelopmentBuild = false;
#else
bool DestroyInReleaseBuild::IsDevelopmentBuild = true;
#endif
bool DestroyInReleaseBuild::IsEditor = false;

void DestroyInReleaseBuild::Start() {
    if (!IsDevelopmentBuild && !IsEditor) engine::Destroy(&GetGameObject());
}

}  // namespace _Game::Debug
