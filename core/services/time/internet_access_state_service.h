#pragma once
// Tracks whether the device reports a network connection. Works only while a scene object
// carries it; nothing in the game asks it anything.
#include "engine/scene/component.h"

namespace Client::Infrastructure::Services {

class TimeManagerService;

class InternetAccessStateService : public engine::Component {
public:
    bool isDebugInternet = false;
    bool isHaveInternet = false;
    bool isHaveInternetSavedState = false;

    void Update() override;
    // The application went to the background (true) or came back (false); on coming back the
    // connection state is read again.
    void OnApplicationPause(bool paused);

    bool IsHaveNetTimeAndInternet() const { return isHaveInternet; }
    void InternetAppeared() {}
    void InternetDropped() {}

    // Registers the component type for content.
    static void RegisterType();

private:
    static bool DeviceReportsInternet();
    TimeManagerService* _timeManagerService = nullptr;
};

}  // namespace Client::Infrastructure::Services
