/*
 * Implements the start-up quality check, the scene-load survival test and the target-following
 * parallax, and registers the visual components. The quality check samples frame times through
 * Update and settles the level once. The parallax stays idle until Init gives it a target, then
 * turns the target's movement per frame into layer shifts. RegisterVisualTypes is the joint entry
 * point, passing on to the registration of the other visual sources.
 */
#include "core/visual/screen_tools.h"

#include "core/visual/infinite_parallax.h"
#include "core/visual/texture_scroll.h"
#include "core/visual/visual_tools.h"
#include "engine/core/time.h"
#include "engine/scene/game_object.h"
#include "engine/scene/type_registry.h"
#include "engine/services/quality_settings.h"

using engine::services::QualitySettings;

void DynamicResolution::Awake() {
    // The frame rate is therefore measured at level 0, and Check decides whether to go up.
    QualitySettings::SetQualityLevel(0, true);
    _checkStarted = true;
    _checkWaited = 0.0f;
}

void DynamicResolution::Smooth(float frameDuration) {
    // Seeded with the first measured frame: blending up from 0 would leave the average short
    // of the true frame time at the check, and the implied rate about a fifth too high.
    if (!_seeded) {
        deltaTime = frameDuration;
        _seeded = true;
        return;
    }
    // Closes a tenth of the gap: an average of 0.020 s and a frame of 0.030 s give 0.021 s.
    deltaTime += (frameDuration - deltaTime) * 0.1f;
}

void DynamicResolution::Update() {
    // The real frame duration: a paused or sped-up game must not change the measured rate.
    const float frame = engine::Time::UnscaledDeltaTime();
    timer -= frame;
    // The timer starts at 0, so the first frame of non-zero length is sampled at once. After that
    // a single frame is sampled per interval, not the interval's average.
    if (timer < 0.0f) {
        timer = refreshResolutionTime;
        Smooth(frame);
    }
    if (_checkStarted && !_checkDone) {
        // Scaled time stands still in a paused game, so the check waits although sampling goes on.
        _checkWaited += engine::Time::DeltaTime();
        if (_checkWaited >= CheckDelaySeconds) Check(frame);
    }
}

void DynamicResolution::Check(float frameDuration) {
    _checkDone = true;
    Smooth(frameDuration);
    // With minFps at 55, an average of 0.016 s means 62.5 frames per second and level 1; 0.020 s
    // means 50 and level 0.
    QualitySettings::SetQualityLevel(minFps < 1.0f / deltaTime ? 1 : 0, true);
}

bool DontDestroy::SurvivesSceneLoad(const engine::GameObject& object) {
    for (const engine::GameObject* o = &object; o; o = o->Parent()) {
        // The mark is set in Awake, so a component that hasn't woken yet does not keep its object.
        for (DontDestroy* d : o->GetComponents<DontDestroy>())
            if (d->IsMarked()) return true;
    }
    return false;
}

void AnimationOffEvent::Off() {
    GetGameObject().SetActive(false);
}

void ParallaxController::Init(engine::Transform* target) {
    _moveObject = target;
    // A null target ends any earlier following too, as Update returns without one.
    if (!target) return;
    _previousPlayerPosition = target->Position();
    _parallaxPosY.clear();
    // Empty references get a 0 entry so that the indexes keep matching layers. Update reads this
    // list by layer index, so layers must not grow after Init.
    for (const auto& layer : layers) _parallaxPosY.push_back(layer ? layer->Position().y : 0.0f);
    _isInited = true;
}

void ParallaxController::Update() {
    if (!_isInited) return;
    engine::Transform* target = _moveObject.Get();
    if (!target) return;
    const engine::Vector3 now = target->Position();
    const float moved = now.x - _previousPlayerPosition.x;
    // Layers beyond the end of parallaxScales stay still.
    for (std::size_t i = 0; i < layers.size() && i < parallaxScales.size(); ++i) {
        engine::Transform* layer = layers[i].Get();
        if (!layer) continue;
        engine::Vector3 p = layer->Position();
        p.x += moved * parallaxScales[i];
        // Wraps on the left side only. With a width of 10, a layer reaching -10.4 jumps to exactly
        // 10, at its starting height and z 0.
        if (p.x < -backgroundWidth) p = engine::Vector3(backgroundWidth, _parallaxPosY[i], 0.0f);
        layer->SetPosition(p);
    }
    _previousPlayerPosition = now;
}

void RegisterVisualTypes() {
    InfiniteParallax::RegisterType();
    TextureScroll::RegisterType();
    auto& registry = engine::ComponentRegistry::Instance();
    registry.Register<DynamicResolution>("DynamicResolution")
        .Field("maxDPI", &DynamicResolution::maxDPI)
        .Field("minDPI", &DynamicResolution::minDPI)
        .Field("dampen", &DynamicResolution::dampen)
        .Field("maxFps", &DynamicResolution::maxFps)
        .Field("minFps", &DynamicResolution::minFps)
        .Field("renderScale", &DynamicResolution::renderScale)
        .Field("refreshResolutionTime", &DynamicResolution::refreshResolutionTime);
    registry.Register<DontDestroy>("DontDestroy");
    registry.Register<AnimationOffEvent>("AnimationOffEvent");
    registry.Register<ParallaxController>("ParallaxController")
        .Field("layers", &ParallaxController::layers)
        .Field("parallaxScales", &ParallaxController::parallaxScales)
        .Field("backgroundWidth", &ParallaxController::backgroundWidth);
    registry.Register<ShortcutManager>("ShortcutManager");
    RegisterVisualToolTypes();
}
