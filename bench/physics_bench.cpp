// Fixed steps of a busy field: 200 bouncing balls among 70 static boxes (4 walls, 66 pegs); once
// with every pair colliding, once on the shooting level's layers, where projectiles pass through
// each other.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/json.h"
#include "engine/core/random.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/layers.h"

namespace {

using namespace engine;

// The layers every object of the field is on.
struct FieldLayers {
    // The defaults put walls, blocks and balls together on layer 0, so a Field built without
    // arguments has every pair colliding; distinct numbers let the physics settings decide which
    // pairs meet.
    int Walls = 0, Blocks = 0, Balls = 0;
};

// The scene is declared before the physics world built on it, so it is constructed first and
// destroyed last.
struct Field {
    Scene scene{"Bench"};
    std::unique_ptr<PhysicsWorld2D> physics;
    FieldLayers layers;

    // The object stays inactive while its layer, place, size and friction are set, so it becomes
    // active only once complete.
    void Box(Vector2 at, Vector2 size, int layer) {
        GameObject& o = scene.CreateObject("Box");
        o.SetActive(false);
        o.SetLayer(layer);
        o.GetTransform().SetPosition(at);
        auto& box = o.AddComponent<BoxCollider2D>();
        box.Size = size;
        box.Friction = 0.0f;
        o.SetActive(true);
    }

    explicit Field(PhysicsSettings settings = {}, FieldLayers on = {})
        : physics(std::make_unique<PhysicsWorld2D>(scene, settings)), layers(on) {
        // A closed 10 x 20 room.
        Box({0, -10.5f}, {11, 1}, layers.Walls);
        Box({0, 10.5f}, {11, 1}, layers.Walls);
        // The side walls reach from y = -11 to 11 and overlap the ends of floor and ceiling, which
        // leaves no gap at the corners for a ball to escape through.
        Box({-5.5f, 0}, {1, 22}, layers.Walls);
        Box({5.5f, 0}, {1, 22}, layers.Walls);
        // 66 pegs in staggered rows.
        for (int row = 0; row < 11; ++row)
            for (int col = 0; col < 6; ++col)
                Box({-3.75f + col * 1.5f + (row % 2) * 0.5f, -8.0f + row * 1.5f}, {0.5f, 0.5f},
                    layers.Blocks);
        // The fixed seed comes before the first draw, so positions and velocities repeat from run
        // to run. Adding or reordering a draw changes the whole field.
        Random::Seed(7);
        for (int i = 0; i < 200; ++i) {
            GameObject& o = scene.CreateObject("Ball");
            o.SetActive(false);
            o.SetLayer(layers.Balls);
            // The range keeps a ball of radius 0.15 off the walls, whose inner faces are at 5 and
            // 10, but pegs are not checked, so a ball may start overlapping one.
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
    // Iterations continue the same field rather than restarting it: after the 50 untimed steps,
    // one simulated second, each adds another 0.02 s.
    for (auto _ : state) field.physics->Simulate(0.02f);
    state.counters["bodies"] = field.physics->BodyCount();
}
BENCHMARK(BM_PhysicsStep200BallsAmong70Boxes)->Unit(benchmark::kMicrosecond);

void BM_PhysicsStep200ProjectilesAmong70BlocksOnTheGameLayers(benchmark::State& state) {
    std::vector<std::string> errors;
    const std::string content = GAME_CONTENT_DIR;
    // The layer table is shared by the whole process, so it is emptied before the game's names are
    // loaded.
    Layers::Reset();
    auto names = ReadJsonFile(content + "/layers.json", errors);
    PhysicsSettings settings;
    // The tests run left to right and stop at the first failure, so names is dereferenced only
    // when the file was read.
    if (!names || !Layers::Load(*names, "layers.json", errors) ||
        !PhysicsSettings::LoadFile(content + "/physics.json", settings, errors)) {
        state.SkipWithError(errors.empty() ? "no layers" : errors.front().c_str());
        return;
    }
    // Names resolve only after the layers are loaded. The order is walls, blocks, balls, so the
    // balls take the Projectile layer.
    Field field(settings, {Layers::NameToLayer("Walls"), Layers::NameToLayer("Blocks"),
                           Layers::NameToLayer("Projectile")});
    for (int i = 0; i < 50; ++i) field.physics->Simulate(0.02f);
    for (auto _ : state) field.physics->Simulate(0.02f);
    state.counters["bodies"] = field.physics->BodyCount();
    Layers::Reset();
}
BENCHMARK(BM_PhysicsStep200ProjectilesAmong70BlocksOnTheGameLayers)->Unit(benchmark::kMicrosecond);

}  // namespace
