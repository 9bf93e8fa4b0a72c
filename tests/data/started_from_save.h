#pragma once
// One case of a table of save texts: the text as the save file of a fresh data folder, and a
// record to start from it with the tables of a test's shared data object.
#include <string>

#include "data/player/player_data.h"
#include "data/shared/shared_data.h"
#include "engine/core/log.h"
#include "temp_data_folder.h"

struct StartedFromSave {
    StartedFromSave(const Client::Data::Core::SharedData& tables, const std::string& text) : Shared(tables) {
        Shared.PlayerData = &Player;
        Folder.WriteSave(text);
    }

    TempDataFolder Folder;  // first: the others live in its data folder
    engine::LogCapture Log;
    Data::PlayerData Player;
    Client::Data::Core::SharedData Shared;
};
