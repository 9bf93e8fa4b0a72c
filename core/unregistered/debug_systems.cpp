#include "core/unregistered/debug_systems.h"

#include "engine/core/log.h"
#include "engine/ecs/type_name.h"
#include "engine/scene/game_object.h"

namespace Client {

void InitShootingDebugGameSystem::Init() {
    auto& world = GetWorld();
    world.Add<::SetGameStateRequest>(world.NewEntity(),
                                     ::SetGameStateRequest{Client::Data::GameStateType::Init});
    world.Add<SpawnWorldRequest>(world.NewEntity());
}

namespace {
// The text form of a scene component: its object's name and its type.
std::string TextOf(const Client::Data::Core::SharedData* data) {
    if (!data) return "null";
    return engine::Str(data->GetGameObject().Name(), " (",
                       engine::ecs::TypeName<Client::Data::Core::SharedData>(), ")");
}

engine::Routine LogLater(engine::Ref<Client::Data::Core::SharedData> data) {
    co_await engine::Wait::Seconds(DebugSystem::LogDelay);
    // The data object may be gone by now; the line then says so.
    engine::Log::Info(engine::Str("ooorr ", TextOf(data.Get())));
}
}  // namespace

void DebugSystem::Init() {
    if (!_coroutineRunner) {
        engine::Log::Error("DebugSystem: no routine runner");
        return;
    }
    _coroutineRunner->StartRoutine(LogLater(engine::Ref<Client::Data::Core::SharedData>(_data.Get())));
}

}  // namespace Client
