/*
 * Turns the OK tap into a request, on an entity of its own, to start the tutorial step.
 */
#include "ui/input/level_up_screen_input_system.h"

#include "core/tutorial/tutorial_requests.h"
#include "data/player/player_data.h"
#include "engine/ecs/world.h"
#include "ui/kit/base_screen.h"

namespace Client {

using Infrastructure::UI::BaseUI::SubscribeOnce;

void LevelUpScreenInputSystem::Init() {
    SubscribeOnce(_eventBus->LevelUpScreen.OkButtonTap, this, &LevelUpScreenInputSystem::OnOkButtonTap);
}

// A step missing from the saved states counts as not done.
void LevelUpScreenInputSystem::OnOkButtonTap() {
    // Nothing is marked as done here, so each later OK asks again until the saved state of the
    // step says it is done.
    const bool* done = _data->PlayerData->TutrorialStates.Find(TutorialStep::GoToHeroMetaUpgradeScreen);
    if (done && *done) return;
    GetWorld().Add(GetWorld().NewEntity(), StartTutorialRequest{TutorialStep::GoToHeroMetaUpgradeScreen});
}

}  // namespace Client
