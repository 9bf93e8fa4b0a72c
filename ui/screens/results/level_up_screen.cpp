/*
 * Shows the hero's level and animates the experience bar each time the screen opens, then hides
 * the screen and raises the bus event on OK.
 */
#include "ui/screens/results/level_up_screen.h"

#include "data/player/player_data.h"
#include "data/runtime/runtime_data.h"
#include "data/shared/shared_data.h"
#include "engine/core/log.h"
#include "engine/tween/ease.h"
#include "engine/ui/ui_tweens.h"
#include "ui/bus/user_interface_event_bus.h"
#include "ui/kit/ui_refs.h"

using Client::Infrastructure::UI::BaseUI::SetText;
using Client::Infrastructure::UI::BaseUI::SubscribeOnce;

void LevelUpScreen::ManualStart() {
    if (ActionButton* b = okButton.Get()) SubscribeOnce(b->ClickEvent, this, &LevelUpScreen::Ok);
    SubscribeOnce(onShowScreen, this, &LevelUpScreen::UpdateInfo);
}

void LevelUpScreen::UpdateInfo() {
    SetText(levelText, engine::Str(Data->PlayerData->HeroLevel));
    engine::Image* bar = levelProgressBarImage.Get();
    if (!bar) return;
    // A second showing starts the fill again rather than racing the first one.
    engine::tween::Kill(bar->GetGameObject());
    // The start value is set after the old tween is killed, or that tween could overwrite it. With
    // a progress of 0.4 the bar waits 0.2 s at 0.4, then eases to 1 over 1.5 s.
    bar->SetFillAmount(Data->RuntimeData->LevelProgress());
    engine::ui::FillTo(*bar, 1.0f, FillSeconds).SetEase(engine::tween::Ease::OutQuint).SetDelay(FillDelay);
}

void LevelUpScreen::Ok() {
    SetShowState(false);
    EventBus->LevelUpScreen.OnOkButtonTap();
}
