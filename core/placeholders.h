#pragma once
// Stand-ins for systems and event types that are not built yet. Each stands at its place in the
// system groups and does nothing, so the order of the groups is whole from the first frame on;
// the feature that builds the real one removes its stand-in from this file.
#include <string>
#include <vector>

#include "engine/ecs/entity.h"
#include "engine/ecs/system.h"

namespace Client {

// Where stand-ins note their initialise calls ("Init <full name>"); null (the default) notes
// nothing. For tests of the start-up order.
struct PlaceholderTrace {
    static inline std::vector<std::string>* Sink = nullptr;
};

// A system that is not built yet. HasInit and HasRun say which operations the real system has.
template <bool HasInit, bool HasRun>
class PlaceholderSystem : public engine::ecs::System {
public:
    static constexpr bool InitOperation = HasInit;
    static constexpr bool RunOperation = HasRun;
    void Init() override {
        if constexpr (HasInit) {
            if (PlaceholderTrace::Sink) PlaceholderTrace::Sink->push_back("Init " + FullName());
        }
    }
    void Run() override {}
};

}  // namespace Client

#define GAME_PLACEHOLDER_SYSTEM(Name, HasInit, HasRun) \
    class Name final : public ::Client::PlaceholderSystem<HasInit, HasRun> {}

// Built: the tutorial (update 5), the cheats (update 8) and RaycastEvent, which only systems
// that the start-up never registers make and the fixed group deletes.
#include "core/cheats/cheat_system.h"
#include "core/tutorial/tutorial_system.h"
#include "core/unregistered/unregistered_components.h"
