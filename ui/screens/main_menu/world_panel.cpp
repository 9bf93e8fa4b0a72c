/*
 * Fills a world's card from its record and from how far the player has got. Both updates end in
 * the three-argument one, which readies the image's material, writes the texts, then sets the
 * marks and the grey. The world numbers they compare are zero-based ids.
 */
#include "ui/screens/main_menu/world_panel.h"

#include <algorithm>

#include "data/player/player_data.h"
#include "data/static/enum_names.h"
#include "data/static/records.h"
#include "data/utility/utility.h"
#include "engine/core/log.h"
#include "ui/kit/widgets.h"

using Client::Infrastructure::UI::BaseUI::SetActive;
using Client::Infrastructure::UI::BaseUI::SetText;

void WorldPanel::Awake() {
    // Made is set only once there is an image, so a call that came too early can be followed by
    // one that works.
    if (_mat.Made || !worldImage) return;
    _mat.Grey.image = worldImage;
    _mat.Grey.Init();
    _mat.Made = true;
}

void WorldPanel::UpdateInfoByData(const ::Data::WorldData& worldData, int currentWorld) {
    UpdateInfoByData(worldData, currentWorld, currentWorld);
}

void WorldPanel::UpdateInfoByData(const ::Data::WorldData& worldData, int currentWorld, int reachedWorld) {
    // A card updated before its object first woke still greys alone.
    Awake();
    SetText(chapterNumText, engine::Str("CHAPTER ", worldData.Id + 1));
    SetText(chapterNameText, worldData.WorldName);
    engine::Color color = engine::Color::White();
    if (!TextColorByDifficulty.TryGetValue(worldData.Difficulty, color))
        engine::Log::Warning(engine::Str("WorldPanel '", GetGameObject().Path(),
                                         "': no colour for difficulty ",
                                         Client::Data::EnumToString(worldData.Difficulty)));
    SetText(chapterDifficultyText, engine::Str("<", Client::DevTools::MyTools::Utility::ToRGBHex(color), ">",
                                               Client::Data::EnumToString(worldData.Difficulty)));
    if (engine::Image* image = worldImage.Get()) image->Sprite = engine::AssetId{worldData.WorldSprite};

    // With current world 2 and reached world 4, worlds 0 to 3 show as completed, 2 also has the
    // rays and the hero, 4 is open without a mark, and 5 is locked and grey.
    const bool locked = worldData.Id > reachedWorld;
    SetActive(raysGo, worldData.Id == currentWorld);
    SetActive(heroImage, worldData.Id == currentWorld);
    SetActive(lockGo, locked);
    SetActive(completedGo, worldData.Id < reachedWorld);
    if (locked)
        _mat.Grey.EnableGrayscale();
    else
        _mat.Grey.DisableGrayscale();
}

int WorldPanel::FurthestReachedWorld(const ::Data::PlayerData& player, int worldCount) {
    // With 10 worlds, an EventWorldIdx of 10 is cut to 9, the last id; a larger WorldIdx wins over
    // it.
    return std::max(player.WorldIdx, std::min(player.EventWorldIdx, worldCount - 1));
}
