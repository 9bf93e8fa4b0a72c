// The headless game killed with SIGKILL at random moments of repeated runs on one data folder,
// some of the kills while it writes the save: the value planted in the save before each run never
// goes back, and every save file and set-aside copy that survives is complete. 50 runs by
// default (10 in the sanitizer build, whose game starts several times slower);
// GAME_KILL_RUNS=1000 runs more, GAME_KILL_SEED repeats a sequence.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "engine/core/json.h"
#include "game_process.h"

namespace fs = std::filesystem;

namespace {

#ifdef __SANITIZE_ADDRESS__
constexpr int kDefaultRuns = 10;
#else
constexpr int kDefaultRuns = 50;
#endif

int FromEnvironment(const char* name, int fallback) {
    const char* value = std::getenv(name);
    return value && *value ? std::atoi(value) : fallback;
}

// The save text as the game logs it when it loads or writes the file.
constexpr const char* kSaveLine = "[info] {\"IsGameLaunchedBefore\"";

// A save with progress and a thousand items, so that writing it takes a moment; in the game's own
// order of keys, so that its text is logged at the load as at the save.
engine::OrderedJson PlantedSave() {
    engine::OrderedJson save = engine::OrderedJson::parse(
        *engine::ReadTextFile(GAME_SOURCE_DIR "/tests/fuzz/corpus/save/with_progress.json"));
    auto& keys = save["HeroInventory"]["keyData"];
    auto& values = save["HeroInventory"]["valueData"];
    const engine::OrderedJson item = values[0];
    for (int i = static_cast<int>(keys.size()); i < 1000; ++i) {
        keys.push_back(std::to_string(10000 + i));
        values.push_back(item);
    }
    save["CreatedItemCounter"] = 11000;
    return save;
}

TEST(KillE2E, KillsAtRandomMomentsNeverLoseTheSavedValueOrLeaveACutOffFile) {
    if (GameExecutable().empty()) GTEST_SKIP() << "the game executable is not built";
    const int runs = FromEnvironment("GAME_KILL_RUNS", kDefaultRuns);
    const int seed = FromEnvironment("GAME_KILL_SEED", 20240);
    std::mt19937 random(static_cast<std::uint32_t>(seed));

    std::string pattern = (fs::temp_directory_path() / "game-kill-XXXXXX").string();
    const fs::path data = ::mkdtemp(pattern.data());
    const fs::path saveFile = data / "SaveData" / "Data.PlayerData.json";
    engine::OrderedJson save = PlantedSave();
    const std::vector<std::string> env{"SDL_AUDIODRIVER=dummy", "GAME_TIME_ENDPOINT=off"};
    auto arguments = [&](int frames) {
        return std::vector<std::string>{"--headless", "--frames",   std::to_string(frames), "--seed",
                                        "1",          "--data-dir", data.string()};
    };

    // How long a whole run takes here, to spread the kills over it.
    engine::WriteTextFileAtomic(saveFile.string(), save.dump());
    const auto start = std::chrono::steady_clock::now();
    GameProcess timed(arguments(120), env);
    ASSERT_EQ(timed.Wait(), 0) << timed.Output();
    const double runSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    int killed = 0, killedWhileSaving = 0, finished = 0, failures = 0;
    for (int run = 1; run <= runs; ++run) {
        // A new value before every run: the game's save must carry it, or the file keep it.
        save["Currency"] = run;
        ASSERT_TRUE(engine::WriteTextFileAtomic(saveFile.string(), save.dump()));

        GameProcess game(arguments(std::uniform_int_distribution<int>(1, 120)(random)), env);
        ASSERT_TRUE(game.Started());
        bool sawSave = false;
        if (run % 2 == 0) {
            // Right when the save is being written: its text is logged just before (the first
            // time the text is logged is when the file is loaded).
            sawSave = game.WaitFor(kSaveLine, 30.0, 2);
        } else {
            game.ReadFor(std::uniform_real_distribution<double>(0.0, runSeconds * 1.2)(random));
            sawSave = game.Count(kSaveLine) >= 2;
        }
        game.Signal(SIGKILL);
        const int status = game.Wait();
        if (WIFSIGNALED(status)) {
            ++killed;
            killedWhileSaving += sawSave;
        } else {
            ++finished;
            EXPECT_EQ(WEXITSTATUS(status), 0) << "run " << run << "\n" << game.Output();
        }

        const auto text = engine::ReadTextFile(saveFile.string());
        const auto json = text ? engine::ParseJson(*text) : std::nullopt;
        const bool whole = json && json->is_object() && json->value("Currency", -1.0) == run &&
                           (*json)["HeroInventory"]["keyData"].size() == 1000;
        if (!whole) ++failures;
        EXPECT_TRUE(whole) << "run " << run << " (seed " << seed << "): the save is "
                           << (text ? text->substr(0, 200) : std::string("gone"));
        for (const auto& entry : fs::directory_iterator(saveFile.parent_path())) {
            const std::string name = entry.path().filename().string();
            if (name.find(".corrupt-") == std::string::npos || name.ends_with(".tmp")) continue;
            const auto copy = engine::ReadTextFile(entry.path().string());
            EXPECT_TRUE(copy && engine::ParseJson(*copy)) << "run " << run << ": a cut-off copy " << name;
        }
        if (HasFailure()) break;
    }
    std::cout << "kill test: " << runs << " runs (seed " << seed << "), " << killed << " killed ("
              << killedWhileSaving << " while saving), " << finished << " ended by themselves, " << failures
              << " with a lost or cut-off save\n";
    std::error_code ec;
    fs::remove_all(data, ec);
}

}  // namespace
