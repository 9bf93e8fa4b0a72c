// The entry object's start and teardown on a small scene: the set-up before any frame, scene
// objects turned into entities, the one-frame set-up routine, a start that stops at its failing
// step, and the teardown.
#include <gtest/gtest.h>

#include <stdexcept>

#include "core/bridge/mono_entity.h"
#include "core/entry/entry_point.h"
#include "data/player/player_data.h"
#include "data/runtime/runtime_data.h"
#include "data/shared/shared_data.h"
#include "data/static/audio_data.h"
#include "data/static/balance_data.h"
#include "data/static/static_data.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/audio/synth.h"
#include "engine/core/paths.h"
#include "engine/ecs/world.h"
#include "engine/scene/content_loader.h"
#include "engine/scene/scene.h"
#include "engine/services/haptics_backend.h"
#include "ui/registry/game_ui.h"
#include "ui/screens/cards/choose_upgrade_screen.h"
#include "ui/screens/hud/game_screen.h"
#include "ui/screens/main_menu/main_menu_screen.h"
#include "ui/screens/pause/pause_screen.h"

namespace {

// Starts an entry object on a small scene built in code, and checks what exists after the start,
// after a failed start and after the teardown. SetUp lays out one root object that carries the
// shared data and has the screens, an inactive linked object and the entry below it, and fills the
// host with the services. Each test changes what it needs, then calls Attach and after it Start;
// frame calls and teardown follow.
class EntryStartTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Set first, so that nothing created below works with the real data folder.
        engine::Paths::SetPersistentDataPath(::testing::TempDir() + "entry_start_data");
        root = &scene.CreateObject("Game");
        shared = &root->AddComponent<Client::Data::Core::SharedData>();
        shared->StaticData = &tables;
        shared->BalanceData = &balance;
        shared->AudioData = &audio;
        shared->PlayerData = &player;
        engine::GameObject& ui = scene.CreateObject("GameUI", root);
        gameUi = &ui.AddComponent<Client::GameUI>();
        // The screens the start-up reaches through the port, with nothing on them.
        menu = &scene.CreateObject("MainMenuScreen", &ui);
        gameUi->MainMenuScreen = &menu->AddComponent<::MainMenuScreen>();
        pause = &scene.CreateObject("PauseScreen", &ui);
        gameUi->PauseScreen = &pause->AddComponent<::PauseScreen>();
        gameUi->GameScreen = &scene.CreateObject("GameScreen", &ui).AddComponent<::GameScreen>();
        gameUi->ChooseUpgradeScreen =
            &scene.CreateObject("ChooseUpgradeScreen", &ui).AddComponent<::ChooseUpgradeScreen>();
        // An inactive object that carries an entity link still becomes an entity.
        engine::GameObject& hidden = scene.CreateObject("Hidden", root);
        hidden.SetActive(false);
        hiddenEntity = &hidden.AddComponent<MonoEntity>();
        entry = &scene.CreateObject("EntryPoint", root).AddComponent<Client::EntryPoint>();
        // The entry takes the shared data and the screen registry from these two fields, so they
        // have to be set before Start.
        entry->_data = shared;
        entry->_ui = gameUi;
        // The host holds plain pointers to members of this fixture and owns none of them.
        host.Scene = &scene;
        host.Templates = &templates;
        host.AudioBackend = &audioBackend;
        host.Clips = &clips;
        host.Haptics = &haptics;
    }

    engine::Scene scene{"Test"};
    engine::TemplateLibrary templates;
    engine::audio::NullAudioBackend audioBackend;
    engine::audio::ClipLibrary clips;
    engine::RecordingHapticsBackend haptics{false};
    Client::Data::StaticData tables;
    ::Data::BalanceData balance;
    Client::Data::AudioData audio;
    ::Data::PlayerData player;
    engine::GameObject* root = nullptr;
    engine::GameObject* menu = nullptr;
    engine::GameObject* pause = nullptr;
    Client::GameUI* gameUi = nullptr;
    Client::Data::Core::SharedData* shared = nullptr;
    MonoEntity* hiddenEntity = nullptr;
    Client::EntryPoint* entry = nullptr;
    Client::EntryHost host;
};

TEST_F(EntryStartTest, SetUpCompletesInsideTheStartAndTheRoutineEndsAFrameLater) {
    entry->Attach(host);
    entry->Start();
    ASSERT_TRUE(entry->IsRunning());
    engine::ecs::World& world = *entry->World();
    EXPECT_TRUE(world.IsAlive(hiddenEntity->Entity));
    EXPECT_TRUE(menu->ActiveSelf()) << "prepared, then shown by the first-start system";
    EXPECT_FALSE(pause->ActiveSelf()) << "prepared and left hidden";
    EXPECT_EQ(shared->RuntimeData->CurrentGameStateType, Client::Data::GameStateType::None);

    // The set-up routine's second step changes nothing.
    const int entities = world.EntityCount();
    // Start has already taken the routine through its first step; this call takes it to its end.
    entry->ResumeRoutines();
    EXPECT_EQ(world.EntityCount(), entities);

    // The first update applies the state request left by the start, which takes the state from
    // None to Init.
    entry->RunUpdate();
    EXPECT_EQ(shared->RuntimeData->CurrentGameStateType, Client::Data::GameStateType::Init);
    entry->Start();  // a second start call does nothing
    // The same address shows that the second call built no new world.
    EXPECT_EQ(entry->World(), &world);
}

TEST_F(EntryStartTest, TeardownEndsTheGroupsThenTheWorld) {
    entry->Attach(host);
    entry->Start();
    // The id is copied while the world exists; afterwards a lookup by id tells that it is gone
    // without using a dead pointer.
    const std::uint32_t worldId = entry->World()->Id();
    // The entry sits below this root and is destroyed with it, so the teardown needs no separate
    // stop call.
    scene.DestroyImmediate(*root);
    EXPECT_EQ(engine::ecs::World::Find(worldId), nullptr);
}

TEST_F(EntryStartTest, ARepeatedDesignerKeyStopsTheStartBeforeAnyGroupExists) {
    // resize fills both records with the same default values, so their stat types are equal and
    // the second repeats the first one's key.
    tables.AllStats.resize(2);  // two records of the same stat type
    entry->Attach(host);
    EXPECT_THROW(entry->Start(), std::exception);
    EXPECT_FALSE(entry->IsRunning());
    EXPECT_EQ(entry->World(), nullptr);
    // The frame and physics calls do nothing for missing groups; the teardown neither.
    entry->RunFixedUpdate();
    entry->RunUpdate();
    entry->RunLateUpdate();
    scene.DestroyImmediate(*root);
}

TEST_F(EntryStartTest, AFailureInTheSetUpRoutineIsKeptAndThrownOn) {
    // The missing template library makes the set-up routine throw, and the error has to come out
    // of Start although it arose inside a routine.
    host.Templates = nullptr;
    entry->Attach(host);
    try {
        entry->Start();
        FAIL() << "the start should stop";
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("template"), std::string::npos) << e.what();
    }
    // The message is kept in the entry as well, for a caller that asks after the exception has
    // passed.
    EXPECT_NE(entry->StartError().find("template"), std::string::npos);
    EXPECT_FALSE(entry->IsRunning());
    entry->RunUpdate();
}

}  // namespace
