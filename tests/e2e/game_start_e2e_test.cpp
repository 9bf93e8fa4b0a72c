// The real game started headless from content/: the set-up before the first frame, the main
// menu and the Init state in frame 1, the save file at the end, and a start that stops on bad
// content with its error and a non-zero exit.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "core/entry/entry_point.h"
#include "core/entry/game_session.h"
#include "data/runtime/runtime_data.h"
#include "data/shared/shared_data.h"
#include "engine/app/application.h"
#include "engine/core/json.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "tests/e2e/game_driver.h"
#include "ui/registry/game_ui.h"

namespace fs = std::filesystem;

namespace {

using Client::Data::GameStateType;
using e2e::GameExecutable;
using e2e::RunGame;
using e2e::RunResult;
using e2e::SaveFile;
using e2e::TempFolder;

// A copy of content/ with one stat record repeated.
fs::path ContentWithRepeatedStat(const fs::path& folder) {
    fs::path content = folder / "content";
    fs::copy(GAME_CONTENT_DIR, content, fs::copy_options::recursive);
    const fs::path stats = content / "tables" / "stats.json";
    // The unnamed input stream closes at the end of this statement, so the same path can be opened
    // again for writing below.
    engine::Json j = engine::Json::parse(std::ifstream(stats));
    // Appending the first record again turns records A, B into A, B, A. The file stays well-formed
    // JSON, so only a check for repeated records can reject it, not the parser.
    j["AllStats"].push_back(j["AllStats"][0]);
    // The unnamed stream flushes and closes at the semicolon, so the whole file is on disk before
    // the caller starts the game on it.
    std::ofstream(stats) << j.dump();
    return content;
}

// A copy of content/ whose file at `relative` opens with a member named twice.
fs::path ContentWithRepeatedKey(const fs::path& folder, const std::string& relative) {
    fs::path content = folder / "content";
    fs::copy(GAME_CONTENT_DIR, content, fs::copy_options::recursive);
    // The file has to be readable, because the result is dereferenced without a check.
    std::string text = *engine::ReadTextFile((content / relative).string());
    // The edit is made in the text, so both equal names really reach the file: {"a": 1} becomes
    // {"Twice": 0, "Twice": 1, "a": 1}. The file needs an opening brace, since replace throws when
    // find returns npos, and at least one member to follow the trailing comma.
    text.replace(text.find('{'), 1, R"({"Twice": 0, "Twice": 1, )");
    std::ofstream(content / relative) << text;
    return content;
}

TEST(GameStartE2E, StartsBeforeTheFirstFrameOpensTheMainMenuAndSavesOnExit) {
    TempFolder data;
    // Set before the session boots, so that the save lands in this test's own folder, where
    // SaveFile looks for it below.
    engine::Paths::SetPersistentDataPath(data.Path.string());
    engine::AppConfig config;
    config.Headless = true;
    config.Frames = 60;
    engine::Application app(config);
    std::string error;
    ASSERT_TRUE(engine::LoadEngineContent(app, GAME_CONTENT_DIR, &error)) << error;
    ASSERT_TRUE(app.Open(&error)) << error;

    // Boot returns null on failure and puts the reason in error, hence the assert before the
    // session is used.
    auto session = Client::GameSession::Boot(app, GAME_CONTENT_DIR, &error);
    ASSERT_NE(session, nullptr) << error;
    Client::EntryPoint& entry = session->Entry();
    ASSERT_TRUE(entry.IsRunning());
    EXPECT_EQ(entry.UpdateSystems()->Name(), " - UPDATE");
    EXPECT_EQ(entry.LateUpdateSystems()->Name(), " - LATE UPDATE");
    EXPECT_EQ(entry.FixedUpdateSystems()->Name(), " - FIXED UPDATE");
    EXPECT_EQ(app.TargetFrameRate(), 60);
    EXPECT_FALSE(fs::exists(data.Path / "clip_cache")) << "headless, the start renders no clip";

    // Before the first frame: every screen prepared, the main menu shown, the state untouched.
    engine::Scene& scene = session->GetScene();
    engine::GameObject* menu = scene.Find("Game/GameUI/MainMenuScreen");
    engine::GameObject* pause = scene.Find("Game/GameUI/PauseScreen");
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(pause, nullptr);
    EXPECT_TRUE(menu->ActiveSelf());
    EXPECT_FALSE(pause->ActiveSelf());
    ::Data::RuntimeData& runtime = *session->Data().RuntimeData;
    EXPECT_EQ(runtime.CurrentGameStateType, GameStateType::None);
    auto* crystals = scene.Find("Game/GameUI/MainMenuScreen/crystalsPanel/moneyText");
    ASSERT_NE(crystals, nullptr);
    EXPECT_EQ(crystals->GetComponent<engine::Text>()->PlainText(), "100")
        << "the start crystals of a new player";

    // One frame on its own separates the set-up from the first update: the state goes from None to
    // Init here, and None is kept as the previous state.
    app.RunFrames(1);
    EXPECT_EQ(runtime.CurrentGameStateType, GameStateType::Init);
    EXPECT_EQ(runtime.PreviousGameStateType, GameStateType::None);
    EXPECT_TRUE(menu->ActiveSelf());

    // With the frame already run this makes 1 + 59 = 60, the total checked next.
    app.RunFrames(59);
    EXPECT_EQ(app.FramesRun(), 60u);
    EXPECT_EQ(runtime.CurrentGameStateType, GameStateType::Init) << "the idle main menu asks for nothing";
    // No save exists after 60 frames, which proves that the file found below was written by the
    // quit notification.
    EXPECT_FALSE(fs::exists(SaveFile(data.Path)));

    app.NotifyQuit();
    ASSERT_TRUE(fs::exists(SaveFile(data.Path)));
    engine::Json saved = engine::Json::parse(std::ifstream(SaveFile(data.Path)));
    EXPECT_EQ(saved["IsGameLaunchedBefore"], true);
    // The session is ended by hand while the application still lives, so that its hooks can be
    // counted. The references taken through the session, such as entry and runtime, must not be
    // used after this.
    session.reset();
    EXPECT_EQ(app.Hooks(engine::Phase::Update).Count(), 0u) << "the game unhooks when its scene ends";
}

TEST(GameStartE2E, ARepeatedDesignerKeyStopsTheStartWithItsError) {
    TempFolder folder;
    engine::Paths::SetPersistentDataPath((folder.Path / "data").string());
    fs::path content = ContentWithRepeatedStat(folder.Path);
    engine::AppConfig config;
    config.Headless = true;
    engine::Application app(config);
    std::string error;
    // Opening succeeds even with the bad table, which shows up only when the session boots.
    ASSERT_TRUE(app.Open(&error)) << error;
    auto session = Client::GameSession::Boot(app, content.string(), &error);
    EXPECT_EQ(session, nullptr);
    EXPECT_NE(error.find("tables"), std::string::npos) << error;
    EXPECT_EQ(app.Hooks(engine::Phase::Update).Count(), 0u);
}

// The tables are read while the templates are built; with both broken, the start still reports
// the tables.
TEST(GameStartE2E, WithBrokenTablesAndTemplatesTheStartReportsTheTables) {
    TempFolder folder;
    engine::Paths::SetPersistentDataPath((folder.Path / "data").string());
    fs::path content = ContentWithRepeatedStat(folder.Path);
    // Whichever template the directory lists first will do. Opening it for writing empties it, so
    // the broken text becomes its whole content.
    std::ofstream(fs::directory_iterator(content / "templates")->path()) << "{ not json";
    engine::AppConfig config;
    config.Headless = true;
    engine::Application app(config);
    std::string error;
    ASSERT_TRUE(app.Open(&error)) << error;
    engine::LogCapture log;
    EXPECT_EQ(Client::GameSession::Boot(app, content.string(), &error), nullptr);
    EXPECT_NE(error.find("the designer tables"), std::string::npos) << error;
    EXPECT_EQ(error.find("templates"), std::string::npos) << error;
}

// Every content file the start reads is read strictly: the last of two equal member names does
// not silently win, the start stops naming the file and the key.
TEST(GameStartE2E, ARepeatedKeyInAnyContentFileStopsTheStartNamingFileAndKey) {
    // The name is read from the original folder and holds for every copy, as copying keeps file
    // names.
    const std::string firstTemplate =
        fs::directory_iterator(fs::path(GAME_CONTENT_DIR) / "templates")->path().filename().string();
    for (const std::string& relative :
         {std::string("scene.json"), "templates/" + firstTemplate, std::string("audio/clips/effects.json"),
          std::string("physics.json"), std::string("sprites.json"), std::string("tables/balance.json")}) {
        // Each pass needs an empty folder: fs::copy without an overwrite option fails on files
        // that already exist, and the previous pass's damage would remain.
        TempFolder folder;
        engine::Paths::SetPersistentDataPath((folder.Path / "data").string());
        const fs::path content = ContentWithRepeatedKey(folder.Path, relative);
        engine::AppConfig config;
        config.Headless = true;
        engine::Application app(config);
        engine::LogCapture log;  // the tables list their errors in the log
        std::string error;
        std::unique_ptr<Client::GameSession> session;
        // The steps stop at the first failure, leaving the session null and that step's message in
        // error. The test therefore holds whichever step reads the damaged file.
        if (engine::LoadEngineContent(app, content.string(), &error) && app.Open(&error))
            session = Client::GameSession::Boot(app, content.string(), &error);
        EXPECT_EQ(session, nullptr) << relative;
        std::vector<std::string> lines{error};
        for (const auto& line : log.Lines()) lines.push_back(line.Text);
        // One single line has to hold the file, the words "repeated key" and the key; finding them
        // spread over several lines does not count.
        const bool named = std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
            return line.find(relative) != std::string::npos &&
                   line.find("repeated key") != std::string::npos && line.find("Twice") != std::string::npos;
        });
        EXPECT_TRUE(named) << relative << ": " << error;
    }
}

TEST(GameStartE2E, HeadlessExecutableRunsSixtyFramesAndWritesTheSave) {
    if (GameExecutable().empty()) GTEST_SKIP() << "the game executable is not built";
    TempFolder data;
    // The game is started through its command line here, so the folder is passed as an option
    // instead of being set through Paths.
    RunResult run = RunGame("--headless --frames 60 --seed 1 --data-dir " + data.Path.string());
    EXPECT_EQ(run.Status, 0) << run.Output;
    const auto menu = run.Output.find("Screen shown: MainMenuScreen");
    const auto init = run.Output.find("Game state: None -> Init");
    EXPECT_NE(menu, std::string::npos) << run.Output;
    EXPECT_NE(init, std::string::npos) << run.Output;
    // Offsets in the output stand for order in time. The npos checks above are needed because a
    // missing state line would give npos, the largest value, and pass this comparison.
    EXPECT_LT(menu, init) << "the main menu opens in the set-up, the state follows in frame 1";
    EXPECT_TRUE(fs::exists(SaveFile(data.Path)));
}

TEST(GameStartE2E, HeadlessExecutableExitsNonZeroOnBadContent) {
    if (GameExecutable().empty()) GTEST_SKIP() << "the game executable is not built";
    TempFolder folder;
    fs::path content = ContentWithRepeatedStat(folder.Path);
    RunResult run = RunGame("--headless --frames 5 --content " + content.string() + " --data-dir " +
                            (folder.Path / "data").string());
    EXPECT_NE(run.Status, 0) << run.Output;
    EXPECT_NE(run.Output.find("repeated key"), std::string::npos) << run.Output;
    EXPECT_NE(run.Output.find("the game cannot start"), std::string::npos) << run.Output;
    // Here npos is the wanted result: no state change may be printed, as the start has to stop
    // before any frame runs.
    EXPECT_EQ(run.Output.find("Game state:"), std::string::npos) << "no empty game runs";
    EXPECT_FALSE(fs::exists(SaveFile(folder.Path / "data")));
}

}  // namespace
