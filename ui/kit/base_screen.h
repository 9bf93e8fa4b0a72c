#pragma once
// The base of every screen: receives the shared services once from the screen registry,
// prepares itself once (ManualStart) and tells its listeners each time it is shown or hidden.
#include "engine/ui/event.h"
#include "ui/kit/ui_element.h"

namespace Client {
class GameUI;
class UserInterfaceEventBus;
class AudioService;
}  // namespace Client
namespace Client::Data::Core {
class SharedData;
}

namespace Client::Infrastructure::UI::BaseUI {

using OnShowScreen = engine::Event<>;
using OnHideScreen = engine::Event<>;

class BaseScreen : public UIElement {
public:
    // Listeners of the screen's show and hide; Add subscribes, Remove unsubscribes.
    BaseUI::OnHideScreen onHideScreen;
    BaseUI::OnShowScreen onShowScreen;
    Client::Data::Core::SharedData* Data = nullptr;
    Client::GameUI* GameUi = nullptr;
    Client::UserInterfaceEventBus* EventBus = nullptr;
    Client::AudioService* AudioService = nullptr;

    BaseScreen() = default;
    BaseScreen(const BaseScreen& other) : UIElement(other) {}

    // Called once by the registry, then Init right after, while the object is active.
    void Inject(Client::Data::Core::SharedData* gameData, Client::GameUI* gameUi,
                Client::UserInterfaceEventBus* uiEventBus, Client::AudioService* audioService);
    void Init();
    // Each screen subscribes its buttons and its own show and hide listeners here.
    virtual void ManualStart() = 0;

    // Show or hide, then the matching listeners at once (also when already in that state).
    void SetShowState(bool isShow) override;
    virtual void OnShowScreen();
    virtual void OnHideScreen();

    bool IsScreenShow() const { return _screenIsShow; }
    bool ScreenIsShow() const { return _screenIsShow; }

private:
    bool _screenIsShow = false;
};

// Subscribes a handler so that one subscription remains however often the screen is prepared
// or shown: the same handler is removed first.
template <class Owner, class... Args>
void SubscribeOnce(engine::Event<Args...>& event, Owner* owner, void (Owner::*handler)(Args...)) {
    event.Remove(owner, handler);
    event.Add(owner, handler);
}

}  // namespace Client::Infrastructure::UI::BaseUI
