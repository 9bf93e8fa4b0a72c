#include "ui/kit/ui_texts.h"

#include "data/utility/utility.h"

namespace Client::Infrastructure::UI::BaseUI {

std::string MoneyText(double value) {
    return DevTools::MyTools::Utility::Format(value, "N0", 1000, 1000, false, true);
}

std::string CurrencyText(double value) {
    return "<sprite=0>" + MoneyText(value);
}

}  // namespace Client::Infrastructure::UI::BaseUI
