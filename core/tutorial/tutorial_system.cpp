#include "core/tutorial/tutorial_system.h"

#include "data/player/player_data.h"
#include "data/shared/shared_data.h"
#include "data/static/static_data.h"
#include "engine/core/log.h"
#include "engine/ui/canvas.h"

namespace Client {

using Client::Data::TutorialStep;

namespace {
// An interface element of a running step draws above every screen.
constexpr int RaisedSortingOrder = 10;
constexpr TutorialStep LastStep = TutorialStep::GoToBackMainMenuScreen;

int StepNumber(TutorialStep step) {
    return static_cast<int>(step);
}
}  // namespace

bool TutorialSystem::HasData() const {
    return _data && _data->PlayerData && _data->StaticData && _gameUi;
}

void TutorialSystem::Init() {
    if (!HasData()) {
        engine::Log::Error(
            "TutorialSystem: no shared data with the saved record and the tables, or no GameUI");
        return;
    }
    CheckTutorialStates();

    // A step that the chain started in an earlier session and that was never completed is
    // started again: its predecessor is done and chains on to it, so nothing else would.
    TutorialStep current = _data->PlayerData->CurrentTutorialStep;
    if (current == TutorialStep::CollectBullets || IsCompleted(current)) return;
    TutorialStep previous = static_cast<TutorialStep>(StepNumber(current) - 1);
    const bool* chains = _data->StaticData->TutorDependenceByStep.Find(previous);
    if (IsCompleted(previous) && chains && *chains) RaiseStart(current);
}

void TutorialSystem::Run() {
    if (!HasData()) return;
    auto& world = GetWorld();
    for (auto e : *_startFilter) {
        TutorialStep step = world.Get<StartTutorialRequest>(e).TutorialStep;
        // Starting the running step again would add a second click handler and overwrite the
        // saved sorting order with the raised one.
        if (_activeStep != step) StartStep(step);
        world.Del<StartTutorialRequest>(e);
    }
    for (auto e : *_completeFilter) {
        TutorialStep step = world.Get<::CompleteTutorialRequest>(e).TutorialStep;
        CompleteStep(step);
        world.Del<::CompleteTutorialRequest>(e);
        CheckTutorialStates();
    }
}

void TutorialSystem::CheckTutorialStates() {
    if (!HasData()) return;
    TutorialStep current = _data->PlayerData->CurrentTutorialStep;
    if (current == LastStep || !IsCompleted(current)) return;
    const bool* chains = _data->StaticData->TutorDependenceByStep.Find(current);
    if (!chains) {
        engine::Log::Error(engine::Str("TutorialSystem: StaticData.TutorDependenceByStep has no step ",
                                       StepNumber(current)));
        return;
    }
    if (*chains) RaiseStart(static_cast<TutorialStep>(StepNumber(current) + 1));
}

void TutorialSystem::CompleteUiTutorial() {
    if (!HasData()) return;
    TutorialStep step = _data->PlayerData->CurrentTutorialStep;
    _gameUi->HideTutorialScreen(step);
    _data->PlayerData->TutrorialStates[step] = true;
    ReleaseElements(step);
    if (_activeStep == step) _activeStep.reset();
    CheckTutorialStates();
}

void TutorialSystem::StartStep(TutorialStep step) {
    _gameUi->ShowTutorialScreen(step);
    _data->PlayerData->CurrentTutorialStep = step;
    _activeStep = step;
    auto& world = GetWorld();
    for (auto e : *_tutorialFilter) {
        auto& element = world.Get<::TutorialProvider>(e);
        if (element.TutorialStep != step) continue;
        if (auto* hand = element.TutorialHand.Get()) hand->SetActive(true);
        if (!element.IsUiTutorial) continue;
        if (auto* canvas = element.UiElementCanvas.Get()) {
            canvas->OverrideSorting = true;
            element.SavedSortingOrder = canvas->SortingOrder;
            canvas->SortingOrder = RaisedSortingOrder;
        }
        if (auto* click = _gameUi->ClickEventOf(element.Button))
            click->Add(this, &TutorialSystem::CompleteUiTutorial);
    }
}

void TutorialSystem::CompleteStep(TutorialStep step) {
    _gameUi->HideTutorialScreen(step);
    _data->PlayerData->TutrorialStates[step] = true;
    // A running step completed by request is cleaned up as a click would: otherwise its hand
    // stays on, its element stays above the screens and a later click completes another step.
    if (_activeStep == step) {
        ReleaseElements(step);
        _activeStep.reset();
    }
}

void TutorialSystem::ReleaseElements(TutorialStep step) {
    auto& world = GetWorld();
    for (auto e : *_tutorialFilter) {
        auto& element = world.Get<::TutorialProvider>(e);
        if (element.TutorialStep != step) continue;
        if (auto* hand = element.TutorialHand.Get()) hand->SetActive(false);
        if (!element.IsUiTutorial) continue;
        if (auto* canvas = element.UiElementCanvas.Get()) {
            canvas->OverrideSorting = false;
            canvas->SortingOrder = element.SavedSortingOrder;
        }
        if (auto* click = _gameUi->ClickEventOf(element.Button))
            click->Remove(this, &TutorialSystem::CompleteUiTutorial);
    }
}

bool TutorialSystem::IsCompleted(TutorialStep step) const {
    if (const bool* done = _data->PlayerData->TutrorialStates.Find(step)) return *done;
    engine::Log::Error(
        engine::Str("TutorialSystem: PlayerData.TutrorialStates has no step ", StepNumber(step)));
    return false;
}

void TutorialSystem::RaiseStart(TutorialStep step) {
    auto& world = GetWorld();
    world.Add<StartTutorialRequest>(world.NewEntity(), StartTutorialRequest{step});
}

}  // namespace Client
