#pragma once
// The real game for the screens' end-to-end tests: booted headless from content/ (fixed frame
// time, recording audio), with a data folder of its own that may be seeded with a save, and an
// interface system over its scene. It taps and drags elements by path as a finger would (through
// the Application's scripted input, so the interface and the input state both see the pointer),
// steps frames and reads what a player would see.
//
//   GameDriver game(R"({"Crystals": 2500})");
//   ASSERT_TRUE(game.Ok()) << game.Error();
//   game.Frames(2);
//   ASSERT_TRUE(game.Tap("Game/GameUI/MainMenuScreen/startButton"));
//   EXPECT_EQ(game.Text("Game/GameUI/MainMenuScreen/crystalsPanel/moneyText"), "2.5k");
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "core/entry/developer_options.h"
#include "core/entry/entry_point.h"
#include "core/entry/game_session.h"
#include "core/services/audio/audio_service.h"
#include "data/player/player_data.h"
#include "data/shared/shared_data.h"
#include "engine/app/application.h"
#include "engine/core/json.h"
#include "engine/core/paths.h"
#include "engine/core/time.h"
#include "engine/ecs/world.h"
#include "engine/input/input.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_app.h"
#include "engine/ui/ui_driver.h"
#include "tests/e2e/game_process.h"
#include "tests/support/played_clips.h"
#include "tests/support/temp_folder.h"
#include "ui/kit/base_screen.h"
#include "ui/registry/game_ui.h"

namespace e2e {

using test_support::TempFolder;

// Where the game keeps its save in a data folder.
inline std::filesystem::path SaveFile(const std::filesystem::path& dataFolder) {
    return dataFolder / "SaveData" / "Data.PlayerData.json";
}

using ::GameExecutable;

// A prepared save of tests/e2e/saves/ (empty when it cannot be read, so the boot starts fresh).
inline std::string PreparedSave(const std::string& name) {
    return engine::ReadTextFile(std::string(GAME_SOURCE_DIR) + "/tests/e2e/saves/" + name).value_or("");
}

struct RunResult {
    int Status = -1;
    std::string Output;  // stdout and stderr
};

// Runs the executable with the arguments (a shell command line) to its end.
inline RunResult RunGame(const std::string& arguments) {
    RunResult result;
    const std::string command = GameExecutable().string() + " " + arguments + " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return result;
    std::array<char, 4096> buffer{};
    while (size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe))
        result.Output.append(buffer.data(), n);
    const int status = ::pclose(pipe);
    result.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

class GameDriver {
public:
    // save: a saved record (JSON, any subset of the player data's fields) written before the
    // boot. dataFolder: the data folder to use and keep; empty: a temporary one of the driver's.
    explicit GameDriver(std::string save = {}, std::filesystem::path dataFolder = {},
                        std::string content = GAME_CONTENT_DIR)
        : _options{std::move(dataFolder), std::move(save), std::move(content)} {
        if (_options.DataFolder.empty()) {
            _ownData = std::make_unique<TempFolder>();
            _options.DataFolder = _ownData->Path;
        }
        if (!_options.Save.empty()) {
            std::filesystem::create_directories(SaveFile(_options.DataFolder).parent_path());
            std::ofstream(SaveFile(_options.DataFolder)) << _options.Save;
        }
        engine::Paths::SetPersistentDataPath(_options.DataFolder.string());
        engine::Time::Reset();
        engine::Input::Reset();
        engine::AppConfig config;
        config.Headless = true;
        _app = std::make_unique<engine::Application>(config);
        if (!engine::LoadEngineContent(*_app, _options.Content, &_error) || !_app->Open(&_error)) return;
        _session = Client::GameSession::Boot(*_app, _options.Content, &_error);
        if (!_session) return;
        _ui = std::make_unique<engine::UiSystem>(_session->GetScene());
        _ui->SetCamera(&_app->MainCamera());
        _ui->SetScreenSize(_app->GetRenderer().ScreenSize());
        _hooks = engine::AttachInterface(*_app, *_ui);
        _driver = std::make_unique<engine::UiDriver>(*_ui, [this] { Frames(1); });
    }
    ~GameDriver() {
        if (_ui) engine::DetachInterface(*_app, _hooks);
        _session.reset();
        engine::Time::Reset();
        engine::Input::Reset();
    }
    GameDriver(const GameDriver&) = delete;
    GameDriver& operator=(const GameDriver&) = delete;

    bool Ok() const { return _session != nullptr; }
    const std::string& Error() const { return _error; }

    void Frames(int count) { _app->RunFrames(count); }

    // A finger's tap at the element's centre: pressed in the next frame, released in the one
    // after (where its click handlers run). False, with the reason, when the element is missing,
    // hidden or covered; then no frame runs.
    bool Tap(const std::string& path, std::string* why = nullptr) {
        engine::Vector2 point;
        if (!_driver->TapPoint(path, point, why)) return false;
        _app->Script().Tap(point);
        Frames(2);
        return true;
    }
    // A finger's tap at a point of the element's rectangle (fractions across and up) instead of
    // its centre; false when the element is missing or hidden, or something else takes the hit
    // there.
    bool TapAt(const std::string& path, engine::Vector2 fraction) {
        engine::GameObject* o = Find(path);
        auto* rect = o && o->ActiveInHierarchy() ? o->GetComponent<engine::RectTransform>() : nullptr;
        if (!rect) return false;
        const engine::UiRect r = _ui->ScreenRect(*rect);
        const engine::Vector2 point{r.X + r.Width * fraction.x, r.Y + r.Height * fraction.y};
        const auto hits = _ui->Raycast(point);
        if (hits.empty()) return false;
        for (const engine::GameObject* p = &hits.front()->GetGameObject(); p; p = p->Parent())
            if (p == o) {
                _app->Script().Tap(point);
                Frames(2);
                return true;
            }
        return false;
    }
    // A finger pressed at the element's centre, moved by `delta` screen pixels in `steps` frames
    // and lifted: steps + 2 frames.
    bool Drag(const std::string& path, engine::Vector2 delta, int steps = 8, std::string* why = nullptr) {
        engine::Vector2 from;
        if (!_driver->TapPoint(path, from, why)) return false;
        _app->Script().Drag(from, from + delta, steps);
        Frames(steps + 2);
        return true;
    }
    // What the label at the path (or the first one below it) reads, tags stripped.
    std::string Text(const std::string& path) const { return _driver->ReadText(path); }
    bool IsVisible(const std::string& path) const { return _driver->IsVisible(path); }
    engine::GameObject* Find(const std::string& path) const { return _driver->Find(path); }
    template <class C>
    C* Get(const std::string& path) const {
        engine::GameObject* o = Find(path);
        return o ? o->GetComponent<C>() : nullptr;
    }
    // As --show does: the object of that name under GameUI, through its show state if a screen.
    bool Show(const std::string& name) { return Client::ShowUnderGameUi(Ui(), name) != nullptr; }
    // Whether the screen at the path is shown (its show state).
    bool IsShown(const std::string& path) const {
        auto* screen = Get<Client::Infrastructure::UI::BaseUI::BaseScreen>(path);
        return screen && screen->ScreenIsShow();
    }

    // A request on a new entity, as a system or a screen raises it.
    template <class T>
    engine::ecs::Entity Raise(T value = {}) {
        auto e = World().NewEntity();
        World().Add<T>(e, value);
        return e;
    }
    // The names of the clips the game has started, in order.
    std::vector<std::string> PlayedClips() { return test_support::PlayedClips(*_session); }

    // The quit a player makes: the save is written.
    void Quit() { _app->NotifyQuit(); }

    engine::Application& App() { return *_app; }
    Client::GameSession& Session() { return *_session; }
    engine::UiDriver& Driver() { return *_driver; }
    engine::UiSystem& Interface() { return *_ui; }
    Client::GameUI& Ui() { return *_session->Entry()._ui.Get(); }
    engine::ecs::World& World() { return *_session->Entry().World(); }
    Client::AudioService& Audio() { return *_session->Entry().Audio(); }
    Client::Data::Core::SharedData& Data() { return _session->Data(); }
    ::Data::PlayerData& Player() { return *_session->Data().PlayerData; }
    const std::filesystem::path& DataFolder() const { return _options.DataFolder; }

private:
    struct Options {
        std::filesystem::path DataFolder;
        std::string Save;
        std::string Content;
    };
    Options _options;
    std::unique_ptr<TempFolder> _ownData;
    std::string _error;
    std::unique_ptr<engine::Application> _app;
    std::unique_ptr<Client::GameSession> _session;
    std::unique_ptr<engine::UiSystem> _ui;
    engine::InterfaceHooks _hooks;
    std::unique_ptr<engine::UiDriver> _driver;
};

// A test that plays the real game from a prepared save of tests/e2e/saves/ in a data folder of its
// own, and can start it again from that folder, as after a quit.
class PreparedSaveTest : public ::testing::Test {
protected:
    explicit PreparedSaveTest(const std::string& save)
        : game(std::make_unique<GameDriver>(PreparedSave(save), data.Path)) {}
    void SetUp() override {
        ASSERT_TRUE(game->Ok()) << game->Error();
        game->Frames(2);
    }
    void Restart() {
        game.reset();
        game = std::make_unique<GameDriver>("", data.Path);
        ASSERT_TRUE(game->Ok()) << game->Error();
        game->Frames(2);
    }

    TempFolder data;
    std::unique_ptr<GameDriver> game;
};

}  // namespace e2e
