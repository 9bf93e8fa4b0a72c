#pragma once
// The in-run upgrade draw's request, which the end of a shooting level raises.

namespace Client {

// Draw the three in-run upgrade cards of the offer.
struct InitUpgradesRequest {};

}  // namespace Client
