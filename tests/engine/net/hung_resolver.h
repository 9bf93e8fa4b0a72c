#pragma once
// A name server that never answers, without any network: this test program's own getaddrinfo
// holds every lookup of HungResolver::kName until the test lets it go (or a safety limit passes)
// and hands every other name to the system's resolver.
#include <chrono>

namespace testnet {

class HungResolver {
public:
    static constexpr const char* kName = "never-answers.invalid";
    // The safety limit: a lookup held this long gives up by itself.
    static constexpr std::chrono::seconds kLimit{10};

    // Waits until a lookup of kName is being held; false when none came in the time.
    static bool WaitUntilHolding(std::chrono::milliseconds timeout);
    // Whether a lookup is still held (it neither was let go nor reached the limit).
    static bool Holding();
    // Lets a held lookup fail now and waits for it to return.
    static void Release();
};

}  // namespace testnet
