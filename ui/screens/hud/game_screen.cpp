/*
 * Turns calls from the game into slides, fills, texts and punches on the run's display, and passes
 * three button clicks on to the event bus. ManualStart has to run first: it wires the buttons,
 * gives five panels their slide time and makes UpdateView run on show. UpdateBulletText and
 * UpdateLevelMoneyText take no number but read the shared data when called, so the data has to be
 * changed before the call. InitProgressBarForWave lays out the wave bar that UpdateMoveProgressBar
 * and UpdateBattleProgressBar then fill.
 */
#include "ui/screens/hud/game_screen.h"

#include <algorithm>
#include <cmath>

#include "data/player/player_data.h"
#include "data/runtime/runtime_data.h"
#include "data/shared/shared_data.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/tween/scene_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/ui/ui_tweens.h"
#include "ui/bus/user_interface_event_bus.h"
#include "ui/kit/ui_punches.h"
#include "ui/kit/ui_texts.h"
#include "ui/kit/widgets.h"

using Client::Infrastructure::UI::BaseUI::LaidOutPosition;
using Client::Infrastructure::UI::BaseUI::MoneyText;
using Client::Infrastructure::UI::BaseUI::PunchLabel;
using Client::Infrastructure::UI::BaseUI::PunchScale;
using Client::Infrastructure::UI::BaseUI::SubscribeOnce;

using Client::Infrastructure::UI::BaseUI::SetActive;
using Client::Infrastructure::UI::BaseUI::SetText;

namespace {

// A ride's segment is filled to 95% and not to its end, whatever the ride's time.
constexpr float kRideFill = 0.95f;

void PunchPanel(const GameScreen::MovablePanel& panel) {
    if (engine::Transform* t = panel.Panel.Get()) PunchScale(*t, 0.15f, 0.15f, 2, 0.5f);
}

// A bar's fill: clamped to 0..1, empty for a number that is none.
float Fill(float value) {
    // NaN has to be caught before the clamp, which would let it through because comparisons with
    // NaN are false. Infinity gives an empty bar too, not a full one.
    return std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 0.0f;
}

// A bar's fill as a ratio; empty when there is nothing to divide by.
float Ratio(float value, float maximum) {
    // The test also turns away a negative or NaN maximum. 30 of 120 gives 0.25, 150 of 120 gives
    // 1, and health below 0 gives 0.
    return maximum > 0.0f ? Fill(value / maximum) : 0.0f;
}

// The bar image of a number, or null with the error logged.
engine::Image* BarAt(const std::vector<engine::Ref<engine::Image>>& bars, int number, const char* what) {
    // Null covers both a number outside the list and a slot with no image in it, so callers need
    // one check only.
    if (number >= 0 && number < static_cast<int>(bars.size()))
        if (engine::Image* image = bars[number].Get()) return image;
    engine::Log::Error(engine::Str("GameScreen: no ", what, " ", number, " on the wave bar (it has ",
                                   bars.size(), "); the update is left out"));
    return nullptr;
}

}  // namespace

void GameScreen::ManualStart() {
    if (auto* b = pauseButton.Get()) SubscribeOnce(b->ClickEvent, this, &GameScreen::PauseButtonClick);
    if (auto* b = speedUpButton.Get()) SubscribeOnce(b->ClickEvent, this, &GameScreen::SpeedUpButtonClick);
    if (auto* b = healButton.Get()) SubscribeOnce(b->ClickEvent, this, &GameScreen::HealButtonClick);
    // These five share one slide time; the speed-up, level-money and extra-shot panels keep the
    // time they already have.
    for (MovablePanel* panel :
         {&journeyInProgressPanel, &bulletsPanel, &wavePanel, &bossWavePanel, &gunPanel})
        panel->_time = SlideTime;
    SubscribeOnce(onShowScreen, this, &GameScreen::UpdateView);
}

void GameScreen::PauseButtonClick() {
    EventBus->GameScreen.OnPauseButtonTap();
}

void GameScreen::SpeedUpButtonClick() {
    EventBus->GameScreen.OnSpeedUpButtonTap();
}

void GameScreen::HealButtonClick() {
    EventBus->GameScreen.OnHealButtonTap();
}

void GameScreen::UpdateView() {
    bossWavePanel.InstantMoveToStart();
}

void GameScreen::HideBossWaveProgression() {
    // The boss panel jumps away at once, while the other panels' hide calls slide.
    bossWavePanel.InstantMoveToStart();
}

void GameScreen::ShowBossWaveProgression() {
    // Both bars are filled before the panel slides in, so a new boss does not appear with the
    // health the last one had left.
    for (const auto* bar : {&bossHpProgressBar, &bossHpHighLightProgressBar})
        if (engine::Image* image = bar->Get()) image->SetFillAmount(1.0f);
    bossWavePanel.MoveToEnd();
}

void GameScreen::UpdateBossHpBar(float current, float maximum) {
    engine::Image* bar = bossHpProgressBar.Get();
    engine::Image* highlight = bossHpHighLightProgressBar.Get();
    // The two bars are one effect: if either image is missing, the whole update is dropped.
    if (!bar || !highlight) return;
    const float fill = Ratio(current, maximum);
    // Appended steps run one after the other. A hit from 100 to 60 of 100 takes the bar to 0.6 in
    // 0.05 s, then the highlight to 0.6 in 0.75 s, so the health just lost stays visible for a
    // moment.
    engine::tween::NewSequence()
        .Append(engine::ui::FillTo(*bar, fill, 0.05f))
        .Append(engine::ui::FillTo(*highlight, fill, 0.75f));
}

void GameScreen::ShowWaveProgression() {
    wavePanel.MoveToStart();
}
void GameScreen::HideWaveProgression() {
    wavePanel.MoveToEnd();
}
void GameScreen::ShowGun() {
    gunPanel.MoveToEnd();
}
void GameScreen::HideGun() {
    gunPanel.MoveToStart();
}
void GameScreen::ShowBulletsText() {
    bulletsPanel.MoveToStart();
}
void GameScreen::HideBulletsText() {
    bulletsPanel.MoveToEnd();
}
void GameScreen::ShowJourneyInProgressText() {
    journeyInProgressPanel.MoveToStart();
}
void GameScreen::HideJourneyInProgressText() {
    journeyInProgressPanel.MoveToEnd();
}
void GameScreen::ShowSpeedUpPanel() {
    speedUpPanel.MoveToEnd();
}
void GameScreen::HideSpeedUpPanel() {
    speedUpPanel.MoveToStart();
}

void GameScreen::ShowLevelMoneyPanel() {
    // Written before the slide, so the panel does not come in with an earlier level's sum. The
    // text has the same form as the one UpdateLevelMoneyText writes.
    SetText(levelMoneyText, "0 <sprite=0>");
    levelMoneyPanel.MoveToEnd();
}

void GameScreen::HideLevelMoneyPanel() {
    levelMoneyPanel.MoveToStart();
}
void GameScreen::ShowExtraShootPanel() {
    extraShootsPanel.MoveToEnd();
}
void GameScreen::HideExtraShootPanel() {
    extraShootsPanel.MoveToStart();
}

void GameScreen::UpdateHealButtonState(bool state, int) {
    SetActive(healButton, state);
}

// Has the same effect as UpdateHealButtonState, for a caller with no amount to pass.
void GameScreen::TurnHealButton(bool state) {
    SetActive(healButton, state);
}

void GameScreen::UpdateMoneyText(double moneyCount) {
    SetText(moneyText, Client::Infrastructure::UI::BaseUI::CurrencyText(moneyCount));
    PunchLabel(moneyText);
}

void GameScreen::UpdateBulletText() {
    // One string feeds both labels, so the counter and the gun cannot show different numbers.
    const std::string projectiles = engine::Str(Data->PlayerData->Projectiles);
    for (const auto* label : {&bulletsText, &bulletsInGunText}) {
        SetText(*label, projectiles);
        PunchLabel(*label);
    }
}

void GameScreen::AddBullet() {
    UpdateBulletText();
    engine::Transform* gun = gunPanel.Panel.Get();
    // The counters are already up to date here, so a missing gun costs only the recoil.
    if (!gun) return;
    // Puts the gun back before the new recoil, since another bullet can arrive within the 0.2 s of
    // the last one and would otherwise punch from a shifted pose. The rotation and position
    // punches then run together.
    engine::tween::Rewind(*gun);
    engine::tween::PunchRotation(*gun, {0.0f, 0.0f, -10.0f}, 0.2f, 10, 1.0f);
    engine::tween::PunchPosition(*gun, {-50.0f, -50.0f, 0.0f}, 0.2f, 10, 1.0f);
}

void GameScreen::UpdateExtraShootsText(int extraShootsAmount) {
    engine::Log::Info(engine::Str(extraShootsAmount));
    SetText(extraShootsText, engine::Str(extraShootsAmount));
    PunchPanel(extraShootsPanel);
}

void GameScreen::PlayGetHealEffect() {
    if (engine::GameObject* effect = healGetEffect.Get())
        PunchScale(effect->GetTransform(), 1.0f, 0.6f, 10, 1.0f);
}

void GameScreen::PlayGetExtraShootEffect() {
    if (engine::GameObject* effect = extraShootsGetEffect.Get())
        PunchScale(effect->GetTransform(), 1.0f, 0.6f, 10, 1.0f);
}

engine::Vector3 GameScreen::GetAddBulletWorldPosition() {
    engine::Text* label = bulletsInGunText.Get();
    // A missing label gives the zero vector.
    return label ? LaidOutPosition(label->GetTransform()) : engine::Vector3{};
}

engine::Vector3 GameScreen::GetAddLevelCoinsWorldPosition() {
    engine::Transform* panel = levelMoneyPanel.Panel.Get();
    // The result depends on what is there: no panel gives the zero vector, no main camera gives
    // the unconverted screen position with a warning, and otherwise the point is in world space.
    if (!panel) return {};
    const engine::Camera* camera = engine::Camera::Main();
    if (!camera) {
        engine::Log::Warning(
            "GameScreen: no main camera; the level coins fly to the panel's screen position");
        return LaidOutPosition(*panel);
    }
    return camera->ScreenToWorldPoint(LaidOutPosition(*panel));
}

void GameScreen::UpdateWaveText(int currentWave, int amount) {
    SetText(waveText, engine::Str("WAVE ", currentWave, "/", amount));
}

void GameScreen::UpdateLevelMoneyText() {
    SetText(levelMoneyText, MoneyText(Data->RuntimeData->ShootingLevelMoney) + " <sprite=0>");
    PunchPanel(levelMoneyPanel);
}

void GameScreen::InitProgressBarForWave(int battles) {
    engine::Log::Info(engine::Str("Battles ", battles));
    // The same images serve each wave, so everything is switched off and emptied before the new
    // layout. Without this, a wave of 3 battles after one of 5 would still show the extra segments
    // and the old fills.
    for (std::size_t i = 0; i < levelProgressBarBackgrounds.size(); ++i) {
        SetActive(levelProgressBarBackgrounds[i], false);
        // The loop runs over the backgrounds, and dummies may be the shorter list, so its index is
        // checked separately.
        if (i < dummies.size()) SetActive(dummies[i], false);
    }
    for (const auto* fills : {&levelProgressBattleBarFills, &levelProgressMoveBarFills})
        for (const auto& fill : *fills) {
            SetActive(fill, false);
            if (engine::Image* image = fill.Get()) image->SetFillAmount(0.0f);
        }
    for (const auto& marker : levelProgressBarShootingLevels) SetActive(marker, false);

    // A bar of n battles: n battle segments with n - 1 rides between, and the shooting marker
    // after the last battle. What the authored lists cannot hold is left out, said once.
    const int segments = 2 * battles - 1;
    // A segment takes a background and a dummy, so the shorter list sets the limit. 3 battles need
    // 2 * 3 - 1 = 5 segments: battle, ride, battle, ride, battle.
    const int segmentSlots = static_cast<int>(std::min(levelProgressBarBackgrounds.size(), dummies.size()));
    // With 0 battles both segments and the ride count are -1, so the tests pass, no error is
    // logged and the steps below switch nothing on.
    const bool fits = segments <= segmentSlots &&
                      battles <= static_cast<int>(levelProgressBattleBarFills.size()) &&
                      battles - 1 <= static_cast<int>(levelProgressMoveBarFills.size()) &&
                      battles <= static_cast<int>(levelProgressBarShootingLevels.size());
    if (!fits)
        engine::Log::Error(engine::Str("GameScreen: a wave of ", battles, " battles needs ", segments,
                                       " segments; the bar has ", segmentSlots, " and lays out what fits"));
    // A count above the list's size lights the whole list, and a count of 0 or less lights
    // nothing.
    auto activate = [](const std::vector<engine::Ref<engine::Image>>& list, int count) {
        for (int i = 0; i < count && i < static_cast<int>(list.size()); ++i) SetActive(list[i], true);
    };
    activate(dummies, std::min(segments, segmentSlots));
    activate(levelProgressBarBackgrounds, std::min(segments, segmentSlots));
    activate(levelProgressBattleBarFills, battles);
    activate(levelProgressMoveBarFills, battles - 1);
    // The marker after battle n has index n - 1, so 3 battles light marker 2. If the list is too
    // short, no marker is lit, rather than one at an earlier battle.
    if (battles >= 1 && battles <= static_cast<int>(levelProgressBarShootingLevels.size()))
        SetActive(levelProgressBarShootingLevels[battles - 1], true);
}

void GameScreen::UpdateMoveProgressBar(int progressBarNum, float time) {
    // The number indexes the rides from 0, separately from the battles: a wave of 3 battles has
    // rides 0 and 1.
    if (engine::Image* fill = BarAt(levelProgressMoveBarFills, progressBarNum, "ride fill"))
        engine::ui::FillTo(*fill, kRideFill, time);
}

void GameScreen::UpdateBattleProgressBar(int progressBarNum, float progress, float time) {
    // Progress is a share from 0 to 1, and Fill keeps NaN or an overshoot such as 1.2 out of the
    // tween.
    if (engine::Image* fill = BarAt(levelProgressBattleBarFills, progressBarNum, "battle fill"))
        engine::ui::FillTo(*fill, Fill(progress), time);
}
