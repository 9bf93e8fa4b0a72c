#pragma once
// The tutorial chain: shows a step's screen and pointing hands when the step starts, raises an
// interface step's element above the screens until its button is clicked, saves completed steps
// and starts the next step when the designers' table says that it follows on.
#include <optional>

#include "core/bridge/providers.h"
#include "core/game/game_screens_port.h"
#include "core/tutorial/tutorial_requests.h"
#include "data/shared/shared_data.h"
#include "engine/ecs/system.h"

namespace Client {

class TutorialSystem : public engine::ecs::System {
public:
    void Init() override;
    void Run() override;

    // Raises the start of the step after the current one when the current one is completed and
    // the table chains it on. The last step chains to nothing.
    void CheckTutorialStates();
    // The click handler of an interface step's button: completes the current step.
    void CompleteUiTutorial();

    // The step started in this session and not completed since, if any.
    std::optional<Client::Data::TutorialStep> ActiveStep() const { return _activeStep; }

private:
    bool HasData() const;
    void StartStep(Client::Data::TutorialStep step);
    void CompleteStep(Client::Data::TutorialStep step);
    // Hands off and, for interface steps, the element back in its place and the click handler
    // removed, for every element of the step.
    void ReleaseElements(Client::Data::TutorialStep step);
    bool IsCompleted(Client::Data::TutorialStep step) const;
    void RaiseStart(Client::Data::TutorialStep step);

    engine::ecs::FilterRef<engine::ecs::Inc<::TutorialProvider>> _tutorialFilter{this};
    engine::ecs::FilterRef<engine::ecs::Inc<StartTutorialRequest>> _startFilter{this};
    engine::ecs::FilterRef<engine::ecs::Inc<::CompleteTutorialRequest>> _completeFilter{this};
    engine::ecs::Inject<Client::Data::Core::SharedData> _data{this};
    engine::ecs::Inject<GameScreensPort> _gameUi{this};

    std::optional<Client::Data::TutorialStep> _activeStep;
};

}  // namespace Client
