/*
 * Answers the start button by stopping the menu music and leaving a SpawnWorldRequest on a new
 * entity; the world itself is not built here.
 */
#include "ui/input/main_menu_screen_input_system.h"

#include "core/unregistered/shared_requests.h"
#include "data/static/sounds.h"
#include "engine/ecs/world.h"
#include "ui/kit/base_screen.h"

namespace Client {

void MainMenuScreenInputSystem::Init() {
    Infrastructure::UI::BaseUI::SubscribeOnce(_eventBus->MainMenuScreen.StartWorldButtonTap, this,
                                              &MainMenuScreenInputSystem::OnStartWorldButtonTap);
}

void MainMenuScreenInputSystem::OnStartWorldButtonTap() {
    // Without an audio service the world is still asked for.
    if (_audioService) _audioService->Stop(Data::Sounds::MusicMainMenuSound);
    engine::ecs::NewEntityWith<SpawnWorldRequest>(GetWorld());
}

}  // namespace Client
