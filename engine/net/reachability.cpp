/*
 * Answers from an override when one is set, and otherwise scans the system's interfaces for one
 * that is up, running and not loopback. Nothing is sent, so a positive answer does not prove that
 * a remote host responds.
 */
#include "engine/net/reachability.h"

#include <ifaddrs.h>
#include <net/if.h>

#include <optional>

namespace engine::net {

namespace {
std::optional<NetworkReachability>& Override() {
    static std::optional<NetworkReachability> value;
    return value;
}
}  // namespace

NetworkReachability Reachability::Current() {
    if (Override()) return *Override();
    ifaddrs* list = nullptr;
    // A failed query counts as no connection.
    if (getifaddrs(&list) != 0) return NetworkReachability::NotReachable;
    bool up = false;
    for (ifaddrs* i = list; i && !up; i = i->ifa_next) {
        // An interface can be listed without an address; such entries are skipped.
        if (!i->ifa_addr) continue;
        const bool running = (i->ifa_flags & IFF_UP) && (i->ifa_flags & IFF_RUNNING);
        up = running && !(i->ifa_flags & IFF_LOOPBACK);
    }
    freeifaddrs(list);
    return up ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
}

void Reachability::SetOverride(NetworkReachability value) {
    Override() = value;
}
void Reachability::ClearOverride() {
    Override().reset();
}

}  // namespace engine::net
