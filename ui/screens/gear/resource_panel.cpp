/*
 * Writes an amount and its picture in one of three text formats. The two forms for counted amounts
 * show the panel themselves, while the percent form leaves its visibility alone, so a panel hidden
 * by Disable stays hidden there.
 */
#include "ui/screens/gear/resource_panel.h"

#include "ui/kit/ui_refs.h"
#include "ui/kit/ui_texts.h"

namespace Client::Infrastructure::UI::Screens::Equipment {

using BaseUI::MoneyText;
using BaseUI::SetActive;
using BaseUI::SetSprite;
using BaseUI::SetText;

void ResourcePanel::SetResource(const std::string& sprite, double value) {
    SetSprite(resourceImage, sprite);
    SetText(resourceValueText, MoneyText(value * 10.0) + "%");
}

void ResourcePanel::SetResourceWithColor(const std::string& resourceSprite, double value, engine::Color,
                                         const std::string& sprite) {
    Enable();
    SetSprite(resourceImage, resourceSprite);
    SetSprite(backgroundImage, sprite);
    SetText(resourceValueText, "x" + MoneyText(value));
}

void ResourcePanel::SetResourceWithNeeded(const std::string& sprite, double value, double neededValue) {
    Enable();
    SetSprite(resourceImage, sprite);
    const std::string owned = MoneyText(value);
    const std::string needed = MoneyText(neededValue);
    // The raw numbers are compared, not their texts, and an exact match counts as enough: 150 of
    // 150 stays plain, while 40 of 150 wraps just the 40 in the colour tag.
    SetText(resourceValueText, value >= neededValue
                                   ? owned + "/" + needed
                                   : "<color=" + ShortageColor + ">" + owned + "</color>/" + needed);
}

void ResourcePanel::Enable() {
    Show(true);
}

void ResourcePanel::Disable() {
    Show(false);
}

void ResourcePanel::Show(bool shown) {
    SetActive(backgroundImage, shown);
    SetActive(resourceImage, shown);
    SetActive(resourceValueText, shown);
}

}  // namespace Client::Infrastructure::UI::Screens::Equipment
