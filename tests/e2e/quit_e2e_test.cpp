// How the real executable ends: a termination signal ends it as closing the window does, with the
// save written and exit status 0, in both modes; a save that cannot be written at the end makes the
// exit non-zero; a save that is there but cannot be read stops the start and is left untouched.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/json.h"
#include "game_process.h"

namespace fs = std::filesystem;

namespace {

class DataFolder {
public:
    DataFolder() {
        std::string pattern = (fs::temp_directory_path() / "game-quit-XXXXXX").string();
        Path = ::mkdtemp(pattern.data());
    }
    ~DataFolder() {
        std::error_code ec;
        fs::remove_all(Path, ec);
    }
    fs::path SaveFile() const { return Path / "SaveData" / "Data.PlayerData.json"; }
    fs::path Path;
};

const std::vector<std::string> kQuietSystem = {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy",
                                               "GAME_TIME_ENDPOINT=off"};

// The main menu is up: the game is running its frames.
constexpr const char* kRunning = "Game state: None -> Init";

TEST(QuitE2E, ATerminationSignalSavesAndExitsZeroInBothModes) {
    if (GameExecutable().empty()) GTEST_SKIP() << "the game executable is not built";
    for (const bool headless : {true, false}) {
        for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
            const std::string name =
                std::string(headless ? "headless" : "window") + ", signal " + std::to_string(signal);
            DataFolder data;
            engine::WriteTextFileAtomic(data.SaveFile().string(), R"({"Currency":777})");
            std::vector<std::string> args{"--frames", "100000000",  "--seed",
                                          "1",        "--data-dir", data.Path.string()};
            if (headless) args.insert(args.begin(), "--headless");
            GameProcess game(args, kQuietSystem);
            ASSERT_TRUE(game.Started());
            ASSERT_TRUE(game.WaitFor(kRunning, 20.0)) << name << "\n" << game.Output();
            game.Signal(signal);
            const int status = game.Wait();

            ASSERT_TRUE(WIFEXITED(status)) << name << " ended by signal " << WTERMSIG(status);
            EXPECT_EQ(WEXITSTATUS(status), 0) << name << "\n" << game.Output();
            const auto saved = engine::ReadTextFile(data.SaveFile().string());
            ASSERT_TRUE(saved.has_value()) << name;
            const auto json = engine::Json::parse(*saved);
            EXPECT_EQ(json["IsGameLaunchedBefore"], true) << name << ": the quit wrote the save";
            EXPECT_EQ(json["Currency"], 777.0) << name;
        }
    }
}

// A headless run of five frames on the data folder, to its end.
struct BriefRun {
    bool Ended = false;  // by itself, not by a signal
    int ExitStatus = -1;
    std::string Text;
    const std::string& Output() const { return Text; }
};
BriefRun RunBriefly(const DataFolder& data) {
    GameProcess game({"--headless", "--frames", "5", "--seed", "1", "--data-dir", data.Path.string()},
                     kQuietSystem);
    const int status = game.Wait();
    return {WIFEXITED(status), WIFEXITED(status) ? WEXITSTATUS(status) : -1, game.Output()};
}

TEST(QuitE2E, ASaveThatCannotBeWrittenAtQuitMakesTheExitNonZero) {
    if (GameExecutable().empty()) GTEST_SKIP() << "the game executable is not built";
    DataFolder data;
    // A file where the save folder should be: the folder cannot be made.
    engine::WriteTextFileAtomic((data.Path / "SaveData").string(), "in the way");
    const BriefRun game = RunBriefly(data);
    ASSERT_TRUE(game.Ended);
    EXPECT_NE(game.ExitStatus, 0) << game.Output();
    EXPECT_NE(game.Output().find("Save: could not write " + data.SaveFile().string() +
                                 ": cannot create the folder"),
              std::string::npos)
        << game.Output();
}

TEST(QuitE2E, ASaveThatIsThereButCannotBeReadStopsTheStartAndStaysAsItIs) {
    if (GameExecutable().empty()) GTEST_SKIP() << "the game executable is not built";
    DataFolder data;
    fs::create_directories(data.SaveFile());  // there, and not readable as a file
    const BriefRun game = RunBriefly(data);
    ASSERT_TRUE(game.Ended);
    EXPECT_NE(game.ExitStatus, 0) << game.Output();
    EXPECT_NE(game.Output().find("the game cannot start: Save: " + data.SaveFile().string() +
                                 " cannot be read: Is a directory"),
              std::string::npos)
        << game.Output();
    EXPECT_EQ(game.Output().find(kRunning), std::string::npos) << "no game runs over it";
    EXPECT_TRUE(fs::is_directory(data.SaveFile()));
    std::vector<fs::path> left;
    for (const auto& e : fs::directory_iterator(data.SaveFile().parent_path())) left.push_back(e.path());
    EXPECT_EQ(left, std::vector<fs::path>{data.SaveFile()}) << "nothing set aside";
}

}  // namespace
