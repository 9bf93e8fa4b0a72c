/*
 * Holds the services a screen is given and ties its show state to its listeners.
 */
#include "ui/kit/base_screen.h"

namespace Client::Infrastructure::UI::BaseUI {

void BaseScreen::Inject(Client::Data::Core::SharedData* gameData, Client::GameUI* gameUi,
                        Client::UserInterfaceEventBus* uiEventBus, Client::AudioService* audioService) {
    Data = gameData;
    GameUi = gameUi;
    EventBus = uiEventBus;
    AudioService = audioService;
}

void BaseScreen::Init() {
    // Until the first SetShowState(true) the screen counts as not shown, so ActionButtons below it
    // ignore taps.
    _screenIsShow = false;
    ManualStart();
}

void BaseScreen::SetShowState(bool isShow) {
    if (isShow) {
        Show();
        // The flag changes only after the listeners have run, so a listener asking ScreenIsShow()
        // here still reads the previous state.
        onShowScreen.Invoke();
        _screenIsShow = true;
    } else {
        Hide();
        onHideScreen.Invoke();
        _screenIsShow = false;
    }
}

void BaseScreen::OnShowScreen() {
    onShowScreen.Invoke();
}

void BaseScreen::OnHideScreen() {
    onHideScreen.Invoke();
}

}  // namespace Client::Infrastructure::UI::BaseUI
