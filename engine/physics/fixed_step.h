#pragma once
// Plugs a physics world into the Application's frame: in every fixed step the world steps right
// after the fixed-group run (the FixedUpdate hooks). The Application decides how many fixed
// steps a frame gets (none while the time scale is 0, at most its catch-up cap).
#include "engine/app/application.h"
#include "engine/core/time.h"
#include "engine/physics/physics_world.h"

namespace engine {

// Returns the hook's id in the PhysicsStep list.
inline int AddPhysicsStep(Application& app, PhysicsWorld2D& world) {
    return app.Hooks(Phase::PhysicsStep).Add("Physics2D", [&world] {
        world.Simulate(Time::FixedDeltaTime());
    });
}

}  // namespace engine
