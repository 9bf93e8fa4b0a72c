/*
 * Runs one offer of upgrade cards, from filling the panels to reporting the player's choice. The
 * cards must be in _upgradeDatas before the screen is shown, because showing it triggers
 * UpdateInfo, which deals them out to the panels and listens for purchases. A purchase or a skip
 * then ends the offer, and _isUpgraded lets only the first of them through. Both hide the screen
 * before telling the event bus, a purchase after a delay and a skip at once.
 */
#include "ui/screens/cards/choose_upgrade_screen.h"

#include <algorithm>

#include "core/services/audio/audio_service.h"
#include "data/player/player_data.h"
#include "data/shared/shared_data.h"
#include "data/static/records.h"
#include "data/static/sounds.h"
#include "data/static/static_data.h"
#include "engine/core/log.h"
#include "ui/bus/user_interface_event_bus.h"
#include "ui/kit/ui_punches.h"
#include "ui/kit/ui_refs.h"
#include "ui/kit/ui_texts.h"

using Client::Infrastructure::UI::BaseUI::CurrencyText;
using Client::Infrastructure::UI::BaseUI::PunchLabel;
using Client::Infrastructure::UI::BaseUI::SetActive;
using Client::Infrastructure::UI::BaseUI::SetText;
using Client::Infrastructure::UI::BaseUI::SubscribeOnce;

void ChooseUpgradeScreen::ManualStart() {
    SubscribeOnce(onShowScreen, this, &ChooseUpgradeScreen::UpdateInfo);
    if (ActionButton* skip = skipButton.Get())
        SubscribeOnce(skip->ClickEvent, this, &ChooseUpgradeScreen::OnSkipUpgrade);
}

// Prices below 101 give 0, those from 101 up to but not including 200 give 1, and the rest give 2.
// So 100 gives 0, 101 and 199 give 1, and 200 gives 2.
int ChooseUpgradeScreen::CardSpriteIndex(double price) {
    if (price < 101.0) return 0;
    if (price < 200.0) return 1;
    return 2;
}

// Takes the smaller count, so four cards on three panels give 3 and two cards give 2.
std::size_t ChooseUpgradeScreen::ShownCardCount() const {
    return std::min(_upgradeDatas.size(), upgradePanels.size());
}

void ChooseUpgradeScreen::UpdateInfo() {
    // Reopens the choice; without this, a second offer would ignore every tap.
    _isUpgraded = false;
    // Handlers from the previous offer go first, from all panels. Otherwise a panel used twice
    // would report one purchase twice.
    for (const auto& ref : upgradePanels)
        if (UpgradePanel* panel = ref.Get())
            panel->BuyUpgrade.Remove(this, &ChooseUpgradeScreen::OnBuyUpgrade);

    if (_upgradeDatas.size() > upgradePanels.size())
        engine::Log::Warning(engine::Str("ChooseUpgradeScreen: an offer of ", _upgradeDatas.size(),
                                         " cards for ", upgradePanels.size(),
                                         " panels; the cards past them are left out"));
    const auto& sprites = Data->StaticData->UpgradeCardSprites;
    const auto& levels = Data->PlayerData->UpgradesLevel;
    // Walks the panels rather than the cards, so that panels beyond a short offer are hidden as
    // well.
    for (std::size_t i = 0; i < upgradePanels.size(); ++i) {
        UpgradePanel* panel = upgradePanels[i].Get();
        if (!panel) continue;
        ::Data::UpgradeData* card = i < _upgradeDatas.size() ? _upgradeDatas[i] : nullptr;
        const int* level = card ? levels.Find(card->UpgradeType) : nullptr;
        if (card && !level)
            engine::Log::Error(engine::Str("ChooseUpgradeScreen: the saved levels have no ",
                                           Client::Data::EnumToString(card->UpgradeType),
                                           "; its card is not offered"));
        // A missing card leaves its panel hidden.
        panel->GetGameObject().SetActive(level != nullptr);
        if (!level) continue;
        // Fewer than three sprites stop the start (a content error), so the index is always there.
        const auto sprite = static_cast<std::size_t>(CardSpriteIndex(card->GetPrice()));
        panel->UpdateInfoByData(*card, *level, static_cast<int>(i),
                                sprite < sprites.size() ? sprites[sprite] : "");
        panel->BuyUpgrade.Add(this, &ChooseUpgradeScreen::OnBuyUpgrade);
    }
    // Has to follow the loop, since HasBuyableCard reads the active state and card that the loop
    // has just given each panel. Skipping is offered only when no shown card can be bought.
    SetActive(skipButton, !HasBuyableCard());

    EnableLayout();
    if (AudioService) AudioService->Play(Client::Data::Sounds::ShowSkillsSound);
    // Repeats the layout request after LayoutDelay, in addition to the immediate one above.
    Routines().StartRoutine(EnableLayoutLater(engine::Ref<ChooseUpgradeScreen>(this)));
}

bool ChooseUpgradeScreen::HasBuyableCard() const {
    for (std::size_t i = 0; i < ShownCardCount(); ++i) {
        const UpgradePanel* panel = upgradePanels[i].Get();
        // A hidden panel may still hold the card of an earlier offer, so only active ones count.
        if (panel && panel->GetGameObject().ActiveSelf() && panel->_upgradeData &&
            panel->_upgradeData->CanBuyIt())
            return true;
    }
    return false;
}

void ChooseUpgradeScreen::EnableLayout() {
    engine::HorizontalLayoutGroup* layout = horizontalLayoutGroup.Get();
    if (!layout) return;
    layout->SetEnabled(true);
    layout->SetDirty();
}

// The reference is taken by value and kept in the coroutine, so it can be tested after the wait,
// when the screen may already be destroyed.
engine::Routine ChooseUpgradeScreen::EnableLayoutLater(engine::Ref<ChooseUpgradeScreen> self) {
    co_await engine::Wait::Seconds(LayoutDelay);
    if (self) self->EnableLayout();
}

void ChooseUpgradeScreen::UpdateMoneyText(double moneyCount) {
    SetText(moneyText, CurrencyText(moneyCount));
    PunchLabel(moneyText);
}

void ChooseUpgradeScreen::CloseScreen() {
    SetShowState(false);
}

void ChooseUpgradeScreen::OnBuyUpgrade(::Data::UpgradeData* data, int num) {
    // Shared with OnSkipUpgrade: during the purchase delay, taps on other cards or on skip do
    // nothing.
    if (_isUpgraded) return;
    _isUpgraded = true;
    Routines().StartRoutine(BuyUpgradeRoutine(engine::Ref<ChooseUpgradeScreen>(this), data));
    for (std::size_t i = 0; i < upgradePanels.size(); ++i) {
        UpgradePanel* panel = upgradePanels[i].Get();
        if (!panel) continue;
        // num is compared with the panel's position, the same index UpdateInfo passed to it. The
        // chosen panel plays the purchase effect and the others the hiding one.
        if (static_cast<int>(i) == num)
            panel->BuySkillImpact();
        else
            panel->HideSkillImpact();
        panel->HidePrice();
    }
}

// The pick goes out once the screen is hidden; its handler gives the hero the turn back.
engine::Routine ChooseUpgradeScreen::BuyUpgradeRoutine(engine::Ref<ChooseUpgradeScreen> self,
                                                       ::Data::UpgradeData* data) {
    // Only the pointer is held during the wait, so the card data must outlive BuyDelay.
    co_await engine::Wait::Seconds(BuyDelay);
    if (!self) co_return;
    self->SetShowState(false);
    self->EventBus->ChooseUpgradeScreen.OnBuyUpgradeButtonTap(data);
}

void ChooseUpgradeScreen::OnSkipUpgrade() {
    if (_isUpgraded) return;
    _isUpgraded = true;
    SetShowState(false);
    EventBus->ChooseUpgradeScreen.OnSkipUpgradeButtonTap();
}

// Counterpart of the Add in UpdateInfo: a disabled screen no longer reacts to its panels until the
// next offer subscribes again.
void ChooseUpgradeScreen::OnDisable() {
    for (const auto& ref : upgradePanels)
        if (UpgradePanel* panel = ref.Get())
            panel->BuyUpgrade.Remove(this, &ChooseUpgradeScreen::OnBuyUpgrade);
}
