#include "core/entry/game_session.h"

#include <stdexcept>

#include "core/entry/entry_point.h"
#include "core/entry/scene_content.h"
#include "core/services/audio/audio_setup.h"
#include "core/services/camera/scene_data.h"
#include "data/shared/shared_data.h"
#include "engine/anim/animator_controller.h"
#include "engine/app/application.h"
#include "engine/core/log.h"
#include "engine/core/parallel.h"
#include "engine/physics/fixed_step.h"
#include "engine/ui/text.h"
#include "shooting/field/field_content.h"
#include "shooting/level/level_content.h"
#include "shooting/loot/loot_content.h"

namespace Client {

namespace {

std::string JoinLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) text += (text.empty() ? "" : "\n") + line;
    return text;
}

// The interface's shared assets: the animation controllers of screens and buttons, and the
// sprite sheets of inline sprites. Both files are required.
bool LoadInterfaceAssets(const std::string& contentFolder, std::string* error) {
    std::vector<std::string> errors;
    if (!engine::anim::AnimatorControllerLibrary::Instance().LoadFile(contentFolder + "/ui/controllers.json",
                                                                      errors)) {
        *error = "interface controllers: " + JoinLines(errors);
        return false;
    }
    return engine::SpriteSheetLibrary::Instance().LoadFile(contentFolder + "/ui/sprite_sheets.json", error);
}

}  // namespace

std::unique_ptr<GameSession::ContentRead> GameSession::StartReading(const std::string& contentFolder) {
    auto read = std::make_unique<ContentRead>();
    read->Tables = Data::StartReadingContentTables(contentFolder);
    read->Scene = StartReadingSceneContent(contentFolder);
    return read;
}

std::unique_ptr<GameSession> GameSession::Boot(engine::Application& app, const std::string& contentFolder,
                                               std::string* error) {
    return Boot(app, contentFolder, nullptr, error);
}

std::unique_ptr<GameSession> GameSession::Boot(engine::Application& app, const std::string& contentFolder,
                                               std::unique_ptr<ContentRead> read, std::string* error) {
    std::unique_ptr<GameSession> session(new GameSession());
    std::string message;
    bool ok = false;
    try {
        if (!read) read = StartReading(contentFolder);
        ok = session->Load(app, contentFolder, *read, &message);
    } catch (const std::exception& e) {
        message = e.what();
    }
    if (ok) return session;
    if (error) *error = message;
    return nullptr;
}

bool GameSession::Load(engine::Application& app, const std::string& contentFolder, ContentRead& read,
                       std::string* error) {
    RegisterGameTypes();
    _app = &app;
    // The audio clips, which need neither tables nor templates, are loaded on a helper thread while
    // this one builds the templates; their error is reported in its place, after the tables' and the
    // templates'. Every return below waits for the load first (the jobs are destroyed before what
    // the load writes to).
    _audio = CreateAudioBackend(app.IsHeadless());
    std::string audioError;
    bool audioLoaded = false;
    engine::BackgroundJobs audioLoad(
        1, [&](std::size_t) { audioLoaded = LoadAudioClips(contentFolder, *_audio, _clips, &audioError); });
    // The tables are read on a helper thread too, while this one builds the templates, which do
    // not need them; their errors still come first.
    Data::ContentTablesLoad tablesLoad(contentFolder, _tables, read.Tables.get());
    std::string assetsError;
    const bool assetsLoaded = LoadInterfaceAssets(contentFolder, &assetsError);
    std::vector<std::string> errors;
    engine::PhysicsSettings physics;
    const bool sceneContentLoaded = assetsLoaded && LoadSceneContent(read.Scene, _templates, physics, errors);
    if (!tablesLoad.Finish()) {
        *error = "the designer tables in " + contentFolder + "/tables have errors (listed above)";
        return false;
    }
    if (!assetsLoaded) {
        *error = assetsError;
        return false;
    }
    if (!sceneContentLoaded) {
        *error = "layers, object templates or physics settings: " + JoinLines(errors);
        return false;
    }
    errors = ShootingLevelContentProblems(_tables.Static, _templates);
    for (std::string& e : BlockFieldContentProblems(_tables.Static, _templates))
        errors.push_back(std::move(e));
    for (std::string& e : LootContentProblems(_tables.Static, _tables.Balance))
        errors.push_back(std::move(e));
    if (!errors.empty()) {
        *error = "the shooting level's templates: " + JoinLines(errors);
        return false;
    }
    audioLoad.Wait();
    if (!audioLoaded) {
        *error = audioError;
        return false;
    }

    _scene = std::make_unique<engine::Scene>("Game");
    // The 2D world serves the scene's bodies from the start; it steps right after each fixed-group run.
    _physics = std::make_unique<engine::PhysicsWorld2D>(*_scene, physics);
    const std::string scenePath = contentFolder + "/scene.json";
    if (!engine::LoadSceneFile(*_scene, scenePath, errors, &_templates)) {
        *error = "the game scene " + scenePath + ": " + JoinLines(errors);
        return false;
    }
    auto entries = _scene->FindObjectsOfType<EntryPoint>(true);
    if (entries.size() != 1) {
        *error =
            engine::Str("the game scene ", scenePath, " must hold one EntryPoint, it holds ", entries.size());
        return false;
    }
    _entry = entries.front();
    _data = _entry->_data.Get();
    if (!_data) {
        *error = "the EntryPoint of " + scenePath + " names no SharedData";
        return false;
    }
    _data->StaticData = &_tables.Static;
    _data->BalanceData = &_tables.Balance;
    _data->AudioData = &_tables.Audio;
    _data->PlayerData = &_player;
    // The scene's camera set-up renders through the application's camera.
    _data->SceneData = _scene->FindObjectOfType<Data::SceneData>(true);
    if (_data->SceneData) _data->SceneData->CameraSceneData.MainCamera = &app.MainCamera();

    EntryHost host;
    host.App = &app;
    host.Scene = _scene.get();
    host.Templates = &_templates;
    host.AudioBackend = _audio.get();
    host.Clips = &_clips;
    host.Haptics = &_haptics;
    _entry->Attach(host);

    _sceneHook = app.Hooks(engine::Phase::SceneUpdate).Add("game scene", [this] { _scene->Update(); });
    _physicsHook = engine::AddPhysicsStep(app, *_physics);
    _destroyHook = app.Hooks(engine::Phase::DeferredDestroy).Add("game scene destroys", [this] {
        _scene->FlushDestroys();
    });
    _pauseHook =
        app.PauseListeners().Add("save on pause", [this](bool paused) { _data->OnApplicationPause(paused); });
    _quitHook = app.QuitListeners().Add("save on quit", [this] {
        // The reason is logged; the game then exits non-zero.
        if (!_data->OnApplicationQuit()) _app->FailExit(1);
    });

    // The scene starts: everything up to the built and initialised groups happens here.
    try {
        _entry->Start();
    } catch (const std::exception& e) {
        *error = e.what();
        return false;
    }
    if (!_entry->IsRunning()) {
        *error = "the entry object did not finish its set-up";
        return false;
    }
    return true;
}

void GameSession::Unhook() {
    if (!_app) return;
    _app->Hooks(engine::Phase::SceneUpdate).Remove(_sceneHook);
    _app->Hooks(engine::Phase::DeferredDestroy).Remove(_destroyHook);
    _app->Hooks(engine::Phase::PhysicsStep).Remove(_physicsHook);
    _app->PauseListeners().Remove(_pauseHook);
    _app->QuitListeners().Remove(_quitHook);
    _app = nullptr;
}

GameSession::~GameSession() {
    Unhook();
    // The scene ends: the entry object is destroyed with it and tears its groups down. The
    // physics world goes first; the scene's colliders then have no world left to leave.
    _physics.reset();
    _scene.reset();
}

}  // namespace Client
