// The game state drives the live camera through the camera service, and the rig blends to it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/services/camera/camera_service.h"
#include "core/state/game_state.h"
#include "data/runtime/runtime_data.h"
#include "data/shared/shared_data.h"
#include "engine/ecs/ecs.h"
#include "engine/routine/routine_runner.h"
#include "engine/scene/scene.h"

namespace {

using Client::Data::CameraType;
using Client::Data::GameStateType;
using engine::VirtualCamera;

class CameraSwitchTest : public ::testing::Test {
protected:
    // Runs before each test and wires the path from a state request through the two systems and
    // the service to the brain, which writes its result into mainCamera.
    void SetUp() override {
        shared.RuntimeData = std::make_shared<::Data::RuntimeData>();
        brain = &scene.CreateObject("Brain").AddComponent<engine::CameraBrain>();
        brain->Output = &mainCamera;
        // A linear blend over half a second makes positions easy to predict: one 0.25 step of
        // Frame lands halfway and a second one finishes.
        brain->DefaultBlend = {0.5f, engine::tween::Ease::Linear};
        for (auto [type, y] :
             {std::pair{CameraType::Battle, 0.0f}, std::pair{CameraType::ShootingLevel, 12.0f}}) {
            auto& object = scene.CreateObject(type == CameraType::Battle ? "Battle" : "Shooting");
            object.GetTransform().SetPosition({0, y, -10});
            // Both cameras start inactive, so one found active later was switched on by a state
            // change.
            object.SetActive(false);
            cameras.Cameras.Set(type, &object.AddComponent<VirtualCamera>());
        }
        // The order matters: the state system runs first, the camera system then reacts to the
        // change event, and the one-frame cleanup comes last, so the event can be read once and is
        // gone before the next run.
        group.Add<Client::SetGameStateSystem>();
        group.Add<Client::ChangeCameraByGameStateSystem>();
        group.OneFrame<Client::GameStateChangedEvent>();
        group.Inject(shared).Inject(service);
        group.Init();
    }
    // Raises the state requests, runs the update group, then one rig step.
    void Frame(std::vector<GameStateType> requests = {}) {
        for (GameStateType s : requests) world.Add<SetGameStateRequest>(world.NewEntity(), {s});
        group.Run();
        // The brain steps after the group, so a camera switched on in this frame already gets its
        // first 0.25 of blending here.
        brain->ManualUpdate(0.25f);
    }
    VirtualCamera* Camera(CameraType type) { return cameras.Cameras.At(type).Get(); }
    // A result with a single name also proves that the previous camera was switched off.
    std::vector<std::string> ActiveCameras() {
        std::vector<std::string> active;
        for (auto& [type, vc] : cameras.Cameras)
            if (vc->GetGameObject().ActiveSelf()) active.push_back(vc->GetGameObject().Name());
        return active;
    }

    engine::Scene scene;
    engine::Camera mainCamera;
    engine::CameraBrain* brain = nullptr;
    Client::Data::CameraSceneData cameras;
    engine::RoutineRunner runner;
    // Built from cameras and runner, so it must stay declared below them, just as group must stay
    // below world.
    Client::CameraService service{cameras, runner};
    Client::Data::Core::SharedData shared;
    engine::ecs::World world;
    engine::ecs::SystemGroup group{world, "update"};
};

TEST_F(CameraSwitchTest, BattleAndShootingStatesBlendToTheirCamerasAndOtherStatesKeepIt) {
    Frame({GameStateType::Init});
    EXPECT_TRUE(ActiveCameras().empty());
    EXPECT_EQ(brain->ActiveVirtualCamera(), nullptr);

    Frame({GameStateType::InBattle});
    EXPECT_EQ(brain->ActiveVirtualCamera(), Camera(CameraType::Battle));
    EXPECT_FALSE(brain->IsBlending());  // the first shot cuts

    Frame({GameStateType::InShooting});
    EXPECT_EQ(ActiveCameras(), std::vector<std::string>{"Shooting"});
    EXPECT_TRUE(brain->IsBlending());
    // Battle sits at y 0 and Shooting at y 12, so 0.25 / 0.5 of the way is 6.
    EXPECT_NEAR(mainCamera.Position.y, 6.0f, 1e-4f);
    Frame();
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_NEAR(mainCamera.Position.y, 12.0f, 1e-4f);

    // Pausing changes no camera; continuing into the shooting level makes its camera live again.
    Frame({GameStateType::Pause});
    EXPECT_EQ(ActiveCameras(), std::vector<std::string>{"Shooting"});
    // Asking again for the camera that is already live must not start a new blend.
    Frame({GameStateType::InShooting});
    EXPECT_EQ(ActiveCameras(), std::vector<std::string>{"Shooting"});
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_EQ(service.CurrentCameraType(), CameraType::ShootingLevel);

    // Two changes in one run: the camera of the final state.
    Frame({GameStateType::InShooting, GameStateType::InBattle});
    EXPECT_EQ(ActiveCameras(), std::vector<std::string>{"Battle"});
    // The Frame above did the first half of the way from 12 back to 0, and this one does the
    // second half.
    Frame();
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_NEAR(mainCamera.Position.y, 0.0f, 1e-4f);
}

}  // namespace
