#include "battle/loot/loot_systems.h"

#include "battle/waves/wave_components.h"
#include "battle/world/pending_request.h"
#include "core/timers/despawn_at_timer_system.h"
#include "core/tutorial/tutorial_requests.h"
#include "data/player/player_data.h"
#include "data/runtime/runtime_data.h"
#include "data/static/sounds.h"
#include "data/static/static_data.h"
#include "engine/core/random.h"
#include "engine/render/camera.h"
#include "engine/tween/scene_tweens.h"

namespace Client {

using engine::Vector3;
using engine::ecs::Entity;
using engine::tween::Ease;

namespace {

constexpr float kLedgeHeight = 4.0f;
constexpr float kLedgeDrop = 1.75f;
constexpr float kJumpPower = 0.35f;
constexpr float kJumpTime = 0.4f;
constexpr float kTurnTime = 0.35f;
constexpr float kFlightStagger = 0.2f;
constexpr float kFlightTime = 0.5f;
constexpr float kBattleCompleteDelay = 1.0f;
const Vector3 kTargetOffset{-2.0f, 0.0f, 0.0f};

int UpgradeLevel(const ::Data::PlayerData& player, Data::UpgradeType type) {
    const int* level = player.UpgradesLevel.Find(type);
    return level ? *level : 0;
}

// One pickup jumps out of the enemy to a point on the ground near it, turning as it lands. From
// a ledge (above 4) it lands 1.75 lower. A pickup whose template is missing is not dropped: the
// object factory has named the template.
void DropPickup(engine::ecs::World& world, Data::Core::SharedData& data, Factories::PrefabFactory& factory,
                AudioService& audio, Entity enemy) {
    const auto* enemyObject = world.TryGet<GameObjectProvider>(enemy);
    if (!enemyObject || !enemyObject->Value) return;
    const Vector3 at = enemyObject->Value->GetTransform().Position();
    const Entity pickup =
        factory.Spawn(data.StaticData->PrefabData.DropBulletPrefab, at, engine::Quaternion::Identity());
    const auto* link = world.TryGet<GameObjectProvider>(pickup);
    if (!link || !link->Value) {
        world.Destroy(pickup);
        return;
    }
    world.Add<EnemyLootTag>(pickup);
    audio.Play(Data::Sounds::DropBulletSound);

    const float dx = engine::Random::InsideUnitCircle().x;
    const Vector3 landing{at.x + dx, at.y > kLedgeHeight ? at.y - kLedgeDrop : at.y, at.z};
    const int from = engine::Random::Range(-90, -45);
    const int to = engine::Random::Range(45, 90);
    const int angle = engine::Random::Range(from, to);
    engine::GameObject& object = *link->Value;
    engine::Transform& t = object.GetTransform();
    engine::tween::NewSequence()
        .Append(engine::tween::JumpTo(t, landing, kJumpPower, 1, kJumpTime).SetEase(Ease::Linear))
        .Join(engine::tween::RotateTo(t, {0.0f, 0.0f, static_cast<float>(angle)}, kTurnTime)
                  .SetEase(Ease::Linear))
        .SetTarget(engine::tween::KeyOf(object))
        .SetLink(engine::tween::LinkTo(object));
}

}  // namespace

// ---- DropBulletAtHitEnemyLootSystem ------------------------------------------------------------

void DropBulletAtHitEnemyLootSystem::Run() {
    auto& world = GetWorld();
    for (auto enemy : *_hitEnemies) {
        // Kept as designed: every hit drops one, a dodged one too.
        if (UpgradeLevel(*_data->PlayerData, Data::UpgradeType::BulletOnHit) <= 0) continue;
        if (_debug) _debug->LogSystemWork(*this);
        DropPickup(world, *_data, *_prefabFactory, *_audioService, enemy);
    }
}

// ---- DropEnemyLootSystem -----------------------------------------------------------------------

void DropEnemyLootSystem::Run() {
    auto& world = GetWorld();
    const ::Data::PlayerData& player = *_data->PlayerData;
    for (auto e : *_deaths) {
        const Entity dead = world.Get<DeathEvent>(e).Dead;
        if (!world.Has<EnemyTagProvider>(dead)) continue;  // the hero drops nothing
        if (_debug) _debug->LogSystemWork(*this);
        // The turn order's Fury rule reads it: an enemy died while Fury is owned.
        if (UpgradeLevel(player, Data::UpgradeType::Fury) > 0)
            _data->RuntimeData->IsEnemyDiedPreviously = true;
        const int count = 1 + UpgradeLevel(player, Data::UpgradeType::DropBulletsAmount);
        for (int i = 0; i < count; ++i) DropPickup(world, *_data, *_prefabFactory, *_audioService, dead);
    }
}

// ---- GetEnemyLootSystem ------------------------------------------------------------------------

void GetEnemyLootSystem::Run() {
    auto& world = GetWorld();
    for (auto request : *_requests) {
        world.Destroy(request);
        // A battle without pickups completes as after any loot.
        if (_pickups->Empty()) {
            RaiseWorldRequest<CheckAllEnemyLootGotRequest>(world);
            continue;
        }
        const Vector3 target = FlightTarget();
        int index = 0;
        for (auto pickup : *_pickups) Fly(pickup, index++, target);
    }
}

Vector3 GetEnemyLootSystem::FlightTarget() const {
    Vector3 counter = _ui->GetGameScreen().GetAddBulletWorldPosition();
    engine::Camera* camera = _camera ? _camera->GetCamera() : nullptr;
    if (!camera) camera = engine::Camera::Main();
    // Kept as designed: the counter's world position is converted as if it were a screen position.
    if (camera) counter = camera->ScreenToViewportPoint(counter);
    return counter + kTargetOffset;
}

void GetEnemyLootSystem::Fly(Entity pickup, int index, Vector3 target) {
    auto& world = GetWorld();
    engine::GameObject* object = world.Get<GameObjectProvider>(pickup).Value.Get();
    if (!object) return;
    const float wait = kFlightStagger * index + engine::Random::Range(0.1f, 0.2f);
    // Keyed to the pickup, so a teardown kills the flight, but not linked to it: its despawn
    // timer ends with the flight and runs first in the frame, and the arrival still counts once.
    engine::tween::NewSequence()
        .AppendInterval(wait)
        .Append(engine::tween::MoveTo(object->GetTransform(), target, kFlightTime).SetEase(Ease::InQuad))
        .SetTarget(engine::tween::KeyOf(*object))
        .OnComplete([this] { Arrive(); });
    world.Add<DespawnAtTimerRequest>(pickup);
    world.Add<Timer<DespawnTimer>>(pickup, {wait + kFlightTime});
}

void GetEnemyLootSystem::Arrive() {
    _data->PlayerData->Projectiles += 1;
    _vibration->Vibrate(engine::HapticPreset::SoftImpact);
    _audioService->Play(Data::Sounds::GetDropBulletSound);
    _ui->GetGameScreen().AddBullet();
    RaiseWorldRequest<CheckAllEnemyLootGotRequest>(GetWorld());
}

// ---- AllEnemyLootGotSystem ---------------------------------------------------------------------

void AllEnemyLootGotSystem::Run() {
    // While pickups remain, the checks stay and are looked at again in the next frame.
    if (_checks->Empty() || !_pickups->Empty()) return;
    auto& world = GetWorld();
    if (_debug) _debug->LogSystemWork(*this);
    const Entity complete = RaiseWorldRequest<BattleCompleteRequest>(world);
    world.Add<Timer<DelayTimer>>(complete, {kBattleCompleteDelay});
    const bool* collected = _data->PlayerData->TutrorialStates.Find(Data::TutorialStep::CollectBullets);
    for (auto check : *_checks) {
        if (!collected || !*collected)
            world.Add(world.NewEntity(), CompleteTutorialRequest{Data::TutorialStep::CollectBullets});
        world.Destroy(check);
    }
}

}  // namespace Client
