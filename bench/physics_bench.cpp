// Fixed steps of a busy field: 200 bouncing balls among 70 static boxes (4 walls, 66 pegs).
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/random.h"
#include "engine/physics/physics_world.h"

namespace {

using namespace engine;

struct Field {
    Scene scene{"Bench"};
    std::unique_ptr<PhysicsWorld2D> physics = std::make_unique<PhysicsWorld2D>(scene);

    void Box(Vector2 at, Vector2 size) {
        GameObject& o = scene.CreateObject("Box");
        o.SetActive(false);
        o.GetTransform().SetPosition(at);
        auto& box = o.AddComponent<BoxCollider2D>();
        box.Size = size;
        box.Friction = 0.0f;
        o.SetActive(true);
    }

    Field() {
        // A closed 10 x 20 room.
        Box({0, -10.5f}, {11, 1});
        Box({0, 10.5f}, {11, 1});
        Box({-5.5f, 0}, {1, 22});
        Box({5.5f, 0}, {1, 22});
        // 66 pegs in staggered rows.
        for (int row = 0; row < 11; ++row)
            for (int col = 0; col < 6; ++col)
                Box({-3.75f + col * 1.5f + (row % 2) * 0.5f, -8.0f + row * 1.5f}, {0.5f, 0.5f});
        Random::Seed(7);
        for (int i = 0; i < 200; ++i) {
            GameObject& o = scene.CreateObject("Ball");
            o.SetActive(false);
            o.GetTransform().SetPosition({Random::Range(-4.5f, 4.5f), Random::Range(-9.5f, 9.5f)});
            auto& body = o.AddComponent<Rigidbody2D>();
            auto& ball = o.AddComponent<CircleCollider2D>();
            ball.Radius = 0.15f;
            ball.Bounciness = 1.0f;
            ball.Friction = 0.0f;
            o.SetActive(true);
            body.SetVelocity({Random::Range(-6.0f, 6.0f), Random::Range(-6.0f, 6.0f)});
        }
    }
};

void BM_PhysicsStep200BallsAmong70Boxes(benchmark::State& state) {
    Field field;
    // Settle into a busy state first.
    for (int i = 0; i < 50; ++i) field.physics->Simulate(0.02f);
    for (auto _ : state) field.physics->Simulate(0.02f);
    state.counters["bodies"] = field.physics->BodyCount();
}
BENCHMARK(BM_PhysicsStep200BallsAmong70Boxes)->Unit(benchmark::kMicrosecond);

}  // namespace
