#pragma once
// What the first-start, game-over and currency systems ask of the screens. The screen registry
// (or an adapter over it) implements this and is injected into the update group in the
// registry's place; each operation names the screen operation it stands for.
namespace Client {

class GameScreensPort {
public:
    virtual ~GameScreensPort() = default;
    // GameScreen.HideSpeedUpPanel.
    virtual void HideSpeedUpPanel() = 0;
    // MainMenuScreen.SetShowState(true).
    virtual void ShowMainMenu() = 0;
    // battleFailedScreen.SetShowState(true).
    virtual void ShowBattleFailedScreen() = 0;
    // GameScreen.UpdateMoneyText and ChooseUpgradeScreen.UpdateMoneyText, in that order.
    virtual void UpdateMoneyTexts(double value) = 0;
    // MainMenuScreen.UpdateCrystalsText.
    virtual void UpdateCrystalsText(double value) = 0;
};

}  // namespace Client
