/*
 * Fills one upgrade card from its data, passes taps on either of its buttons out through
 * BuyUpgrade, and plays the tweens of a picked or a passed-over card. UpdateInfoByData has to come
 * first: it stores the card, level and number that the tap handler and the pick animation read
 * later. A tap changes nothing on the card itself, so the listener of BuyUpgrade decides which
 * card gets BuySkillImpact and which HideSkillImpact.
 */
#include "ui/screens/cards/upgrade_panel.h"

#include "data/static/records.h"
#include "engine/anim/animator.h"
#include "engine/tween/scene_tweens.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_tweens.h"
#include "ui/kit/base_screen.h"
#include "ui/kit/ui_refs.h"
#include "ui/kit/ui_texts.h"
#include "ui/screens/cards/level_slots.h"

using Client::Infrastructure::UI::BaseUI::MoneyText;
using Client::Infrastructure::UI::BaseUI::SetSprite;
using Client::Infrastructure::UI::BaseUI::SetText;
using Client::Infrastructure::UI::BaseUI::SubscribeOnce;

void UpgradePanel::UpdateInfoByData(::Data::UpgradeData& upgradeData, int level, int myNum,
                                    const std::string& raritySprite) {
    _upgradeData = &upgradeData;
    _currentLevel = level;
    _myNum = myNum;
    SetSprite(panelImage, raritySprite);
    // Takes away the darkening that HideSkillImpact leaves from an earlier showing.
    if (engine::Image* dark = unselectImage.Get()) dark->Color = engine::Color::Clear();

    GetTransform().SetPosition({0.0f, 0.0f, 0.0f});
    GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});

    _isAlreadyBought = false;
    const double price = upgradeData.GetPrice();
    SetSprite(upgradeImage, upgradeData.UpgradeSprite);
    SetText(descriptionText, upgradeData.UpgradeDescription);
    SetText(priceText, price == 0.0 ? FreeText : MoneyText(price) + " <sprite=0>");

    // Both buttons lead to the same handler, so a tap on either is the same pick.
    if (ActionButton* view = buyButtonView.Get())
        SubscribeOnce(view->ClickEvent, this, &UpgradePanel::BuyUpgradeClick);
    if (ActionButton* card = buyButton.Get())
        SubscribeOnce(card->ClickEvent, this, &UpgradePanel::BuyUpgradeClick);
    // Read once per fill: the buttons do not follow a later change of money until the card is
    // filled again.
    const bool canBuy = upgradeData.CanBuyIt();
    if (ActionButton* view = buyButtonView.Get()) view->SetInteractable(canBuy);
    if (ActionButton* card = buyButton.Get()) card->SetInteractable(canBuy);

    // With MaxLevel 5, level 2 and at least five slots, five slots and the marks 0 and 1 come on.
    Client::Infrastructure::UI::Screens::ShowLevelSlots(backgroundLevels, levels, upgradeData.MaxLevel,
                                                        level);
}

// False before the first fill, when there is no card to measure. It applies the same test as
// ShowLevelSlots, so the pick animation touches a mark only when its row is on screen.
bool UpgradePanel::ShowsLevelSlots() const {
    return _upgradeData &&
           Client::Infrastructure::UI::Screens::FitsLevelSlots(backgroundLevels, _upgradeData->MaxLevel);
}

// A repeated tap raises the event again; ignoring it is left to the listener.
void UpgradePanel::BuyUpgradeClick() {
    if (_upgradeData) BuyUpgrade.Invoke(_upgradeData, _myNum);
}

void UpgradePanel::BuySkillImpact() {
    _isAlreadyBought = true;
    engine::Transform& card = GetTransform();
    auto sequence = engine::tween::NewSequence()
                        .Join(engine::tween::MoveBy(card, {0.0f, 100.0f, 0.0f}, 0.5f))
                        .Join(engine::tween::ScaleTo(card, 12.5f, 0.5f));
    // The mark of the level this pick buys: it pulses and appears. A card without a slot row,
    // or at a level past the authored marks, has none.
    engine::GameObject* mark =
        ShowsLevelSlots() && _currentLevel >= 0 && _currentLevel < static_cast<int>(levels.size())
            ? levels[_currentLevel].Get()
            : nullptr;
    // Levels count from 0, so with two levels bought the marks 0 and 1 are already lit and this
    // pick lights mark 2. It comes on at 0.2 s, just as its pulse starts, and the two yoyo loops
    // of 0.3 s bring it back to its own scale at 0.8 s.
    if (mark) {
        // The callback runs later, so it holds a reference and looks the mark up again instead of
        // keeping the raw pointer.
        engine::ObjectRef ref(mark);
        sequence
            .Join(engine::tween::ScaleTo(mark->GetTransform(), 1.5f, 0.3f)
                      .SetDelay(0.2f)
                      .SetLoops(2, engine::tween::LoopType::Yoyo))
            .InsertCallback(0.2f, [ref] {
                if (engine::GameObject* m = ref.Get()) m->SetActive(true);
            });
    }
}

void UpgradePanel::HideSkillImpact() {
    if (engine::Image* dark = unselectImage.Get()) engine::ui::FadeTo(*dark, UnselectedAlpha, 0.5f);
}

void UpgradePanel::ShowPrice() {
    priceMovablePanel.MoveToEnd();
}

void UpgradePanel::Dumming() {
    // The toolkit button of the copy's own object: a copy's action button may still hold the
    // original's until its first start.
    if (ActionButton* card = buyButton.Get())
        if (auto* button = card->GetComponent<engine::Button>()) button->SetEnabled(false);
    if (auto* animator = GetComponent<engine::anim::Animator>()) animator->SetEnabled(false);
    // Rewinding comes before the kill, since a killed tween has nothing left to rewind, and the
    // scale is set last so that the rewind cannot overwrite it.
    engine::tween::Rewind(GetTransform());
    engine::tween::Kill(GetTransform());
    GetTransform().SetLocalScale({1.1f, 1.1f, 1.1f});
}

// Undoes the subscriptions of UpdateInfoByData, so a panel that is enabled again takes no taps
// until it is filled.
void UpgradePanel::OnDisable() {
    if (ActionButton* view = buyButtonView.Get())
        view->ClickEvent.Remove(this, &UpgradePanel::BuyUpgradeClick);
    if (ActionButton* card = buyButton.Get()) card->ClickEvent.Remove(this, &UpgradePanel::BuyUpgradeClick);
}
