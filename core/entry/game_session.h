#pragma once
// The running game: the designer tables, the saved record, the object templates, the audio
// clips and the game scene with its entry object, hooked into an Application.
#include <memory>
#include <string>

#include "core/entry/scene_content.h"
#include "data/player/player_data.h"
#include "data/static/content_loader.h"
#include "engine/audio/audio_backend.h"
#include "engine/audio/synth.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/content_loader.h"
#include "engine/scene/scene.h"
#include "engine/services/haptics_backend.h"

namespace engine {
class Application;
}
namespace Client::Data::Core {
class SharedData;
}

namespace Client {

class EntryPoint;

// Registers every component type that the game's content can name; runs once.
void RegisterGameTypes();

class GameSession {
public:
    // Loads the content folder (tables, templates, audio clips, scene.json) and starts the entry
    // object, whose set-up completes before the first frame. Null, with a message, when
    // anything stops the start (bad content, a repeated designer key, a missing scene object).
    static std::unique_ptr<GameSession> Boot(engine::Application& app, const std::string& contentFolder,
                                             std::string* error);
    // The content folder's table and template files, read and parsed on helper threads from the
    // moment this is called, so that the executable can start them before it opens its window.
    struct ContentRead {
        std::unique_ptr<Data::ContentTablesRead> Tables;
        SceneContentRead Scene;
    };
    static std::unique_ptr<ContentRead> StartReading(const std::string& contentFolder);
    // Boot with a read started earlier for the same folder (null: read now).
    static std::unique_ptr<GameSession> Boot(engine::Application& app, const std::string& contentFolder,
                                             std::unique_ptr<ContentRead> read, std::string* error);
    // Ends the scene: the entry object tears its groups and world down.
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    engine::Scene& GetScene() { return *_scene; }
    EntryPoint& Entry() { return *_entry; }
    Data::Core::SharedData& Data() { return *_data; }
    // The audio backend the game plays through (a recording one when headless).
    engine::audio::AudioBackend& Audio() { return *_audio; }

private:
    GameSession() = default;
    bool Load(engine::Application& app, const std::string& contentFolder, ContentRead& read,
              std::string* error);
    void Unhook();

    engine::Application* _app = nullptr;
    Client::Data::ContentTables _tables;
    ::Data::PlayerData _player;
    engine::TemplateLibrary _templates;
    engine::audio::ClipLibrary _clips;
    std::unique_ptr<engine::audio::AudioBackend> _audio;
    engine::LoggingHapticsBackend _haptics;
    std::unique_ptr<engine::Scene> _scene;
    std::unique_ptr<engine::PhysicsWorld2D> _physics;
    Data::Core::SharedData* _data = nullptr;
    EntryPoint* _entry = nullptr;
    int _sceneHook = 0, _destroyHook = 0, _pauseHook = 0, _quitHook = 0, _physicsHook = 0;
};

}  // namespace Client
