/*
 * Keeps the connection flags up to date by asking the engine for the device's reachability on
 * every Update and again on return from a pause. The flags are public fields registered by name.
 */
#include "core/services/time/internet_access_state_service.h"

#include "engine/net/reachability.h"
#include "engine/scene/type_registry.h"

namespace Client::Infrastructure::Services {

bool InternetAccessStateService::DeviceReportsInternet() {
    using engine::net::NetworkReachability;
    const NetworkReachability r = engine::net::Reachability::Current();
    // Any other reachability value counts as no connection.
    return r == NetworkReachability::ReachableViaCarrierDataNetwork ||
           r == NetworkReachability::ReachableViaLocalAreaNetwork;
}

void InternetAccessStateService::Update() {
    isHaveInternet = DeviceReportsInternet();
    // After an Update the two flags are opposites; OnApplicationPause changes only isHaveInternet.
    isHaveInternetSavedState = !isHaveInternet;
}

void InternetAccessStateService::OnApplicationPause(bool paused) {
    if (!paused) isHaveInternet = DeviceReportsInternet();
}

void InternetAccessStateService::RegisterType() {
    engine::ComponentRegistry::Instance()
        .Register<InternetAccessStateService>("InternetAccessStateService")
        .Field("isDebugInternet", &InternetAccessStateService::isDebugInternet)
        .Field("isHaveInternet", &InternetAccessStateService::isHaveInternet)
        .Field("isHaveInternetSavedState", &InternetAccessStateService::isHaveInternetSavedState);
}

}  // namespace Client::Infrastructure::Services
