/*
 * Lets a system run against the screens port without real screens. The port's getters hand out
 * three nested recorders, which share one trace with the outer object, so calls to different
 * screens stand there in the order they were made. The trace belongs either to the caller or to
 * this object, depending on the constructor. A test drives a system, then compares the trace or
 * reads the public fields.
 */
#pragma once
// A stand-in for every screen behind the screens port: it notes each call as
// "<Screen>.<Operation> <arguments>" in its trace and keeps what a player would see. System tests
// inject it where the real game hands over the screen registry.
#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/game/game_screens_port.h"

namespace Client {

class RecordingScreens : public GameScreensPort {
public:
    // Makes a trace of its own and passes it to the private constructor, which keeps it alive.
    RecordingScreens() : RecordingScreens(std::make_unique<std::vector<std::string>>()) {}
    explicit RecordingScreens(std::vector<std::string>& trace);
    RecordingScreens(const RecordingScreens&) = delete;
    RecordingScreens& operator=(const RecordingScreens&) = delete;

    // Gives each nested screen its access to the shared trace; it does not own the vector.
    class Recorder {
    public:
        explicit Recorder(std::vector<std::string>& trace) : _trace(&trace) {}

    protected:
        // Can be const because only the pointer belongs to the object; the vector it points to may
        // still change.
        void Note(std::string line) const { _trace->push_back(std::move(line)); }

    private:
        std::vector<std::string>* _trace;
    };

    // Recorder is a private base, so Note stays out of reach of callers, who see IGameScreen and
    // the recorded fields.
    class Game final : public IGameScreen, Recorder {
    public:
        using Recorder::Recorder;
        std::string MoneyText, WaveText, ExtraShootsText;
        // The flags start as false and follow the last call of their panel, so false can also mean
        // that no call has come yet.
        bool SpeedUpPanelShown = false, HealButtonActive = false, GunShown = false;
        bool WaveProgressionShown = false, BossWaveProgressionShown = false, BulletsTextShown = false;
        bool LevelMoneyPanelShown = false, ExtraShootPanelShown = false;
        int ProgressBarBattles = 0;
        // Returned unchanged by GetAddBulletWorldPosition; no operation writes it, so a test can
        // set the point it wants.
        engine::Vector3 AddBulletWorldPosition;
        // The money panel's point, fixed above the field.
        engine::Vector3 AddLevelCoinsWorldPosition{1.5f, 4.0f, 0.0f};
        // The level money text as the display writes it, from the money it is pointed at.
        std::string LevelMoneyText;
        // Not owned, and read only when UpdateLevelMoneyText is called: a changed amount shows
        // after the next call. It must be null or point to a live value then.
        const double* LevelMoney = nullptr;

        void HideBossWaveProgression() override;
        void ShowBossWaveProgression() override;
        void UpdateBossHpBar(float current, float maximum) override;
        void ShowWaveProgression() override;
        void HideWaveProgression() override;
        void ShowGun() override;
        void HideGun() override;
        void ShowBulletsText() override;
        void HideBulletsText() override;
        void ShowJourneyInProgressText() override { Note("GameScreen.ShowJourneyInProgressText"); }
        void HideJourneyInProgressText() override { Note("GameScreen.HideJourneyInProgressText"); }
        void ShowSpeedUpPanel() override;
        void HideSpeedUpPanel() override;
        void ShowLevelMoneyPanel() override;
        void HideLevelMoneyPanel() override;
        void ShowExtraShootPanel() override;
        void HideExtraShootPanel() override;
        void UpdateHealButtonState(bool state, int amount) override;
        void TurnHealButton(bool state) override;
        void UpdateMoneyText(double moneyCount) override;
        void UpdateBulletText() override { Note("GameScreen.UpdateBulletText"); }
        void AddBullet() override { Note("GameScreen.AddBullet"); }
        void UpdateExtraShootsText(int extraShootsAmount) override;
        void PlayGetHealEffect() override { Note("GameScreen.PlayGetHealEffect"); }
        void PlayGetExtraShootEffect() override { Note("GameScreen.PlayGetExtraShootEffect"); }
        engine::Vector3 GetAddBulletWorldPosition() override { return AddBulletWorldPosition; }
        engine::Vector3 GetAddLevelCoinsWorldPosition() override { return AddLevelCoinsWorldPosition; }
        void UpdateWaveText(int currentWave, int amount) override;
        void UpdateLevelMoneyText() override;
        void InitProgressBarForWave(int battles) override;
        void UpdateMoveProgressBar(int progressBarNum, float time) override;
        void UpdateBattleProgressBar(int progressBarNum, float progress, float time) override;
    };

    class MainMenu final : public IMainMenuScreen, Recorder {
    public:
        using Recorder::Recorder;
        std::string CrystalsText;
        void UpdateCrystalsText(double value) override;
    };

    class ChooseUpgrade final : public IChooseUpgradeScreen, Recorder {
    public:
        using Recorder::Recorder;
        std::string MoneyText;
        // The cards of the last offer; the pointers are not owned and nothing here deletes them.
        std::vector<::Data::UpgradeData*> UpgradeDatas;
        void UpdateMoneyText(double value) override;
        void SetUpgradeDatas(std::vector<::Data::UpgradeData*> cards) override;
    };

    // These members are built before _trace, as declaration order decides, so the constructor
    // hands them its parameter and not _trace.
    Game GameScreenStandIn;
    MainMenu MainMenuStandIn;
    ChooseUpgrade ChooseUpgradeStandIn;
    // Holds an entry only for screens that got a SetShowState call; a missing one reads as hidden.
    std::map<ScreenKind, bool> Shown;
    // Nine labels, for the indices 0 to 8 that the port names.
    std::array<std::string, 9> GameTemperatureTexts;
    engine::Event<> CheatButtonClick;

    IGameScreen& GetGameScreen() override { return GameScreenStandIn; }
    IMainMenuScreen& GetMainMenuScreen() override { return MainMenuStandIn; }
    IChooseUpgradeScreen& GetChooseUpgradeScreen() override { return ChooseUpgradeStandIn; }
    void SetShowState(ScreenKind screen, bool state) override;
    bool IsShown(ScreenKind screen) const override;
    void ShowTutorialScreen(TutorialStep step) override;
    void HideTutorialScreen(TutorialStep step) override;
    void TriggerShowStateAllScreen() override;
    void AddScreenToWorldUiScreens(engine::GameObject* screen) override;
    void SetGameTemperatureText(int index, const std::string& text) override;
    // Never null here, though the port allows null for a scene without the button.
    engine::Event<>* CheatButtonClickEvent() override { return &CheatButtonClick; }
    // Every button shares one recorded event.
    engine::Event<>* ClickEventOf(const engine::Ref<Infrastructure::UI::BaseUI::ActionButton>&) override {
        // The button passed in is not looked at, so handlers added for different buttons all end
        // up in the same event, even when the reference is empty.
        return &ButtonClick;
    }
    engine::Event<> ButtonClick;

    // Refers to the live list, which grows with later calls; copy it to compare two moments.
    const std::vector<std::string>& Trace() const { return *_trace; }

private:
    // The trace is owned here when none is given; it is made before the object so that the stand-ins
    // never see a member that is not built yet.
    explicit RecordingScreens(std::unique_ptr<std::vector<std::string>> ownTrace);

    // Points to the caller's vector or to the one held by _ownTrace.
    std::vector<std::string>* _trace;
    // Null when the caller supplied the trace.
    std::unique_ptr<std::vector<std::string>> _ownTrace;
};

}  // namespace Client
