#pragma once
// A system that calls a hook every run: lets a test look at the world between two systems.
#include <functional>
#include <utility>

#include "engine/ecs/system.h"

namespace core_test {

class Probe final : public engine::ecs::System {
public:
    explicit Probe(std::function<void()> fn) : _fn(std::move(fn)) {}
    void Run() override { _fn(); }

private:
    std::function<void()> _fn;
};

}  // namespace core_test
