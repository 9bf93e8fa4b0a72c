// Switching the live virtual camera by type, the delayed switch, the shake and the main camera.
#include "core/services/camera/camera_service.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/routine/routine_runner.h"
#include "engine/scene/content_loader.h"
#include "engine/scene/scene.h"

namespace {

using Client::CameraService;
using Client::Data::CameraType;
using engine::Vector3;
using engine::VirtualCamera;

// The service is built as a member, before SetUp fills in data, so it has to read the scene data
// when it is used and not only at construction. It is declared after data and runner because it is
// given both, and it is destroyed before them.
class CameraServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Time::Reset();
        brain = &scene.CreateObject("Brain").AddComponent<engine::CameraBrain>();
        brain->Output = &mainCamera;
        // A linear half-second blend makes positions easy to work out: after 0.25 s the camera is
        // exactly halfway.
        brain->DefaultBlend = {0.5f, engine::tween::Ease::Linear};
        battle = &AddCamera("Battle", {0, 0, -10});
        // The two cameras differ only in y, by 20 units, so the y of the main camera shows how far
        // a blend has come.
        shooting = &AddCamera("Shooting", {0, 20, -10});
        data.MainCamera = &mainCamera;
        data.Cameras.Set(CameraType::Battle, battle);
        data.Cameras.Set(CameraType::ShootingLevel, shooting);
        shake = &scene.CreateObject("Shake").AddComponent<engine::CameraImpulseSource>();
        data.ShakeSource = shake;
    }
    // Virtual cameras start active, as authored scenes often leave them.
    VirtualCamera& AddCamera(const char* name, Vector3 position) {
        auto& object = scene.CreateObject(name);
        object.GetTransform().SetPosition(position);
        return object.AddComponent<VirtualCamera>();
    }
    // The order matters: time moves first, then waiting routines resume, then the brain updates. A
    // switch made by a routine is therefore visible to the brain in the same frame.
    void Frame(float dt) {
        engine::Time::BeginFrame(dt);
        runner.ResumeAll();
        brain->ManualUpdate(dt);
    }
    // Counts the cameras' own active flags, which is how the service marks the chosen one.
    int ActiveCount() const {
        return int(battle->GetGameObject().ActiveSelf()) + int(shooting->GetGameObject().ActiveSelf());
    }

    engine::Scene scene;
    engine::Camera mainCamera;
    engine::CameraBrain* brain = nullptr;
    VirtualCamera* battle = nullptr;
    VirtualCamera* shooting = nullptr;
    engine::CameraImpulseSource* shake = nullptr;
    Client::Data::CameraSceneData data;
    engine::RoutineRunner runner;
    CameraService service{data, runner};
};

TEST_F(CameraServiceTest, SwitchLeavesOnlyTheChosenCameraActiveAndTheRigBlendsToIt) {
    EXPECT_EQ(service.GetCurrentVC(), nullptr);  // nothing chosen before the first switch
    service.SetCamera(CameraType::Battle);
    Frame(0.25f);
    EXPECT_EQ(brain->ActiveVirtualCamera(), battle);
    EXPECT_NEAR(mainCamera.Position.y, 0.0f, 1e-5f);

    auto& hero = scene.CreateObject("Hero");
    // Choosing the current type again is not ignored, because it still applies the new targets.
    service.SetCamera(CameraType::Battle, &hero.GetTransform(), &hero.GetTransform());
    EXPECT_EQ(battle->Follow.Get(), &hero.GetTransform());
    EXPECT_EQ(battle->LookAt.Get(), &hero.GetTransform());

    // Called without targets, the switch clears Follow and LookAt on the new camera and the
    // service's follow target.
    service.SetCamera(CameraType::ShootingLevel);
    EXPECT_EQ(ActiveCount(), 1);
    EXPECT_TRUE(shooting->GetGameObject().ActiveSelf());
    EXPECT_FALSE(shooting->Follow);
    EXPECT_FALSE(shooting->LookAt);
    EXPECT_EQ(service.CurrentCameraType(), CameraType::ShootingLevel);
    EXPECT_EQ(service.CurrentFollowTarget(), nullptr);
    EXPECT_EQ(service.GetCurrentVC(), shooting);

    Frame(0.25f);
    EXPECT_TRUE(brain->IsBlending());
    // 0.25 s of a 0.5 s linear blend from 0 to 20 gives 10. The next frame completes it at 20.
    EXPECT_NEAR(mainCamera.Position.y, 10.0f, 1e-4f);
    Frame(0.25f);
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_NEAR(mainCamera.Position.y, 20.0f, 1e-4f);
}

// Covers two ways for a lookup to fail: None has no entry at all, while DamageFeelingCamera has an
// entry whose camera has been destroyed. If the old camera were switched off before the check, the
// scene would be left without a live one.
TEST_F(CameraServiceTest, UnknownTypeIsReportedBeforeAnyCameraChanges) {
    service.SetCamera(CameraType::Battle);
    engine::Scene other;
    auto& gone = other.CreateObject("Gone").AddComponent<VirtualCamera>();
    data.Cameras.Set(CameraType::DamageFeelingCamera, &gone);
    // After this only the stored reference remains, and it resolves to nothing. The local variable
    // must not be used again.
    other.DestroyImmediate(gone.GetGameObject());

    for (CameraType type : {CameraType::None, CameraType::DamageFeelingCamera}) {
        SCOPED_TRACE(static_cast<int>(type));
        // Created inside the loop, so each type is checked for exactly one error of its own.
        engine::LogCapture log;
        service.SetCamera(type);
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
        EXPECT_TRUE(battle->GetGameObject().ActiveSelf());
        EXPECT_FALSE(shooting->GetGameObject().ActiveSelf());
        EXPECT_EQ(service.CurrentCameraType(), CameraType::Battle);
    }
}

// The delay follows game time, so at half speed a wait of 1 second takes 2 seconds of frames.
TEST_F(CameraServiceTest, DelayedSwitchWaitsScaledTime) {
    service.SetCamera(CameraType::Battle);
    auto& target = scene.CreateObject("Target");
    engine::RoutineHandle handle =
        service.SetCameraAtTime(CameraType::ShootingLevel, &target.GetTransform(), nullptr, 1.0f);
    engine::Time::SetTimeScale(0.5f);
    // Each frame adds 0.25 * 0.5 = 0.125 s, so seven frames stop just short of the delay and the
    // eighth reaches exactly 1.0. These values are exact in binary, so rounding cannot shift the
    // frame of the switch.
    for (int i = 0; i < 7; ++i) Frame(0.25f);  // 0.875 s of scaled time
    EXPECT_EQ(service.CurrentCameraType(), CameraType::Battle);
    Frame(0.25f);
    EXPECT_EQ(service.CurrentCameraType(), CameraType::ShootingLevel);
    // The target given when the delay was started is applied at the moment of the switch.
    EXPECT_EQ(shooting->Follow.Get(), &target.GetTransform());
    EXPECT_FALSE(runner.IsRunning(handle));
}

TEST_F(CameraServiceTest, ShakeIsOneImpulseAlongTheCameraForwardAndGetCameraIsTheMainCamera) {
    EXPECT_EQ(service.GetCamera(), &mainCamera);
    service.SetCamera(CameraType::Battle);
    shake->Duration = 1.0f;
    // At 0.25 swings per second the first quarter lasts 1 s. The frame below stops at 0.5 s, while
    // the camera is still moving out in its first direction.
    shake->Frequency = 0.25f;  // a quarter swing in the first second
    shake->Amplitude = 1.0f;
    service.Shake();
    EXPECT_EQ(shake->ActiveImpulseCount(), 1);
    Frame(0.5f);
    // Only the depth moves: the impulse runs along +z, the way the camera looks.
    EXPECT_NEAR(mainCamera.Position.x, 0.0f, 1e-5f);
    EXPECT_NEAR(mainCamera.Position.y, 0.0f, 1e-5f);
    // The battle camera rests at z = -10, so a push along +z gives a larger value. Only the
    // direction is checked, not the exact distance.
    EXPECT_GT(mainCamera.Position.z, -10.0f);
}

}  // namespace

namespace {

// Loads a camera rig from content and checks that references between its objects lead to the
// instantiated copies. The key list mixes a name and a number, since enum values may be written
// either way: "Battle" and 2 give Battle and ShootingLevel.
TEST(CameraSceneContent, AuthoredSetUpReachesTheCopiesOfItsCameras) {
    Client::Data::RegisterSceneDataType();
    engine::TemplateLibrary templates;
    std::vector<std::string> errors;
    ASSERT_TRUE(templates.Add("Rig", engine::Json::parse(R"({"name":"Rig","components":[
        {"type":"SceneData","CameraSceneData":{"ShakeSource":"Shake#CameraImpulseSource",
          "Cameras":{"keyData":["Battle",2],"valueData":["Battle#VirtualCamera","Shooting#VirtualCamera"]}}}],
        "children":[
          {"name":"Battle","components":[{"type":"VirtualCamera","Priority":11,"OrthographicSize":6}]},
          {"name":"Shooting","components":[{"type":"VirtualCamera","FollowOffset":[0,2,-10]}]},
          {"name":"Shake","components":[{"type":"CameraImpulseSource","Duration":0.5}]},
          {"name":"Brain","components":[{"type":"CameraBrain","DefaultBlend":{"Time":0.75,"Ease":"Linear"}}]}]})"),
                              "Rig.json", errors))
        << (errors.empty() ? "" : errors.front());
    engine::Scene scene;
    engine::GameObject* rig = templates.Instantiate("Rig", scene);
    ASSERT_NE(rig, nullptr);
    auto* sceneData = rig->GetComponent<Client::Data::SceneData>();
    ASSERT_NE(sceneData, nullptr);
    const auto& cameras = sceneData->CameraSceneData.Cameras;
    EXPECT_EQ(cameras.Keys(), (std::vector<CameraType>{CameraType::Battle, CameraType::ShootingLevel}));
    // Keys and values are separate lists matched by position, so the first key belongs to the
    // first camera reference.
    EXPECT_EQ(cameras.At(CameraType::Battle).Get(), rig->Find("Battle")->GetComponent<VirtualCamera>());
    EXPECT_EQ(cameras.At(CameraType::ShootingLevel).Get(),
              rig->Find("Shooting")->GetComponent<VirtualCamera>());
    EXPECT_EQ(cameras.At(CameraType::Battle)->Priority, 11);
    EXPECT_EQ(sceneData->CameraSceneData.ShakeSource.Get(),
              rig->Find("Shake")->GetComponent<engine::CameraImpulseSource>());
    auto* brain = rig->Find("Brain")->GetComponent<engine::CameraBrain>();
    EXPECT_FLOAT_EQ(brain->DefaultBlend.Time, 0.75f);
    EXPECT_EQ(brain->DefaultBlend.Ease, engine::tween::Ease::Linear);
}

// Two keys with one value cannot be paired, so the template is refused. The camera reference
// itself resolves, which leaves the differing lengths as the only mistake.
TEST(CameraSceneContent, MismatchedCameraListsAreReported) {
    Client::Data::RegisterSceneDataType();
    engine::TemplateLibrary templates;
    std::vector<std::string> errors;
    EXPECT_FALSE(templates.Add("Bad", engine::Json::parse(R"({"name":"Bad","components":[
        {"type":"SceneData","CameraSceneData":{"Cameras":{"keyData":["Battle","ShootingLevel"],
          "valueData":["Cam#VirtualCamera"]}}}],
        "children":[{"name":"Cam","components":[{"type":"VirtualCamera"}]}]})"),
                               "Bad.json", errors));
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.front().find("keyData has 2 entries but valueData has 1"), std::string::npos)
        << errors.front();
}

}  // namespace
