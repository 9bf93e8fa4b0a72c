#pragma once
// Entity handle: a slot index, the slot's generation when handed out, and the world's id.
#include <cstddef>
#include <cstdint>
#include <functional>

namespace engine::ecs {

class World;

struct Entity {
    std::uint32_t Index = 0;
    std::uint32_t Generation = 0;  // 0 never names a live entity
    std::uint32_t WorldId = 0;     // 0 never names a world

    // True while the world exists and the entity has not been destroyed since it was handed out.
    bool IsAlive() const;
    // The world that handed the entity out, or nullptr if it no longer exists.
    World* GetWorld() const;

    friend bool operator==(const Entity& a, const Entity& b) = default;
    friend bool operator<(const Entity& a, const Entity& b) {
        if (a.WorldId != b.WorldId) return a.WorldId < b.WorldId;
        if (a.Index != b.Index) return a.Index < b.Index;
        return a.Generation < b.Generation;
    }
};

inline bool IsAlive(Entity e) {
    return e.IsAlive();
}

}  // namespace engine::ecs

template <>
struct std::hash<engine::ecs::Entity> {
    std::size_t operator()(const engine::ecs::Entity& e) const noexcept {
        std::uint64_t v = (static_cast<std::uint64_t>(e.Generation) << 32) ^ e.Index ^
                          (static_cast<std::uint64_t>(e.WorldId) << 20);
        return std::hash<std::uint64_t>{}(v);
    }
};
