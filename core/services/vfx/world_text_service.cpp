/*
 * Spawns floating texts whose four public variants differ only in the Steps they hand to Create,
 * which does all the work. Create spawns the entity, starts the move and scale tweens on its scene
 * object and, if asked, sets the text and colour and starts a fade. It then adds the despawn timer
 * and hands the object to the screen registry. The tweens run on after Create has returned, so
 * their callbacks hold what they need themselves.
 */
#include "core/services/vfx/world_text_service.h"

#include "core/bridge/mono_entity.h"
#include "core/game/game_screens_port.h"
#include "core/timers/despawn_at_timer_system.h"
#include "core/timers/timer.h"
#include "data/shared/shared_data.h"
#include "data/static/balance_data.h"
#include "engine/core/log.h"
#include "engine/tween/scene_tweens.h"

namespace Client {
namespace {
constexpr float kPopScale = 1.5f;
constexpr float kRise = 0.3f;
// The same for each variant that fades: it ends together with the 0.9 s rise of
// CreateWorldTextWithFade, but 0.3 s after the pop of the sin-size variant, which is back at scale
// 0 after 2 x 0.3 s.
constexpr float kFadeTime = 0.9f;
}  // namespace

WorldTextService::WorldTextService(Data::Core::SharedData& data, Factories::PrefabFactory& prefabFactory,
                                   engine::ecs::World& world, GameScreensPort& gameUi,
                                   IWorldTextLabels& labels)
    : _data(data), _prefabFactory(prefabFactory), _world(world), _gameUi(gameUi), _labels(labels) {}

engine::ecs::Entity WorldTextService::CreateWorldTextWithSinSize(std::string_view prefab,
                                                                 engine::Vector3 position,
                                                                 engine::Quaternion rotation,
                                                                 engine::Transform* parent) {
    // The scale time counts per loop: the first 0.3 s grow the text to 1.5, the second 0.3 s bring
    // it back. With Settings false, the empty text and the clear colour passed here are not used.
    return Create({true, kRise, 0.5f, 0.3f, 2, false}, prefab, {}, position, rotation, parent,
                  engine::Color::Clear());
}

engine::ecs::Entity WorldTextService::CreateWorldTextWithSinSizeAndSettings(
    std::string_view prefab, std::string_view text, engine::Vector3 position, engine::Quaternion rotation,
    engine::Transform* parent, engine::Color colour) {
    return Create({true, kRise, 0.5f, 0.3f, 2, true}, prefab, text, position, rotation, parent, colour);
}

engine::ecs::Entity WorldTextService::CreateWorldText(std::string_view prefab, engine::Vector3 position,
                                                      engine::Quaternion rotation,
                                                      engine::Transform* parent) {
    // A rise of 0 still starts a move tween, but its target is the spawn position. The single
    // scale loop has no way back, so the text stays at 1.5 until it is despawned.
    return Create({false, 0.0f, 0.5f, 0.5f, 1, false}, prefab, {}, position, rotation, parent,
                  engine::Color::Clear());
}

engine::ecs::Entity WorldTextService::CreateWorldTextWithFade(std::string_view prefab, std::string_view text,
                                                              engine::Vector3 position,
                                                              engine::Quaternion rotation,
                                                              engine::Transform* parent,
                                                              engine::Color colour) {
    return Create({false, kRise, 0.9f, 0.9f, 1, true}, prefab, text, position, rotation, parent, colour);
}

engine::ecs::Entity WorldTextService::Create(const Steps& steps, std::string_view prefab,
                                             std::string_view text, engine::Vector3 position,
                                             engine::Quaternion rotation, engine::Transform* parent,
                                             engine::Color colour) {
    namespace tween = engine::tween;
    engine::ecs::Entity entity = _prefabFactory.Spawn(prefab, position, rotation, parent);
    auto* link = _world.TryGet<GameObjectProvider>(entity);
    engine::GameObject* object = link ? link->Value.Get() : nullptr;
    if (!object) {
        engine::Log::Error(engine::Str("WorldTextService: the template '", prefab, "' gave no scene object"));
    } else {
        engine::Transform& transform = object->GetTransform();
        // Set before the scale tween is started, so that the pop grows from nothing and its second
        // loop returns there.
        if (steps.StartFromZero) transform.SetLocalScale(engine::Vector3::Zero());
        tween::MoveTo(transform, position + engine::Vector3::Up() * steps.Rise, steps.MoveTime);
        tween::ScaleTo(transform, kPopScale, steps.ScaleTime)
            .SetLoops(steps.ScaleLoops, tween::LoopType::Yoyo);

        if (steps.Settings) {
            if (auto* found = _world.TryGet<WorldUiTextProvider>(entity)) {
                // A copy, because the fade's callbacks run after this function has returned, when
                // the component behind the pointer may have moved or gone.
                WorldUiTextProvider label = *found;
                _labels.SetText(*object, label, std::string(text));
                // The callbacks ask this reference for the object at each call; once it gives
                // null, the colour reads as clear and writes are dropped.
                engine::Ref<engine::GameObject> ref = object;
                // Lets the callbacks capture the labels object rather than this service, so the
                // labels object must outlive each running fade.
                IWorldTextLabels& labels = _labels;
                // Reads the alpha when it first runs, so it fades from the colour set below.
                tween::Bind(tween::FadeTo(
                                [ref, label, &labels] {
                                    engine::GameObject* o = ref.Get();
                                    return o ? labels.GetColor(*o, label) : engine::Color::Clear();
                                },
                                [ref, label, &labels](const engine::Color& c) {
                                    if (engine::GameObject* o = ref.Get()) labels.SetColor(*o, label, c);
                                },
                                0.0f, kFadeTime),
                            transform);
                // Only a colour with all four channels at 0 means "keep the template's": opaque
                // black (0, 0, 0, 1) is still applied.
                if (!(colour.r == 0.0f && colour.g == 0.0f && colour.b == 0.0f && colour.a == 0.0f))
                    _labels.SetColor(*object, label, colour);
            } else {
                engine::Log::Error(
                    engine::Str("WorldTextService: the template '", prefab, "' has no WorldUiTextProvider"));
            }
        }
    }

    // Outside the branches above, so an entity without a scene object or a label gets its despawn
    // timer as well.
    _world.Add<DespawnAtTimerRequest>(entity);
    _world.Add<Timer<DespawnTimer>>(entity, {_data.BalanceData->HideWorldUiTime});
    if (object) _gameUi.AddScreenToWorldUiScreens(object);
    return entity;
}

}  // namespace Client
