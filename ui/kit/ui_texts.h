#pragma once
// The texts every screen writes the same way.
#include <string>

namespace Client::Infrastructure::UI::BaseUI {

// A money amount, price, reward or count as the screens show it: the game's short notation
// ("1.5k", "12M").
std::string MoneyText(double value);
// A coin or crystal amount: the label's inline sprite (its sheet's sprite 0), then the amount.
std::string CurrencyText(double value);
// A number with that many decimals and no digit grouping ("0.0" gives "1234.5"); halves round
// away from zero.
std::string FixedText(double value, int decimals);
// A float as the game's default number text: at most seven significant digits, no trailing
// zeros ("3", "0.05", "15" for 0.15 x 100).
std::string NumberText(float value);

}  // namespace Client::Infrastructure::UI::BaseUI
