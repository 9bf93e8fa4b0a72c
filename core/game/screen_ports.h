#pragma once
// The operations that the game's systems call on each screen, one interface per screen. The
// screen classes of ui/ implement them; RecordingScreens records them in system tests. Each
// operation keeps the name of the screen operation it is.
#include <vector>

#include "engine/core/math.h"

namespace Data {
class UpgradeData;
}

namespace Client {

// The screens the registry holds, named as its fields are.
enum class ScreenKind {
    GameScreen,
    MainMenuScreen,
    SelectWorldScreen,
    SettingScreen,
    ChooseUpgradeScreen,
    PauseScreen,
    BattleFailedScreen,
    WorldCompleteScreen,
    LevelUpScreen,
    HeroMetaUpgradeScreen,
    InventoryScreen,
    MergeScreen,
    SuccessMergeScreen,
    TaskInfoScreen,
};
const char* ScreenKindName(ScreenKind screen);

// The heads-up display. Panels that are "shown" slide to the point the display uses for shown.
class IGameScreen {
public:
    virtual ~IGameScreen() = default;
    virtual void HideBossWaveProgression() = 0;
    virtual void ShowBossWaveProgression() = 0;
    // The boss's current health, then its maximum.
    virtual void UpdateBossHpBar(float current, float maximum) = 0;
    virtual void ShowWaveProgression() = 0;
    virtual void HideWaveProgression() = 0;
    virtual void ShowGun() = 0;
    virtual void HideGun() = 0;
    virtual void ShowBulletsText() = 0;
    virtual void HideBulletsText() = 0;
    virtual void ShowJourneyInProgressText() = 0;
    virtual void HideJourneyInProgressText() = 0;
    virtual void ShowSpeedUpPanel() = 0;
    virtual void HideSpeedUpPanel() = 0;
    virtual void ShowLevelMoneyPanel() = 0;
    virtual void HideLevelMoneyPanel() = 0;
    virtual void ShowExtraShootPanel() = 0;
    virtual void HideExtraShootPanel() = 0;
    virtual void UpdateHealButtonState(bool state, int amount) = 0;
    virtual void TurnHealButton(bool state) = 0;
    virtual void UpdateMoneyText(double moneyCount) = 0;
    virtual void UpdateBulletText() = 0;
    virtual void AddBullet() = 0;
    virtual void UpdateExtraShootsText(int extraShootsAmount) = 0;
    virtual void PlayGetHealEffect() = 0;
    virtual void PlayGetExtraShootEffect() = 0;
    virtual engine::Vector3 GetAddBulletWorldPosition() = 0;
    virtual engine::Vector3 GetAddLevelCoinsWorldPosition() = 0;
    virtual void UpdateWaveText(int currentWave, int amount) = 0;
    virtual void UpdateLevelMoneyText() = 0;
    virtual void InitProgressBarForWave(int battles) = 0;
    virtual void UpdateMoveProgressBar(int progressBarNum, float time) = 0;
    virtual void UpdateBattleProgressBar(int progressBarNum, float progress, float time) = 0;
};

class IMainMenuScreen {
public:
    virtual ~IMainMenuScreen() = default;
    virtual void UpdateCrystalsText(double value) = 0;
};

// The in-run upgrade card screen.
class IChooseUpgradeScreen {
public:
    virtual ~IChooseUpgradeScreen() = default;
    virtual void UpdateMoneyText(double value) = 0;
    // ChooseUpgradeScreen._upgradeDatas: the offer, replaced whole; the cards are the designer
    // records of StaticData.AllUpgrades.
    virtual void SetUpgradeDatas(std::vector<::Data::UpgradeData*> cards) = 0;
};

}  // namespace Client
