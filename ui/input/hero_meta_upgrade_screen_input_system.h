#pragma once
// A permanent hero upgrade bought on the hero-upgrade screen: the stat's level, the slot's bought
// state and the crystals change in the player data, the crystal texts are refreshed through an
// empty SubtractCrystalRequest, and the screen scrolls to the new level and redraws. A purchase
// that the player data does not allow changes nothing and is logged.
#include <string>

#include "data/enums.h"
#include "ui/input/user_interface_input_system.h"

namespace Client {

class HeroMetaUpgradeScreenInputSystem : public UserInterfaceInputSystemWithAudio {
public:
    void Init() override;

    // BoughtHeroUpgradeLevel from the last bought slot: a purchase in the third column gives
    // the row after it, one in the first two columns the row itself.
    void BuyHeroUpgradeCalculate();

private:
    void OnBuyHeroMetaUpgradeButtonTap(StatType statType, double price, int num);
    // Why the purchase cannot be made; empty when it can.
    std::string RefusalOf(double price, int num) const;
};

}  // namespace Client
