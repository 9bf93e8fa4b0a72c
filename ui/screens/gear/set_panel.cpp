/*
 * Builds a set's title from its enum name; the free function lets other code show the same title
 * without a panel.
 */
#include "ui/screens/gear/set_panel.h"

#include "data/static/enum_names.h"
#include "ui/kit/ui_refs.h"

namespace Client::Infrastructure::UI::Screens::Equipment {

std::string SetTitle(Client::Data::SetType setType) {
    return Client::Data::EnumToString(setType) + " Set";
}

void SetPanel::UpdateData(Client::Data::SetType setType) {
    BaseUI::SetText(setNameText, SetTitle(setType));
}

}  // namespace Client::Infrastructure::UI::Screens::Equipment
