// The application modes and the small debug helpers: which objects, image colours and camera
// lenses each mode sets up, removal outside development builds, the singletons and the names.
#include "core/cheats/app_mode.h"

#include <gtest/gtest.h>

#include <set>

#include "core/cheats/debug_tools.h"
#include "data/shared/shared_data.h"
#include "data/static/static_data.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/scene/scene.h"
#include "engine/services/camera_rig.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

using Client::AppMode;
using Client::AppModeController;

namespace {

// Builds one controller with everything it touches. Build only wires the fields and Start lets the
// controller act, so a test can change a field between the two calls.
struct AppModeRig {
    // Objects: one only for release, one only for recording, one only for debug, and one named
    // by the release and the debug list. Two cameras with lenses 8 and 4, normal lenses 6 and 3.
    AppModeController& Build(AppMode mode) {
        shared.StaticData = &tables;
        // A value other than -1, so the Release case can show that this mode overwrites it while
        // the others leave it at 3.
        tables.AlwaysLoadWorldId = 3;
        engine::GameObject& o = scene.CreateObject("AppMode");
        // Kept inactive while its fields are filled; Start switches it on once the lists and
        // lenses are in place.
        o.SetActive(false);
        auto& c = o.AddComponent<AppModeController>();
        c.AppMode = mode;
        c.Data = &shared;
        // Added to the normal lens when recording: 6 + 1.5 gives the 7.5 expected for the first
        // camera.
        c.CreativeCameraChangeValue = 1.5f;
        release = &scene.CreateObject("Release");
        recording = &scene.CreateObject("Recording");
        debugOnly = &scene.CreateObject("Debug");
        both = &scene.CreateObject("ReleaseAndDebug");
        c.ForRelease = {engine::Ref<engine::GameObject>(release), engine::Ref<engine::GameObject>(both)};
        c.ForRecording = {engine::Ref<engine::GameObject>(recording)};
        c.ForDebug = {engine::Ref<engine::GameObject>(debugOnly), engine::Ref<engine::GameObject>(both)};
        engine::GameObject& imageObject = scene.CreateObject("Image");
        imageObject.AddComponent<engine::RectTransform>();
        image = &imageObject.AddComponent<engine::Image>();
        c.ForRecordingImages = {engine::Ref<engine::Image>(image)};
        for (float lens : {8.0f, 4.0f}) {
            auto& cam = scene.CreateObject("Camera").AddComponent<engine::VirtualCamera>();
            cam.OrthographicSize = lens;
            c.Cameras.push_back(engine::Ref<engine::VirtualCamera>(&cam));
            cameras.push_back(&cam);
        }
        c.NormalFOV = {6.0f, 3.0f};
        return c;
    }
    void Start(AppModeController& c) {
        c.GetGameObject().SetActive(true);
        scene.Update();
    }

    engine::Scene scene{"AppModeTest"};
    Client::Data::StaticData tables;
    Client::Data::Core::SharedData shared;
    engine::GameObject *release = nullptr, *recording = nullptr, *debugOnly = nullptr, *both = nullptr;
    engine::Image* image = nullptr;
    std::vector<engine::VirtualCamera*> cameras;
};

class AppModeTest : public ::testing::Test, public AppModeRig {};

TEST_F(AppModeTest, EachModeSetsUpItsObjectsColoursAndLenses) {
    struct Case {
        AppMode mode;
        bool release, recording, debug, both;
        float alpha;
        float lens0, lens1;
        int alwaysLoadWorldId;
    };
    const Case cases[] = {
        {AppMode::Debug, false, false, true, true, 0.75f, 6.0f, 3.0f, 3},
        {AppMode::Release, true, false, false, true, 0.75f, 6.0f, 3.0f, -1},
        // A lens of 5 or less keeps its value when recording.
        {AppMode::Creative, false, true, false, false, 0.0f, 7.5f, 4.0f, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        // Each mode needs its own rig: Release writes -1 to AlwaysLoadWorldId, which would
        // otherwise still be there in the Creative case, where 3 is expected.
        AppModeRig fresh;
        AppModeController& controller = fresh.Build(c.mode);
        fresh.Start(controller);
        EXPECT_EQ(fresh.release->ActiveSelf(), c.release);
        EXPECT_EQ(fresh.recording->ActiveSelf(), c.recording);
        EXPECT_EQ(fresh.debugOnly->ActiveSelf(), c.debug);
        EXPECT_EQ(fresh.both->ActiveSelf(), c.both);
        // Alpha drops to 0 when recording while red stays 1, so the image becomes transparent
        // without losing its colour.
        EXPECT_FLOAT_EQ(fresh.image->Color.a, c.alpha);
        EXPECT_FLOAT_EQ(fresh.image->Color.r, 1.0f);
        EXPECT_FLOAT_EQ(fresh.cameras[0]->OrthographicSize, c.lens0);
        EXPECT_FLOAT_EQ(fresh.cameras[1]->OrthographicSize, c.lens1);
        EXPECT_EQ(fresh.tables.AlwaysLoadWorldId, c.alwaysLoadWorldId);
    }
}

TEST_F(AppModeTest, CamerasWithoutANormalLensKeepTheirsAndTheGapIsLogged) {
    AppModeController& c = Build(AppMode::Debug);
    // One lens for two cameras: the first goes from 8 to 6, the second has no entry at index 1 and
    // stays at 4.
    c.NormalFOV = {6.0f};
    engine::LogCapture log;
    Start(c);
    EXPECT_FLOAT_EQ(cameras[0]->OrthographicSize, 6.0f);
    EXPECT_FLOAT_EQ(cameras[1]->OrthographicSize, 4.0f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "NormalFOV"));
}

TEST_F(AppModeTest, GetNormalFOVStoresTheCurrentLenses) {
    AppModeController& c = Build(AppMode::Debug);
    // Called without Start, so the cameras still hold 8 and 4, and these replace the 6 and 3
    // stored by Build.
    c.GetNormalFOV();
    EXPECT_EQ(c.NormalFOV, (std::vector<float>{8.0f, 4.0f}));
}

TEST(DebugToolsTest, DestroyInReleaseBuildKeepsItsObjectOnlyInDevelopmentBuilds) {
    using _Game::Debug::DestroyInReleaseBuild;
    // The flag is static and shared by the whole test program, so its value is put back at the
    // end.
    const bool saved = DestroyInReleaseBuild::IsDevelopmentBuild;
    for (bool development : {true, false}) {
        DestroyInReleaseBuild::IsDevelopmentBuild = development;
        engine::Scene scene{"Release"};
        engine::GameObject& o = scene.CreateObject("DevOnly");
        o.AddComponent<DestroyInReleaseBuild>();
        // Taken while the object exists; after the flush o may refer to a removed object, so only
        // this handle is asked.
        engine::ObjectRef ref(&o);
        scene.Update();
        // Removal is deferred, so the result is read only after the pending destroys have been
        // carried out.
        scene.FlushDestroys();
        EXPECT_EQ(ref.IsAlive(), development);
    }
    DestroyInReleaseBuild::IsDevelopmentBuild = saved;
}

}  // namespace

namespace singleton_test {
// Each type passes itself to its base template, which gives it a static instance of its own,
// separate from other singletons.
struct Keeper : DontDestroySingleton<Keeper> {};
struct Single : SceneComponentSingleton<Single> {
    // Clears the remembered component and the scene to search, both static, so that nothing
    // carries over from one lookup or test to the next.
    static void Forget() {
        instance = nullptr;
        SearchScene = nullptr;
    }
};
}  // namespace singleton_test

namespace {
using singleton_test::Keeper;
using singleton_test::Single;

TEST(DebugToolsTest, DontDestroySingletonKeepsTheFirstAndRemovesLaterOnes) {
    engine::Scene scene{"Singletons"};
    engine::GameObject& first = scene.CreateObject("First");
    auto& keeper = first.AddComponent<Keeper>();
    // The first object must be updated before the second exists, so that it is the one registered.
    scene.Update();
    engine::GameObject& second = scene.CreateObject("Second");
    second.AddComponent<Keeper>();
    engine::ObjectRef secondRef(&second);
    scene.Update();
    scene.FlushDestroys();
    EXPECT_EQ(Keeper::Instance, &keeper);
    EXPECT_TRUE(keeper.IsKeptAcrossScenes());
    EXPECT_FALSE(secondRef.IsAlive());
    // Destroying the kept object must also clear Instance; a static pointer would otherwise
    // outlive its component.
    scene.DestroyImmediate(first);
    EXPECT_EQ(Keeper::Instance, nullptr);
}

TEST(DebugToolsTest, SceneComponentSingletonFindsTheOnlyOneOrLogsWhy) {
    Single::Forget();
    engine::Scene scene{"Singletons"};
    Single::SearchScene = &scene;
    engine::LogCapture log;
    EXPECT_EQ(Single::Instance(), nullptr);
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error, "Нет ни одного экземпляра singleton_test::Single на сцене!"));

    auto& a = scene.CreateObject("A").AddComponent<Single>();
    EXPECT_EQ(Single::Instance(), &a);
    EXPECT_TRUE(Single::IsInstanceExist());

    // Drops the remembered A, so the next lookup searches the scene again and finds both A and B.
    Single::Forget();
    Single::SearchScene = &scene;
    scene.CreateObject("B").AddComponent<Single>();
    EXPECT_EQ(Single::Instance(), nullptr);
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error, "На сцене больше одного экземпляра singleton_test::Single"));
    EXPECT_FALSE(Single::IsInstanceExist());
    // The scene is local to this test, so the static pointers to it and its components are dropped
    // before it ends.
    Single::Forget();
}

TEST(DebugToolsTest, NameListsHold152DistinctNamesAndDrawAnyOfThem) {
    using Client::DevTools::MyTools::BotNames;
    using Client::DevTools::MyTools::Names;
    EXPECT_EQ(BotNames::names, Names::names);
    // A set drops repeats, so its size is the number of distinct names.
    EXPECT_EQ(std::set<std::string>(Names::names.begin(), Names::names.end()).size(), 152u);
    engine::Random::PushScript(0.0);
    EXPECT_EQ(BotNames::GetRandom(), BotNames::names.front());
    engine::Random::PushScript(1000.0);  // the largest index drawable
    EXPECT_EQ(Names::GetRandom(), Names::names.back());
    engine::Random::ClearScript();
}

}  // namespace
