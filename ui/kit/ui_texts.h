#pragma once
// The texts every screen writes the same way.
#include <string>

namespace Client::Infrastructure::UI::BaseUI {

// A money amount, price, reward or count as the screens show it: the game's short notation
// ("1.5k", "12M").
std::string MoneyText(double value);
// A coin or crystal amount: the label's inline sprite (its sheet's sprite 0), then the amount.
std::string CurrencyText(double value);

}  // namespace Client::Infrastructure::UI::BaseUI
