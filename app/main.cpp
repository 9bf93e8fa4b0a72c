// The game executable: reads the command line, sets up the folders, the random stream and the
// Application, boots the game and runs it.
#include <SDL2/SDL.h>

#include <filesystem>
#include <iostream>
#include <random>

#include "app/game_boot.h"
#include "engine/app/application.h"
#include "engine/app/command_line.h"
#include "engine/app/quit_signals.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/core/random.h"

namespace {

constexpr int kHeadlessDefaultFrames = 600;

// SDL ends the base path with a separator, so the folder name is appended directly; the string
// belongs to the caller and goes back through SDL_free. When SDL returns null, the folder is
// looked for under the working directory.
std::string DefaultContentFolder() {
    std::string base = "./";
    if (char* path = SDL_GetBasePath()) {
        base = path;
        SDL_free(path);
    }
    return base + "content";
}

// The path need not exist: dots are folded by text alone and symbolic links stay unresolved. On
// failure the input comes back unchanged.
std::string Absolute(const std::string& path) {
    std::error_code ec;
    std::filesystem::path p = std::filesystem::absolute(path, ec);
    return ec ? path : p.lexically_normal().string();
}

}  // namespace

int main(int argc, char** argv) {
    engine::CommandLine options;
    std::string error;
    if (!engine::ParseCommandLine(argc, argv, options, &error)) {
        std::cerr << "game: " << error << "\n\n" << engine::CommandLineUsage("game");
        return 2;
    }
    if (options.Help) {
        std::cout << engine::CommandLineUsage("game");
        return 0;
    }
    // From here on SIGTERM, SIGINT and SIGHUP end the run as closing the window does, saving.
    engine::QuitSignals::Install();

    // Tests whether a seed was given, not its value, so a seed of 0 counts.
    std::uint32_t seed = options.Seed ? *options.Seed : std::random_device{}();
    engine::Random::Seed(seed);
    engine::Log::Info(
        engine::Str("random seed: ", seed, options.Seed ? "" : " (repeat the run with --seed)"));

    if (!options.DataDir.empty()) engine::Paths::SetPersistentDataPath(Absolute(options.DataDir));
    engine::Log::Info("data folder: " + engine::Paths::PersistentDataPath());

    std::string content = Absolute(options.ContentDir.empty() ? DefaultContentFolder() : options.ContentDir);
    if (!std::filesystem::is_directory(content)) {
        engine::Log::Error("content folder not found: " + content + " (give one with --content DIR)");
        return 1;
    }
    // GameBoot compares this path with the folder of the read started below and drops the read
    // when they differ, so both calls take the same string.
    engine::Paths::SetContentPath(content);
    engine::Log::Info("content folder: " + content);
    // The game's files are parsed on helper threads while the window opens.
    StartReadingGameContent(content);

    engine::AppConfig config;
    config.Headless = options.Headless;
    // With 50 frames asked for, both modes get 50; with 0, a headless run gets 600 and a windowed
    // one -1.
    config.Frames = options.Frames > 0 ? options.Frames : (options.Headless ? kHeadlessDefaultFrames : -1);
    config.ScreenshotPath = options.Screenshot;
    engine::Application app(config);

    if (!engine::LoadEngineContent(app, content, &error)) {
        engine::Log::Error(error);
        return 1;
    }
    if (!app.Open(&error)) {
        engine::Log::Error(error);
        return 1;
    }
    if (!GameBoot(app, options, &error)) {
        engine::Log::Error("the game cannot start: " + error);
        return 1;
    }
    const int status = app.Run();
    // Asked after the run: the quit listener keeps the options' result before it lets go of the
    // game, and a failed option turns even a status of 0 into 1.
    return GameOptionsFailed() ? 1 : status;
}
