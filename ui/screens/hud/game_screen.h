#pragma once
// The heads-up display of a run: the world's earned coins, the wave counter and the wave's
// battle-by-battle progress bar, the boss's health bar, the projectiles in hand (as a counter and
// on the gun), the shooting level's money and extra shots, and the pause, speed-up and heal
// buttons. Its parts slide in and out as movable panels. It has no logic of its own: the game's
// systems call its operations through the screens port, and its buttons raise bus events.
//
// Where the panels stand: the wave, bullets and journey panels are shown at their start point
// and hidden at their end point; the gun, speed-up, level-money, extra-shot and boss panels are
// shown at their end point and hidden at their start point.
#include <vector>

#include "core/game/screen_ports.h"
#include "engine/scene/game_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "ui/kit/action_button.h"
#include "ui/kit/base_screen.h"
#include "ui/kit/ui_records.h"

class GameScreen : public Client::Infrastructure::UI::BaseUI::BaseScreen, public Client::IGameScreen {
public:
    using ActionButton = Client::Infrastructure::UI::BaseUI::ActionButton;
    using MovablePanel = Client::Infrastructure::UI::BaseUI::MovablePanel;

    // The slide time ManualStart gives the journey, bullets, wave, boss and gun panels.
    static constexpr float SlideTime = 0.8f;

    engine::Ref<engine::Text> moneyText;
    engine::Ref<engine::Text> waveText;
    engine::Ref<engine::Text> bulletsText;
    engine::Ref<engine::Text> bulletsInGunText;  // also where collected battle bullets fly to
    engine::Ref<engine::Text> levelMoneyText;
    engine::Ref<ActionButton> showCheatScreenButton;  // not used
    engine::Ref<ActionButton> pauseButton;
    engine::Ref<ActionButton> healButton;
    engine::Ref<engine::Text> healAmountText;  // not used
    engine::Ref<ActionButton> speedUpButton;
    engine::Ref<engine::Text> extraShootsText;
    engine::ObjectRef extraShootsGetEffect;
    engine::ObjectRef healGetEffect;
    std::vector<engine::Ref<engine::Image>> levelProgressBarBackgrounds;
    std::vector<engine::Ref<engine::Image>> dummies;
    std::vector<engine::Ref<engine::Image>> levelProgressBattleBarFills;  // one per battle
    std::vector<engine::Ref<engine::Image>> levelProgressMoveBarFills;    // one per ride between battles
    std::vector<engine::Ref<engine::Image>> levelProgressBarShootingLevels;
    engine::Ref<engine::Image> bossHpProgressBar;
    engine::Ref<engine::Image> bossHpHighLightProgressBar;
    MovablePanel journeyInProgressPanel;
    MovablePanel levelMoneyPanel;
    MovablePanel bulletsPanel;
    MovablePanel gunPanel;
    MovablePanel speedUpPanel;
    MovablePanel wavePanel;
    MovablePanel bossWavePanel;
    MovablePanel extraShootsPanel;

    GameScreen() = default;
    GameScreen(const GameScreen&) = default;

    void ManualStart() override;

    // The show listener: the boss panel back at its (hidden) start point.
    void UpdateView();

    void HideBossWaveProgression() override;
    void ShowBossWaveProgression() override;
    // The boss's current health, then its maximum: the bar follows at once, its highlight after.
    void UpdateBossHpBar(float current, float maximum) override;
    void ShowWaveProgression() override;
    void HideWaveProgression() override;
    void ShowGun() override;
    void HideGun() override;
    void ShowBulletsText() override;
    void HideBulletsText() override;
    void ShowJourneyInProgressText() override;
    void HideJourneyInProgressText() override;
    void ShowSpeedUpPanel() override;
    void HideSpeedUpPanel() override;
    void ShowLevelMoneyPanel() override;
    void HideLevelMoneyPanel() override;
    void ShowExtraShootPanel() override;
    void HideExtraShootPanel() override;
    // The heal button's object on or off; the amount is not shown.
    void UpdateHealButtonState(bool state, int amount) override;
    void TurnHealButton(bool state) override;
    void UpdateMoneyText(double moneyCount) override;
    void UpdateBulletText() override;
    // A collected bullet arrives: the counters, and the gun recoils.
    void AddBullet() override;
    void UpdateExtraShootsText(int extraShootsAmount) override;
    void PlayGetHealEffect() override;
    void PlayGetExtraShootEffect() override;
    // The gun counter's position on the overlay canvas: screen pixels, which the caller reads as
    // a screen position.
    engine::Vector3 GetAddBulletWorldPosition() override;
    // The level-money panel's screen position taken into the world through the main camera.
    engine::Vector3 GetAddLevelCoinsWorldPosition() override;
    void UpdateWaveText(int currentWave, int amount) override;
    void UpdateLevelMoneyText() override;
    // One wave's bar: a battle segment per battle with a ride segment between two, and the
    // shooting marker after the last battle. More battles than authored segments lay out what
    // fits (and log an error); 0 battles leave the bar empty.
    void InitProgressBarForWave(int battles) override;
    void UpdateMoveProgressBar(int progressBarNum, float time) override;
    void UpdateBattleProgressBar(int progressBarNum, float progress, float time) override;

private:
    void PauseButtonClick();
    void SpeedUpButtonClick();
    void HealButtonClick();
};
