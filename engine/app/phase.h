#pragma once
// The phases of one frame, in the order the Application runs them.
#include <string_view>

namespace engine {

enum class Phase {
    Input,            // after the devices are polled: pointer and button events reach the interface
    FixedUpdate,      // once per fixed step: the fixed group run
    PhysicsStep,      // once per fixed step, after FixedUpdate: bodies, world step, contacts
    Update,           // the update group run
    SceneUpdate,      // per-frame updates of scene objects
    Routines,         // routines resumed once per frame
    Tweens,           // tweens advanced
    Animators,        // animators advanced
    LateUpdate,       // the late group run
    Render,           // window only: after the world and the interface are drawn, before the frame shows
    DeferredDestroy,  // objects destroyed during the frame go away
    Count
};

constexpr int PhaseCount = static_cast<int>(Phase::Count);

constexpr std::string_view PhaseName(Phase phase) {
    constexpr std::string_view names[] = {"Input",       "FixedUpdate", "PhysicsStep",    "Update",
                                          "SceneUpdate", "Routines",    "Tweens",         "Animators",
                                          "LateUpdate",  "Render",      "DeferredDestroy"};
    int i = static_cast<int>(phase);
    return i >= 0 && i < PhaseCount ? names[i] : std::string_view("?");
}

}  // namespace engine
