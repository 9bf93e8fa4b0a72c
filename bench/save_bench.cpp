// Writing and reading the save file of a player who owns 300 items.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "data/player/player_data.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"

namespace {

// A data folder of its own and a record with 300 items, a full gear set and progress.
struct SaveScene {
    SaveScene() {
        engine::Log::SetConsoleLevel(engine::LogLevel::Error);
        // mkdtemp overwrites the six X characters in place, so it needs a writable string; root
        // copies the resulting path before pattern goes out of scope.
        std::string pattern = (std::filesystem::temp_directory_path() / "game-save-bench-XXXXXX").string();
        root = ::mkdtemp(pattern.data());
        engine::Paths::SetPersistentDataPath(root);
        player.InitDefaultValues();
        for (int i = 0; i < 300; ++i) {
            const std::string id = std::to_string(Data::PlayerData::FirstItemId + i);
            // The remainders spread the values evenly: item 47 becomes gear_item_7 with 22 as its
            // second value and rarity 5.
            player.HeroInventory.Set(id, {"gear_item_" + std::to_string(i % 40), i % 25,
                                          static_cast<Client::Data::Rarity>(i % 6)});
        }
        // Ids were handed out up to FirstItemId + 299, so the counter stands at the first unused
        // one.
        player.CreatedItemCounter = Data::PlayerData::FirstItemId + 300;
        for (int slot = 0; slot < 6; ++slot)
            player.HeroEquipment.Set(static_cast<Client::Data::EquipmentType>(slot),
                                     std::to_string(10000 + slot));
        player.Currency = 123456789.25;
        player.Crystals = 4321.5;
        player.HeroLevel = 37;
    }
    ~SaveScene() {
        engine::Paths::SetPersistentDataPath("");
        // With an error code remove_all reports failure without throwing, since an exception
        // leaving a destructor would end the program.
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }

    std::string root;
    Data::PlayerData player;
};

void BM_SaveTextWith300Items(benchmark::State& state) {
    SaveScene scene;
    std::size_t bytes = 0;
    for (auto _ : state) {
        // The record never changes between iterations, so each text has the same content and the
        // last size stands for all.
        std::string text = scene.player.ToJsonText();
        bytes = text.size();
        benchmark::DoNotOptimize(text);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_SaveTextWith300Items);

// The whole save as the game does it: JSON text, temporary file, flush to disk, rename.
void BM_SaveFileWith300Items(benchmark::State& state) {
    SaveScene scene;
    // Only the first iteration can create the file; later ones replace the one already there.
    for (auto _ : state) benchmark::DoNotOptimize(scene.player.SaveData());
}
BENCHMARK(BM_SaveFileWith300Items)->Unit(benchmark::kMillisecond);

void BM_LoadFileWith300Items(benchmark::State& state) {
    SaveScene scene;
    // One untimed save gives the loop a file to read.
    scene.player.SaveData();
    Data::PlayerData loaded;
    for (auto _ : state) {
        // Resetting first gives each load the same starting record instead of the previous result;
        // its cost is part of the measured time.
        loaded.InitDefaultValues();
        benchmark::DoNotOptimize(loaded.LoadData());
    }
    // The count is checked once, after the timing, and so covers the last load.
    if (loaded.HeroInventory.Count() != 300) state.SkipWithError("the load lost items");
}
BENCHMARK(BM_LoadFileWith300Items)->Unit(benchmark::kMicrosecond);

}  // namespace
