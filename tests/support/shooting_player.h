#pragma once
// A scripted player of shooting levels for end-to-end tests: it drags from the gun by a drag
// given in world units, converted to screen points through the main camera once the shooting
// camera is live, feeds the drag through the Application's scripted input (down, a move, a hold
// of some frames, up) and runs the frames that takes.
#include <functional>

#include "core/bridge/providers.h"
#include "engine/app/application.h"
#include "engine/ecs/world.h"
#include "engine/scene/scene.h"
#include "engine/services/camera_rig.h"

namespace test_support {

class ShootingPlayer {
public:
    ShootingPlayer(engine::Application& app, engine::Scene& scene, engine::ecs::World& world)
        : _app(app), _scene(scene), _world(world) {}

    // Called after every frame the player runs, for a test that watches each frame.
    std::function<void()> EachFrame;

    // Runs frames until the test holds, at most maxFrames; whether it held.
    bool WaitUntil(const std::function<bool()>& test, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            if (test()) return true;
            Run(1);
        }
        return test();
    }
    void WaitFrames(int frames) { Run(frames); }

    // The shooting camera is live and done blending, so screen points stay where they are.
    bool ShootingCameraLive() const {
        auto* brain = _scene.FindObjectOfType<engine::CameraBrain>(true);
        const engine::VirtualCamera* live = brain ? brain->ActiveVirtualCamera() : nullptr;
        return live && live->GetGameObject().Name() == "ShootingLevelCamera" && !brain->IsBlending();
    }
    bool WaitForShootingCamera(int maxFrames = 240) {
        return WaitUntil([this] { return ShootingCameraLive(); }, maxFrames);
    }

    // The gun's world position (the first gun of the level).
    engine::Vector3 GunPosition() {
        auto& guns = _world.Filter<engine::ecs::Inc<::ShootingTrajectoryProvider, ::GameObjectProvider>>();
        if (guns.Empty()) return {};
        return _world.Get<::GameObjectProvider>(guns.First()).Value->GetTransform().Position();
    }

    // Pointer down on the gun, one move to gun + drag, held for holdFrames more frames, then up
    // (unless release is false). Runs every frame of it; the release acts in the last one.
    void Drag(engine::Vector2 drag, int holdFrames = 2, bool release = true) {
        const engine::Vector3 gun = GunPosition();
        const engine::Vector2 from = ToScreen(gun);
        const engine::Vector2 to = ToScreen(gun + engine::Vector3(drag));
        auto& script = _app.Script();
        script.PointerDown(from);
        script.PointerMove(to, 1);
        if (release) script.PointerUp(to, 2 + holdFrames);
        Run(release ? 3 + holdFrames : 2 + holdFrames);
        _held = to;
    }
    // Lifts the finger of a drag that was not released, where it is: fires in the next frame.
    void Release() {
        _app.Script().PointerUp(_held);
        Run(1);
    }
    // A drag released at its end.
    void Shoot(engine::Vector2 drag, int holdFrames = 2) { Drag(drag, holdFrames, true); }

private:
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            _app.RunFrames(1);
            if (EachFrame) EachFrame();
        }
    }
    engine::Vector2 ToScreen(engine::Vector3 world) const {
        const engine::Vector3 screen = _app.MainCamera().WorldToScreenPoint(world);
        return {screen.x, screen.y};
    }

    engine::Application& _app;
    engine::Scene& _scene;
    engine::ecs::World& _world;
    engine::Vector2 _held;
};

}  // namespace test_support
