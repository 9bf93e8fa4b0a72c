#pragma once
// Whether the device reports a network connection, and of which kind. On a desktop an active
// non-loopback network interface counts as a local area network; there is no carrier network.
namespace engine::net {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

class Reachability {
public:
    static NetworkReachability Current();
    // Fixes the answer (tests, developer tools); Clear returns to asking the system.
    static void SetOverride(NetworkReachability value);
    static void ClearOverride();
};

}  // namespace engine::net
