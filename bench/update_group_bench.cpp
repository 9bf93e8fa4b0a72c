// The real game started from content/ and idling on the main menu: one run of its full update
// group (106 positions, 132 systems), and one whole headless frame as the executable runs it (the
// interface attached, the update, fixed and late groups, the scene's lifecycle, physics), with the
// shipped scene and with ten times as many objects, the added ones inactive (pooled objects,
// closed screens): the frame should not cost more for objects that do nothing.
#include <benchmark/benchmark.h>

#include "bench/idle_game.h"
#include "engine/ui/rect_transform.h"

namespace {

using bench_support::IdleGame;

void BM_UpdateGroupIdleMainMenu(benchmark::State& state) {
    IdleGame game(state);
    if (!game.Session) return;
    engine::ecs::SystemGroup& update = *game.Session->Entry().UpdateSystems();
    for (auto _ : state) {
        update.Run();
    }
}
BENCHMARK(BM_UpdateGroupIdleMainMenu);

int ObjectCount(const engine::Scene& scene) {
    int count = 0;
    scene.Visit(true, [&](const engine::GameObject&) { ++count; });
    return count;
}

void BM_FrameIdleMainMenu(benchmark::State& state) {
    IdleGame game(state);
    if (!game.Session) return;
    engine::Scene& scene = game.Session->GetScene();
    // Inactive copies of every root object until the scene holds scene_x times its objects.
    const int roots = scene.RootCount();
    for (int copy = 1; copy < state.range(0); ++copy)
        for (int i = 0; i < roots; ++i) scene.InstantiateInactive(scene.Root(i));
    game.App.RunFrames(2);
    const float delta = game.App.Config().HeadlessFrameDelta;
    for (auto _ : state) game.App.RunFrame(delta);
    state.counters["objects"] = ObjectCount(scene);
    int rects = 0;
    scene.ForEachEnabled<engine::RectTransform>([&](engine::RectTransform&) { ++rects; });
    state.counters["enabled_rects"] = rects;
}
BENCHMARK(BM_FrameIdleMainMenu)->ArgName("scene_x")->Arg(1)->Arg(10);

}  // namespace
