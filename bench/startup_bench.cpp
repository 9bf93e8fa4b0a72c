// The game executable's start, as a player meets it: `game --help` (loading the program and its
// libraries, then leaving) against `game --headless --frames 1` (that, plus reading the content,
// building the scene, one frame, saving and leaving). The difference is what the game's own
// start costs. Each run is a fresh process; the data folder is made by the first run and read by
// the rest, as for a returning player. GAME_BENCH_BINARY names another build of the game to time.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

// Runs the game with these arguments, its output thrown away; false if it did not exit with 0.
bool RunGame(const std::vector<std::string>& arguments) {
    const char* other = std::getenv("GAME_BENCH_BINARY");
    std::vector<std::string> words{other && *other ? other : GAME_BINARY};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (auto& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int failed = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    return failed == 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void Run(benchmark::State& state, const std::vector<std::string>& arguments) {
    // No run reaches outside the machine.
    setenv("GAME_TIME_ENDPOINT", "off", 1);
    const std::string data = (std::filesystem::temp_directory_path() / "game-startup-bench").string();
    std::filesystem::remove_all(data);
    std::vector<std::string> words = arguments;
    if (arguments.front() != "--help")
        words.insert(words.end(), {"--content", GAME_CONTENT_DIR, "--data-dir", data});
    for (auto _ : state)
        if (!RunGame(words)) {
            state.SkipWithError("the game did not exit cleanly");
            break;
        }
    std::filesystem::remove_all(data);
}

void BM_GameHelp(benchmark::State& state) {
    Run(state, {"--help"});
}
BENCHMARK(BM_GameHelp)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);

void BM_GameFirstFrame(benchmark::State& state) {
    Run(state, {"--headless", "--frames", "1"});
}
BENCHMARK(BM_GameFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);

}  // namespace
