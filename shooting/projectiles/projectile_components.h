#pragma once
// Markers of a projectile's flight.

namespace Client {

// The projectile has been counted out of the field (it flies on until it is despawned).
struct OutMarker {};

}  // namespace Client
