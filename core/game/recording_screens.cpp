/*
 * Carries out the recording side of the screens port. A call usually does two things: it updates a
 * public field with the state or text a player would see, and it appends a line with the raw
 * arguments to the shared trace. Calls with nothing to keep go to the trace alone, and
 * SetGameTemperatureText goes to its field alone.
 */
#include "core/game/recording_screens.h"

#include "data/utility/utility.h"
#include "engine/core/log.h"

namespace Client {

namespace {
std::string MoneyFormat(double value) {
    return DevTools::MyTools::Utility::Format(value, "N0", 1000, 1000, false, true);
}
const char* OnOff(bool state) {
    return state ? "true" : "false";
}
}  // namespace

RecordingScreens::RecordingScreens(std::vector<std::string>& trace)
    : GameScreenStandIn(trace), MainMenuStandIn(trace), ChooseUpgradeStandIn(trace), _trace(&trace) {}

// The target constructor takes its pointers from *ownTrace while the parameter still owns the
// vector.
RecordingScreens::RecordingScreens(std::unique_ptr<std::vector<std::string>> ownTrace)
    : RecordingScreens(*ownTrace) {
    // Moving the unique_ptr leaves the vector at the same heap address, so the pointers taken
    // above stay valid.
    _ownTrace = std::move(ownTrace);
}

// For GameScreen and true the trace gets "GameScreen.SetShowState true", whether or not the state
// changed.
void RecordingScreens::SetShowState(ScreenKind screen, bool state) {
    Shown[screen] = state;
    _trace->push_back(engine::Str(ScreenKindName(screen), ".SetShowState ", OnOff(state)));
}

// A screen that was never set counts as hidden; find, unlike operator[], adds no entry and works
// on a const map.
bool RecordingScreens::IsShown(ScreenKind screen) const {
    auto it = Shown.find(screen);
    return it != Shown.end() && it->second;
}

// The step is noted as its enum number, so reordering TutorialStep changes the expected traces.
void RecordingScreens::ShowTutorialScreen(TutorialStep step) {
    _trace->push_back(engine::Str("GameUI.ShowTutorialScreen ", static_cast<int>(step)));
}

void RecordingScreens::HideTutorialScreen(TutorialStep step) {
    _trace->push_back(engine::Str("GameUI.HideTutorialScreen ", static_cast<int>(step)));
}

// Shown is left as it is, so IsShown does not reflect this toggle.
void RecordingScreens::TriggerShowStateAllScreen() {
    _trace->push_back("GameUI.TriggerShowStateAllScreen");
}

void RecordingScreens::AddScreenToWorldUiScreens(engine::GameObject*) {
    _trace->push_back("GameUI.AddScreenToWorldUiScreens");
}

// An index outside 0 to 8 is ignored, and no call is noted in the trace.
void RecordingScreens::SetGameTemperatureText(int index, const std::string& text) {
    if (index >= 0 && index < static_cast<int>(GameTemperatureTexts.size()))
        GameTemperatureTexts[index] = text;
}

void RecordingScreens::Game::UpdateBossHpBar(float current, float maximum) {
    Note(engine::Str("GameScreen.UpdateBossHpBar ", current, " ", maximum));
}

// A panel's shown state and the note of its operation.
#define GAME_RECORDED_PANEL(Name, Field)        \
    void RecordingScreens::Game::Show##Name() { \
        Field = true;                           \
        Note("GameScreen.Show" #Name);          \
    }                                           \
    void RecordingScreens::Game::Hide##Name() { \
        Field = false;                          \
        Note("GameScreen.Hide" #Name);          \
    }

// Expands to a Show and Hide pair: for Gun, ShowGun sets GunShown to true and notes
// "GameScreen.ShowGun".
GAME_RECORDED_PANEL(WaveProgression, WaveProgressionShown)
GAME_RECORDED_PANEL(BossWaveProgression, BossWaveProgressionShown)
GAME_RECORDED_PANEL(BulletsText, BulletsTextShown)
GAME_RECORDED_PANEL(LevelMoneyPanel, LevelMoneyPanelShown)
GAME_RECORDED_PANEL(ExtraShootPanel, ExtraShootPanelShown)
GAME_RECORDED_PANEL(SpeedUpPanel, SpeedUpPanelShown)
GAME_RECORDED_PANEL(Gun, GunShown)
#undef GAME_RECORDED_PANEL

void RecordingScreens::Game::UpdateHealButtonState(bool state, int amount) {
    // TurnHealButton writes the same flag, so the later of the two calls wins; the amount is kept
    // only in the trace.
    HealButtonActive = state;
    Note(engine::Str("GameScreen.UpdateHealButtonState ", OnOff(state), " ", amount));
}

void RecordingScreens::Game::TurnHealButton(bool state) {
    HealButtonActive = state;
    Note(engine::Str("GameScreen.TurnHealButton ", OnOff(state)));
}

// The field holds the formatted text, while the trace gets the number before formatting.
void RecordingScreens::Game::UpdateMoneyText(double moneyCount) {
    MoneyText = MoneyFormat(moneyCount);
    Note(engine::Str("GameScreen.UpdateMoneyText ", moneyCount));
}

void RecordingScreens::Game::UpdateExtraShootsText(int extraShootsAmount) {
    ExtraShootsText = engine::Str(extraShootsAmount);
    Note(engine::Str("GameScreen.UpdateExtraShootsText ", extraShootsAmount));
}

void RecordingScreens::Game::UpdateLevelMoneyText() {
    // While LevelMoney is null the old text stays, yet the call is still noted.
    if (LevelMoney) LevelMoneyText = MoneyFormat(*LevelMoney) + " <sprite=0>";
    Note("GameScreen.UpdateLevelMoneyText");
}

void RecordingScreens::Game::UpdateWaveText(int currentWave, int amount) {
    // Wave 2 of 5 gives the text "WAVE 2/5" and the trace line "GameScreen.UpdateWaveText 2 5".
    WaveText = engine::Str("WAVE ", currentWave, "/", amount);
    Note(engine::Str("GameScreen.UpdateWaveText ", currentWave, " ", amount));
}

void RecordingScreens::Game::InitProgressBarForWave(int battles) {
    ProgressBarBattles = battles;
    Note(engine::Str("GameScreen.InitProgressBarForWave ", battles));
}

void RecordingScreens::Game::UpdateMoveProgressBar(int progressBarNum, float time) {
    Note(engine::Str("GameScreen.UpdateMoveProgressBar ", progressBarNum, " ", time));
}

void RecordingScreens::Game::UpdateBattleProgressBar(int progressBarNum, float progress, float time) {
    Note(engine::Str("GameScreen.UpdateBattleProgressBar ", progressBarNum, " ", progress, " ", time));
}

void RecordingScreens::MainMenu::UpdateCrystalsText(double value) {
    CrystalsText = MoneyFormat(value);
    Note(engine::Str("MainMenuScreen.UpdateCrystalsText ", value));
}

void RecordingScreens::ChooseUpgrade::UpdateMoneyText(double value) {
    MoneyText = MoneyFormat(value);
    Note(engine::Str("ChooseUpgradeScreen.UpdateMoneyText ", value));
}

void RecordingScreens::ChooseUpgrade::SetUpgradeDatas(std::vector<::Data::UpgradeData*> cards) {
    // Replaces the whole offer. The size is read from the field below because cards has been moved
    // from by then.
    UpgradeDatas = std::move(cards);
    Note(engine::Str("ChooseUpgradeScreen.SetUpgradeDatas ", UpgradeDatas.size()));
}

}  // namespace Client
