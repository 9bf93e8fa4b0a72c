/*
 * Sells one slot of the permanent upgrade grid per tap. RefusalOf judges the tap first and only
 * reads the player data; the handler writes the stat level, the slot and the crystals when the
 * answer is empty. BuyHeroUpgradeCalculate then works out the scroll position from the slot just
 * stored, so it has to run after that write and before the screen is updated.
 */
#include "ui/input/hero_meta_upgrade_screen_input_system.h"

#include <cmath>

#include "core/currency/currency.h"
#include "data/player/player_data.h"
#include "data/runtime/meta_upgrade_grid.h"
#include "data/static/sounds.h"
#include "engine/core/log.h"
#include "engine/ecs/world.h"
#include "ui/kit/base_screen.h"
#include "ui/screens/meta/hero_meta_upgrade_screen.h"

namespace Client {

void HeroMetaUpgradeScreenInputSystem::Init() {
    Infrastructure::UI::BaseUI::SubscribeOnce(
        _eventBus->HeroMetaUpgradeScreen.BuyHeroMetaUpgradeButtonTap, this,
        &HeroMetaUpgradeScreenInputSystem::OnBuyHeroMetaUpgradeButtonTap);
}

std::string HeroMetaUpgradeScreenInputSystem::RefusalOf(double price, int num) const {
    namespace Grid = ::Data::MetaUpgradeGrid;
    const ::Data::PlayerData& player = *_data->PlayerData;
    const int slots = static_cast<int>(player.BuyStateHeroMetaUpgrades.size());
    // Slots are numbered from 1, so a list of 10 entries takes 1 to 9. The test comes first
    // because the number is used as an index right after it.
    if (num < 1 || num >= slots) return engine::Str("there is no slot ", num, " among the ", slots);
    if (player.BuyStateHeroMetaUpgrades[num]) return "it is bought already";
    const int row = Grid::Row(num);
    // Rows count from 0 and hero levels from 1, hence the + 1 in the message: row 4 opens at hero
    // level 5.
    if (!Grid::IsRowUnlocked(row, player.HeroLevel))
        return engine::Str("its row opens at hero level ", row + 1, ", the hero is at ", player.HeroLevel);
    // NaN compares false with everything, so the crystal test alone would let it through and turn
    // the crystals into NaN. A negative price would add crystals.
    if (!std::isfinite(price) || price < 0.0) return engine::Str("the price ", price, " is not a price");
    if (price > player.Crystals)
        return engine::Str("the price ", price, " is above the ", player.Crystals, " crystals");
    return {};
}

void HeroMetaUpgradeScreenInputSystem::OnBuyHeroMetaUpgradeButtonTap(StatType statType, double price,
                                                                     int num) {
    if (const std::string why = RefusalOf(price, num); !why.empty()) {
        engine::Log::Warning(
            engine::Str("HeroMetaUpgradeScreenInputSystem: slot ", num, " is not bought: ", why));
        return;
    }
    ::Data::PlayerData& player = *_data->PlayerData;
    // A stat bought for the first time has no entry yet and starts at level 1.
    if (int* level = player.HeroMetaUpgradeLevel.Find(statType))
        ++*level;
    else
        player.HeroMetaUpgradeLevel.Set(statType, 1);
    player.BuyStateHeroMetaUpgrades[num] = true;
    player.LastBoughtHeroUpgradeNum = num;
    player.Crystals -= price;
    // The price is paid above; the empty request only refreshes the crystal texts.
    engine::ecs::NewEntityWith<SubtractCrystalRequest>(GetWorld());
    BuyHeroUpgradeCalculate();
    if (::HeroMetaUpgradeScreen* screen = _gameUi ? _gameUi->HeroMetaUpgradeScreen.Get() : nullptr) {
        screen->ScrollToLevelInScreen(player.BoughtHeroUpgradeLevel);
        screen->UpdateInfo();
    }
    if (_audioService) _audioService->Play(Data::Sounds::BuyHeroUpgradeSound);
}

void HeroMetaUpgradeScreenInputSystem::BuyHeroUpgradeCalculate() {
    ::Data::PlayerData& player = *_data->PlayerData;
    // Whole-number division: with three columns, slots 1 and 2 give 0, slots 3 to 5 give 1 and
    // slot 6 gives 2.
    player.BoughtHeroUpgradeLevel = player.LastBoughtHeroUpgradeNum / ::Data::MetaUpgradeGrid::Columns;
}

}  // namespace Client
