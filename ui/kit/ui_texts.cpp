/*
 * Turns numbers into label text, handing amounts and fixed decimals to the shared Utility
 * formatter and floats to std::to_chars.
 */
#include "ui/kit/ui_texts.h"

#include <charconv>

#include "data/utility/utility.h"

namespace Client::Infrastructure::UI::BaseUI {

std::string MoneyText(double value) {
    return DevTools::MyTools::Utility::Format(value, "N0", 1000, 1000, false, true);
}

std::string CurrencyText(double value) {
    return "<sprite=0>" + MoneyText(value);
}

std::string FixedText(double value, int decimals) {
    std::string text = DevTools::MyTools::Utility::FormatNumber(value, decimals);
    // Only the grouping commas go: "1,234.5" becomes "1234.5".
    std::erase(text, ',');
    return text;
}

std::string NumberText(float value) {
    char buffer[64];
    // to_chars ignores the locale, so the decimal separator stays a dot.
    const auto [end, ec] =
        std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::general, 7);
    return ec == std::errc() ? std::string(buffer, end) : std::string();
}

}  // namespace Client::Infrastructure::UI::BaseUI
