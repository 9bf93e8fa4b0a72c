// The save reader with its repairs, on any text: it never crashes, and what it keeps is stable: the
// record saved after a load, loaded again, needs no repair, drops nothing and saves the same text.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "data/player/player_data.h"
#include "data/shared/shared_data.h"
#include "data/static/content_loader.h"
#include "engine/core/json.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "fuzz_support.h"

namespace {

namespace fs = std::filesystem;
using Data::Base::LoadResult;

struct Setup {
    Client::Data::ContentTables Tables;
    fs::path SaveFolder;
    fs::path SaveFile;
    int Repairs = 0;  // "Save repair:" warnings since the last reset

    Setup() {
        engine::Log::SetConsoleEnabled(false);
        // The shipped tables, so that worlds, items and tasks are checked as in the game.
        Client::Data::LoadContentTables(GAME_CONTENT_DIR, Tables);
        engine::Paths::SetPersistentDataPath(fuzz::ScratchFolder().string());
        SaveFolder = fuzz::ScratchFolder() / "SaveData";
        SaveFile = SaveFolder / "Data.PlayerData.json";
        engine::Log::AddSink([this](const engine::LogLine& line) {
            if (line.Level == engine::LogLevel::Warning && line.Text.rfind("Save repair:", 0) == 0) ++Repairs;
        });
    }

    // A new record read from the save file as the start does; the result of its load.
    LoadResult Load(Data::PlayerData& player) {
        Client::Data::Core::SharedData shared;
        shared.StaticData = &Tables.Static;
        shared.BalanceData = &Tables.Balance;
        shared.PlayerData = &player;
        player.InjectData(shared);
        return player.LoadData();
    }
    // Empties the save folder of what a load set aside.
    void Clear() {
        std::error_code ec;
        fs::remove_all(SaveFolder, ec);
        fs::create_directories(SaveFolder, ec);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Setup setup;
    setup.Clear();
    engine::WriteTextFileAtomic(setup.SaveFile.string(),
                                std::string(reinterpret_cast<const char*>(data), size));

    Data::PlayerData first;
    const LoadResult result = setup.Load(first);
    if (result == LoadResult::Unreadable) return 0;
    const std::string saved = first.ToJsonText();

    setup.Clear();
    engine::WriteTextFileAtomic(setup.SaveFile.string(), saved);
    setup.Repairs = 0;
    Data::PlayerData second;
    fuzz::Require(setup.Load(second) == LoadResult::Loaded,
                  "a saved record loads back without errors: " + saved);
    fuzz::Require(setup.Repairs == 0, "a saved record needs no repair: " + saved);
    fuzz::Require(second.ToJsonText() == saved, "a saved record loads back as the same text: " + saved);
    return 0;
}
