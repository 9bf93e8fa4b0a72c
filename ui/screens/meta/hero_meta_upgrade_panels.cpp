/*
 * Draws the permanent-upgrade rows and carries a tap from a cell through to a purchase. A row's
 * UpdateInfoByData works out which slots are bought and unlocked and gives each cell its state.
 * The cell keeps that state, and SelectUpgrade later uses it to fill the one description panel the
 * cells share. A purchase ends in a redraw that comes back through the same UpdateInfoByData
 * calls, so the stored flags tell a cell whether its purchase went through. The OnDisable methods
 * cut the links from the shared buy button to a cell and from the cells to their row.
 */
#include "ui/screens/meta/hero_meta_upgrade_panels.h"

#include <algorithm>

#include "data/player/player_data.h"
#include "data/runtime/meta_upgrade_grid.h"
#include "data/shared/shared_data.h"
#include "data/static/static_data.h"
#include "engine/core/log.h"
#include "engine/tween/scene_tweens.h"
#include "ui/kit/base_screen.h"
#include "ui/kit/ui_texts.h"

using Client::Data::StatType;
using Client::Infrastructure::UI::BaseUI::FixedText;
using Client::Infrastructure::UI::BaseUI::MoneyText;
using Client::Infrastructure::UI::BaseUI::SubscribeOnce;

namespace {

// This overload, the one below and SetText all skip an empty reference, so a panel with one part
// not wired still shows the rest.
void SetActive(const engine::ObjectRef& object, bool active) {
    if (engine::GameObject* o = object.Get()) o->SetActive(active);
}

template <class C>
void SetActive(const engine::Ref<C>& component, bool active) {
    if (C* c = component.Get()) c->GetGameObject().SetActive(active);
}

void SetText(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (engine::Text* t = label.Get()) t->SetText(text);
}

// A rectangle's bounds in the local space of another element.
engine::UiRect BoundsIn(const engine::RectTransform& space, const engine::RectTransform& rect) {
    const auto corners = rect.WorldCorners();
    // Both bounds start from a real corner and not from zero, which would pull the origin into the
    // result: corners from x 40 to x 90 give lo.x 40 and a width of 50.
    engine::Vector2 lo = space.LocalPoint(corners[0]);
    engine::Vector2 hi = lo;
    for (const auto& corner : corners) {
        const engine::Vector2 p = space.LocalPoint(corner);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// The centre of a span of `size` near `centre`, kept inside [lo, hi] where it fits.
float KeepInside(float centre, float size, float lo, float hi) {
    // The lower limit is applied last, so a span too big for the range sticks to `lo` and runs
    // over at `hi`. With size 100 in [0, 300], a centre of 280 becomes 250; in [0, 60] the result
    // is max(50, 10) = 50.
    return std::max(lo + size * 0.5f, std::min(centre, hi - size * 0.5f));
}

}  // namespace

// --- Description ---

void HeroMetaUpgradeDescriptionPanel::UpdateInfoByData(const ::Data::MetaUpgradeData& upgradeData, int level,
                                                       int /*num*/) {
    const float value = upgradeData.GetValueByLevel(level);
    // The percent form follows the value here (below 1), the stat in the cell.
    SetText(valueText, value < 1.0f
                           ? engine::Str(upgradeData.UpgradeName, " +", FixedText(value * 100.0f, 1), "%")
                           : engine::Str(upgradeData.UpgradeName, " +", FixedText(value, 1)));
    SetText(upgradeNameText, upgradeData.UpgradeName);
    SetText(priceText, "<sprite=0> " + MoneyText(upgradeData.GetPriceByLevel(level)));
}

// The level counts from 0 and the text from 1: row 4 asks for level 5, the same number the row
// writes in its levelText.
void HeroMetaUpgradeDescriptionPanel::UpdateReachLevelText(int level) {
    SetText(reachLevelText, engine::Str("Reach level ", level + 1, " to unlock"));
}

// Compares everything in the parent's local space, because the cell and the area may sit elsewhere
// in the hierarchy. Without a parent rectangle the panel stays where it is.
void HeroMetaUpgradeDescriptionPanel::PlaceAt(const engine::RectTransform& cell) {
    auto* self = GetComponent<engine::RectTransform>();
    engine::RectTransform* parent = self ? self->ParentRect() : nullptr;
    if (!parent) return;
    constexpr float gap = 12.0f;
    const engine::UiRect at = BoundsIn(*parent, cell);
    const engine::UiRect inside = area ? BoundsIn(*parent, *area) : parent->Rect();
    const engine::Vector2 size = self->Size();
    // With the cell's top at 200, a panel 100 high is centred at 200 + 12 + 50 = 262 and reaches
    // 312. If the area ends at 300 it goes below instead: a cell bottom at 140 gives 140 - 12 - 50
    // = 78.
    float y = at.Max().y + gap + size.y * 0.5f;
    if (y + size.y * 0.5f > inside.Max().y) y = at.Y - gap - size.y * 0.5f;
    // Near a side edge the panel shifts off the cell's centre. The vertical limit matters when
    // neither side has room; the panel may then overlap the cell.
    const engine::Vector2 centre{KeepInside(at.Center().x, size.x, inside.X, inside.Max().x),
                                 KeepInside(y, size.y, inside.Y, inside.Max().y)};
    // The transform's local position is the pivot; move the anchored position by the difference.
    const engine::Vector2 pivot =
        centre + engine::Vector2{(self->Pivot().x - 0.5f) * size.x, (self->Pivot().y - 0.5f) * size.y};
    // Has to come before the local position is read: the correction below is right only if that
    // position and the anchored position describe the same layout.
    self->Apply();
    const engine::Vector3 now = self->GetTransform().LocalPosition();
    self->SetAnchoredPosition(self->AnchoredPosition() + (pivot - engine::Vector2{now.x, now.y}));
}

// --- Cell ---

void HeroMetaUpgradePanel::UpdateInfoByData(const ::Data::MetaUpgradeData& upgradeData, int level,
                                            bool isBought, bool isCanBuyByLevel,
                                            HeroMetaUpgradeDescriptionPanel* panel, int num) {
    // Kept as a pointer to the caller's record, not a copy, because SelectUpgrade and
    // BuyUpgradeClick read it on later taps.
    _upgradeData = &upgradeData;
    _level = level;
    _isAlreadyBought = isBought;
    _isCanBuyByLevel = isCanBuyByLevel;
    _heroMetaUpgradeDescriptionPanel = panel;
    _myNum = num;
    // A snapshot: SelectUpgrade reads this flag and does not ask again, so a changed balance
    // reaches the cell with the next redraw.
    _isCanBuyByMoney = upgradeData.CanBuyItByLevel(level);

    GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
    SetActive(canUpgradeImage, _isCanBuyByLevel && _isCanBuyByMoney && !_isAlreadyBought);
    upgradeImage.Init();

    const float value = upgradeData.GetValueByLevel(level);
    // Defence is held as a fraction, so 0.05 is multiplied by 100 and shown as a percentage; other
    // stats are shown as they are.
    SetText(valueText, upgradeData.StatType == StatType::Defence ? "+" + FixedText(value * 100.0f, 1) + "%"
                                                                 : "+" + FixedText(value, 1));
    // This method runs again on every redraw, and a plain Add could leave the handler subscribed
    // several times.
    if (ActionButton* select = selectButton.Get())
        SubscribeOnce(select->ClickEvent, this, &HeroMetaUpgradePanel::SelectUpgrade);
    SetColors(_isAlreadyBought);
}

void HeroMetaUpgradePanel::SetColors(bool enabled) {
    // The list holds pointers so that the calls change the cell's own elements and not copies of
    // them.
    for (ColorImageUiElement* element : {&panelImageUi, &outerPanelImageUi, &lineImageUi, &lineImageUi2})
        enabled ? element->SetColorToEnable() : element->SetColorToDisable();
    enabled ? upgradeImage.DisableGrayscale() : upgradeImage.EnableGrayscale();
}

void HeroMetaUpgradePanel::SelectUpgrade() {
    HeroMetaUpgradeDescriptionPanel* panel = _heroMetaUpgradeDescriptionPanel.Get();
    // A cell that has not been filled yet has neither record nor panel, and a tap on it does
    // nothing.
    if (!panel || !_upgradeData) return;
    // Off and on again, so its appearance starts over.
    panel->GetGameObject().SetActive(false);
    panel->GetGameObject().SetActive(true);
    if (auto* cell = GetComponent<engine::RectTransform>()) panel->PlaceAt(*cell);
    panel->UpdateInfoByData(*_upgradeData, _level, _myNum);

    ActionButton* buy = panel->BuyButton();
    // A locked or unaffordable cell leaves the buy button to the cell that had it.
    if (buy && _isCanBuyByLevel && _isCanBuyByMoney) {
        // The button serves all cells. Without this, a cell selected earlier would still hear the
        // click and raise its own purchase too.
        buy->RemoveAllListeners();
        buy->ClickEvent.Add(this, &HeroMetaUpgradePanel::BuyUpgradeClick);
    }
    // All three are switched off first, so that whichever branch follows leaves at most one of
    // them showing.
    SetActive(panel->buyButton, false);
    SetActive(panel->reachLevelText, false);
    SetActive(panel->okImage, false);
    // Bought is tested before the lock, so a bought upgrade shows its mark even in a locked row.
    if (_isAlreadyBought) {
        SetActive(panel->okImage, true);
    } else if (_isCanBuyByLevel) {
        SetActive(panel->buyButton, true);
        // An unlocked upgrade that costs too much still shows the button, but it cannot be
        // pressed.
        if (buy) buy->SetInteractable(_isCanBuyByMoney);
    } else {
        SetActive(panel->reachLevelText, true);
        panel->UpdateReachLevelText(_level);
    }
}

void HeroMetaUpgradePanel::BuyUpgradeClick() {
    if (HeroMetaUpgradeDescriptionPanel* panel = _heroMetaUpgradeDescriptionPanel.Get()) panel->Hide();
    if (!_upgradeData) return;
    // Read before the raise, because the redraw inside it overwrites _isAlreadyBought. Only a
    // change from false to true plays the impact; a refusal leaves false on both sides.
    const bool wasBought = _isAlreadyBought;
    BuyUpgrade.Invoke(_upgradeData->StatType, _upgradeData->GetPriceByLevel(_level), _myNum);
    // A purchase that went through has redrawn every cell from the player data inside that raise;
    // a refused one leaves this cell as it was, so it must not look bought.
    if (!wasBought && _isAlreadyBought) BuyUpgradeImpact();
}

void HeroMetaUpgradePanel::BuyUpgradeImpact() {
    _isAlreadyBought = true;
    if (engine::Image* icon = upgradeImage.image.Get()) {
        // A punch started while an earlier one is still running could take the swollen scale as
        // its resting size, so the icon goes back to its start first.
        engine::tween::Rewind(icon->GetTransform());
        engine::tween::PunchScale(icon->GetTransform(), {0.15f, 0.15f, 0.15f}, 0.3f, 10, 1.0f);
    }
    SetColors(true);
    if (HeroMetaUpgradeDescriptionPanel* panel = _heroMetaUpgradeDescriptionPanel.Get()) {
        SetActive(panel->buyButton, false);
        SetActive(panel->okImage, true);
    }
}

// Only this cell's own handlers are removed, so if another cell has taken over the button since,
// its listener stays.
void HeroMetaUpgradePanel::OnDisable() {
    HeroMetaUpgradeDescriptionPanel* panel = _heroMetaUpgradeDescriptionPanel.Get();
    if (ActionButton* buy = panel ? panel->BuyButton() : nullptr) {
        buy->ClickEvent.Remove(this, &HeroMetaUpgradePanel::BuyUpgradeClick);
        buy->ClickEvent.Remove(this, &HeroMetaUpgradePanel::BuyUpgradeImpact);
    }
}

// --- Row ---

void HeroMetaUpgradesPanel::UpdateInfoByData(int num, int level, Client::Data::Core::SharedData* data,
                                             HeroMetaUpgradeDescriptionPanel* panel) {
    namespace Grid = ::Data::MetaUpgradeGrid;
    if (ActionButton* close = closeUpgradePanelButton.Get()) {
        close->RemoveAllListeners();
        close->ClickEvent.Add(this, &HeroMetaUpgradesPanel::HideUpgradePanel);
    }
    _data = data;
    _heroLevel = level;
    _num = num;
    _upgrades.clear();
    // Stores addresses of the static list's elements, so that list must stay in place while the
    // cells are in use. Its order sets the columns: the second record is column 1.
    for (const auto& upgrade : data->StaticData->HeroMetaUpgradesModifiers) _upgrades.push_back(&upgrade);

    const auto& bought = data->PlayerData->BuyStateHeroMetaUpgrades;
    const bool unlocked = Grid::IsRowUnlocked(num, _heroLevel);
    for (int c = 0; c < Grid::Columns; ++c) {
        HeroMetaUpgradePanel* cell = c < static_cast<int>(panels.size()) ? panels[c].Get() : nullptr;
        // A short panel list, an empty reference or a missing record costs only this column; the
        // loop still fills the others.
        if (!cell || c >= static_cast<int>(_upgrades.size())) {
            engine::Log::Error(
                engine::Str("HeroMetaUpgradesPanel: row ", num, " has no cell or no upgrade for column ", c));
            continue;
        }
        const int slot = Grid::Slot(num, c);
        // A cell past the saved list shows locked and cannot be bought.
        const bool inList = slot < static_cast<int>(bought.size());
        // The row number doubles as the upgrade level, so each row offers the same records one
        // level higher than the row before. `inList` comes first in the condition because it keeps
        // bought[slot] from being read past the end.
        cell->UpdateInfoByData(*_upgrades[c], num, inList && bought[slot], inList && unlocked, panel, slot);
        SubscribeOnce(cell->BuyUpgrade, this, &HeroMetaUpgradesPanel::BuyUpgradeClick);
    }
    SetText(levelText, engine::Str(num + 1));
    if (unlocked) {
        levelImageUi.SetColorToEnable();
        panelImageUi.SetColorToEnable();
    } else {
        levelImageUi.SetColorToDisable();
        panelImageUi.SetColorToDisable();
    }
    // Only the row of the hero's current level carries the lock: the rows above it are closed.
    SetActive(lockImage, _heroLevel == num + 1);
}

// The row keeps no reference to the description panel, so it asks for the hiding through this
// event.
void HeroMetaUpgradesPanel::HideUpgradePanel() {
    CloseUpgradePanel.Invoke();
}

void HeroMetaUpgradesPanel::BuyUpgradeClick(StatType statType, double price, int num) {
    BuyUpgrade.Invoke(statType, price, num);
}

// UpdateInfoByData is what subscribes to the cells, so a row switched on again has to be refilled
// before it passes purchases on.
void HeroMetaUpgradesPanel::OnDisable() {
    for (const auto& ref : panels)
        if (HeroMetaUpgradePanel* cell = ref.Get())
            cell->BuyUpgrade.Remove(this, &HeroMetaUpgradesPanel::BuyUpgradeClick);
}
