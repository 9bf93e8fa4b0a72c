#pragma once
// The draw of the three in-run upgrade cards offered after a shooting level. One procedure serves
// the run and the designers' test draw; what differs between the two is a table of options. Every
// random choice (the fallback cards, the shuffles, the game temperature) is a draw of the engine's
// random stream, so tests can script a whole offer.
#include <array>
#include <vector>

#include "data/enums.h"

namespace Data {
class UpgradeData;
}
namespace Client::Data::Core {
class SharedData;
}

namespace Client {

// The levels bought in this world of the three heal cards.
struct HealLevels {
    int Heal25 = 0;
    int Heal50 = 0;
    int Heal100 = 0;
};

// One row of the heal rule: below this share of health, this heal card, when the levels allow it.
struct HealRow {
    float HpBelow = 0.0f;
    Data::UpgradeType Card = Data::UpgradeType::FreeMaxHp;
    bool (*LevelsAllow)(const HealLevels&) = nullptr;  // null: no level test
};

struct UpgradeDrawOptions {
    // The value of BalanceData.IsTestUpgrades under which this draw acts.
    bool ActsWhenTestUpgrades = false;
    // Every pass of every card also requires UpgradeData.IsTesting.
    bool RequiresIsTesting = false;
    // The rarity that pass A requires of card 2, at least.
    int Card2RarityAtLeast = 1;
    // The heal rule: FreeMaxHp while the world's earnings are below this, else the first row that
    // holds, else FreeMaxHp.
    double FreeMaxHpBelowEarnings = 0.0;
    std::array<HealRow, 3> HealRows{};
};

// The run's draw and the designers' test draw.
extern const UpgradeDrawOptions RunUpgradeDraw;
extern const UpgradeDrawOptions TestUpgradeDraw;

// Draws one offer: exactly three records of StaticData.AllUpgrades, card 1 to card 3. At least one
// of them passes CanBuyIt(): when none of the drawn cards does, card 1 becomes FreeMaxHp, which the
// table loader keeps free. Reads the hero's health, so the hero entity must be alive.
std::vector<::Data::UpgradeData*> DrawUpgradeOffer(Data::Core::SharedData& data,
                                                   const UpgradeDrawOptions& options);

}  // namespace Client
