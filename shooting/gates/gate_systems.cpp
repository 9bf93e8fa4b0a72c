/*
 * Turns a projectile's entry into a gate into a queue of copy requests and works that queue off
 * slowly. The trigger system notes the projectile in the gate's list, stops the gate and creates
 * the requests; the copy system later takes one per gate whenever no reload timer is on it. The
 * list and the timer are the state both share: the first stops repeated copying, the second spaces
 * the copies out. Movement is separate, with set-up giving the first target and each arrival event
 * leading to the next one.
 */
#include "shooting/gates/gate_systems.h"

#include <algorithm>
#include <string>

#include "core/bridge/linked_objects.h"
#include "data/runtime/runtime_data.h"
#include "data/static/balance_data.h"
#include "data/static/static_data.h"
#include "data/utility/utility.h"
#include "engine/core/log.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/tween/scene_tweens.h"
#include "engine/ui/text.h"

namespace Client {

using engine::Vector2;
using engine::Vector3;
using engine::ecs::Entity;
using engine::ecs::World;
using Utility = DevTools::MyTools::Utility;

namespace {

// How close a moving gate comes to a point before it turns.
constexpr float GateAccuracy = 0.01f;
// A copy grows from this scale to its own over the grow time.
constexpr float CopyStartScale = 0.1f;
constexpr float CopyGrowTime = 0.1f;
// The picture of a projectile points along its flight at the direction's angle plus this.
constexpr float PictureAngleOffset = 270.0f;

// The projectile whose collider entered the gate; empty for anything else.
Entity ProjectileOf(World& world, const engine::Collider2D* collider) {
    // Each missing link, from collider to linked entity to projectile component, yields the same
    // empty entity, so the caller has one case to test.
    if (!collider) return {};
    const auto* mono = collider->GetGameObject().GetComponent<MonoEntity>();
    if (!mono || !world.Has<::ProjectileProvider>(mono->Entity)) return {};
    return mono->Entity;
}

// Must hold before either point is dereferenced, since both references may be unset.
bool HasBothPoints(const ::MultiGateProvider& gate) {
    return gate.FirstPoint && gate.SecondPoint;
}

void ReportStillGate(World& world, Entity gate, const char* system) {
    const engine::GameObject* object = ObjectOf(world, gate);
    engine::Log::Error(engine::Str(system, ": the moving gate '", object ? object->Path() : std::string("?"),
                                   "' lacks FirstPoint or SecondPoint; it stays still"));
}

}  // namespace

// ---- the trigger (fixed 3) ----------------------------------------------------------------

void MultiGateTriggerSystem::Run() {
    auto& world = GetWorld();
    for (Entity gate : *_filter) {
        const Entity projectile = ProjectileOf(world, world.Get<::OnTriggerEnterEvent>(gate).Collider.Get());
        // Generation 0 marks the empty entity that ProjectileOf returns for anything but a
        // projectile.
        if (projectile.Generation == 0) continue;
        engine::Rigidbody2D* body = BodyOf(world, projectile);
        // A projectile falling back through the gate is ignored, while one with a vertical speed
        // of exactly 0 counts. The body's velocity is read again for each request below, so one
        // without a body has to stop here.
        if (!body || body->Velocity().y < 0.0f) continue;
        // A gate that was never set up starts its list here.
        auto* copied = world.TryGet<AlreadyMultiplied>(gate);
        if (!copied) copied = &world.Add<AlreadyMultiplied>(gate);
        if (std::find(copied->Value.begin(), copied->Value.end(), projectile) != copied->Value.end())
            continue;
        // Noted before any copy is requested, so the same projectile entering again is skipped by
        // the search above.
        copied->Value.push_back(projectile);

        auto& provider = world.Get<::MultiGateProvider>(gate);
        if (provider.IsMoving) {
            // The arrival event has to go along with the movement: MoveMultiGateSystem reacts to
            // that event without looking at IsMoving, and would send a gate that had just arrived
            // on its way again.
            world.Del<TransformMoving>(gate);
            world.Del<MovingCompleteEvent>(gate);
            provider.IsMoving = false;
        }
        // A Multiplier of 3 asks for two copies, since the donor itself is the first projectile.
        // With 1 or less the loop below does not run, but the gate is still stopped and its reload
        // still starts.
        const int copies = provider.Multiplier - 1;
        // While this timer is on the gate, the copy system's filter leaves the gate out, so even
        // the first copy waits for one reload.
        world.Add<Timer<ReloadingTimer>>(gate, {_data->BalanceData->MultiGateReloadTime});
        const engine::GameObject* object = ObjectOf(world, projectile);
        // The position and velocity are taken at the moment of entry. The donor flies on while its
        // requests wait, and later copies still start from these values.
        Vector3 at = object ? object->GetTransform().Position() : Vector3{};
        at.z = 0.0f;
        for (int i = 0; i < copies; ++i)
            world.Add<CreateMultiProjectileRequest>(world.NewEntity(), {gate, at, body->Velocity()});
    }
}

// ---- set-up -------------------------------------------------------------------------------

void InitMultiGateSystem::Run() {
    auto& world = GetWorld();
    for (Entity gate : *_filter) {
        const auto& provider = world.Get<::MultiGateProvider>(gate);
        world.Add<AlreadyMultiplied>(gate);
        if (engine::Text* text = provider.MultiText.Get())
            text->SetText("x" + std::to_string(provider.Multiplier));
        if (provider.IsMoving) {
            if (HasBothPoints(provider))
                world.Add<TransformMoving>(gate,
                                           {provider.SecondPoint->Position(), provider.Speed, GateAccuracy});
            else
                ReportStillGate(world, gate, "InitMultiGateSystem");
        }
        // The filter excludes this marker; without it the gate would be set up again on every run.
        // It is added even when points are missing, so the error from this system is logged once
        // per gate.
        world.Add<InitedMarker>(gate);
    }
}

// ---- ping-pong ----------------------------------------------------------------------------

void MoveMultiGateSystem::Run() {
    auto& world = GetWorld();
    for (Entity gate : *_filter) {
        const auto& provider = world.Get<::MultiGateProvider>(gate);
        const engine::GameObject* object = ObjectOf(world, gate);
        if (!object) continue;
        if (!HasBothPoints(provider)) {
            ReportStillGate(world, gate, "MoveMultiGateSystem");
            continue;
        }
        const Vector3 here = object->GetTransform().Position();
        const Vector3 first = provider.FirstPoint->Position();
        const Vector3 second = provider.SecondPoint->Position();
        // Distances ignore z. A gate arriving at x = 1.99 between points at -2 and 2 is 3.99 from
        // the first and 0.01 from the second, so it heads for the first. No direction has to be
        // stored; equal distances choose the second point.
        const float toFirst = Vector2(first.x - here.x, first.y - here.y).Magnitude();
        const float toSecond = Vector2(second.x - here.x, second.y - here.y).Magnitude();
        world.Add<TransformMoving>(gate, {toFirst > toSecond ? first : second, provider.Speed, GateAccuracy});
    }
}

// ---- the copies ---------------------------------------------------------------------------

void MultiGateSpawnProjectilesSystem::Run() {
    auto& world = GetWorld();
    // Runs first, so the loops below meet only requests whose gate still has its provider.
    DropRequestsOfGoneGates();
    for (Entity gate : *_gateFilter) {
        for (Entity e : *_requestFilter) {
            // Taken by value, so its data does not depend on component storage while SpawnCopy
            // creates an entity and adds components.
            const CreateMultiProjectileRequest request = world.Get<CreateMultiProjectileRequest>(e);
            if (request.MultiGateEntity != gate) continue;
            SpawnCopy(gate, request);
            // The request is used up even if SpawnCopy gave up, so a broken template costs that
            // copy and is not tried again for it. With a Multiplier of 4 and one donor, the three
            // copies come after about one, two and three reloads.
            world.Del<CreateMultiProjectileRequest>(e);
            world.Add<Timer<ReloadingTimer>>(gate, {_data->BalanceData->MultiGateReloadTime});
            break;  // one copy per reload; the others wait
        }
    }
}

// A gate despawned with its level leaves its waiting copies behind; nothing would ever take them.
void MultiGateSpawnProjectilesSystem::DropRequestsOfGoneGates() {
    auto& world = GetWorld();
    for (Entity e : *_requestFilter)
        if (!world.Has<::MultiGateProvider>(world.Get<CreateMultiProjectileRequest>(e).MultiGateEntity))
            world.Del<CreateMultiProjectileRequest>(e);
}

// Makes one flying projectile from a request. The checks come before the level's projectile count
// is raised, so a failed copy is never counted.
void MultiGateSpawnProjectilesSystem::SpawnCopy(Entity gate, const CreateMultiProjectileRequest& request) {
    auto& world = GetWorld();
    const engine::GameObject* gateObject = ObjectOf(world, gate);
    if (!gateObject) return;
    engine::Log::Info("Multiplied");
    const Vector3 at{request.DonorPosition.x, gateObject->GetTransform().Position().y, 0.0f};
    const auto& prefabs = _data->StaticData->PrefabData;
    const Entity copy = _prefabFactory->Spawn(prefabs.ProjectilePrefab, at, engine::Quaternion::Identity());
    _vfxService->CreateVFX(prefabs.SpawnBulletVfxPrefab, at, engine::Quaternion::Identity());
    engine::GameObject* object = ObjectOf(world, copy);
    engine::Rigidbody2D* body = BodyOf(world, copy);
    // A copy that cannot fly would never leave the field, and the level would wait for it.
    if (!object || !body) {
        engine::Log::Error(engine::Str("MultiGateSpawnProjectilesSystem: the template '",
                                       prefabs.ProjectilePrefab,
                                       "' gave no projectile with a body; no copy is made"));
        // The spawned entity may exist without a usable object or body, so it is removed again
        // before leaving.
        _prefabFactory->Despawn(copy);
        return;
    }
    engine::Transform& t = object->GetTransform();
    t.SetLocalScale(Vector3::One() * CopyStartScale);
    // The growth ends at a scale of 1, whatever scale the template had before it was set to 0.1.
    engine::tween::ScaleTo(t, 1.0f, CopyGrowTime).SetEase(engine::tween::Ease::InOutBounce);
    // Contacts must not spin the body, because the picture is turned separately through the first
    // child.
    body->SetFixedRotation(true);
    body->SetVelocity(request.DonorVelocity);
    // The direction keeps the length of the velocity: a velocity of (3, 4) is stored with length
    // 5, not 1.
    const Vector3 direction{request.DonorVelocity.x, request.DonorVelocity.y, 0.0f};
    world.Add<Direction>(copy).CurrentDirection = direction;
    if (object->ChildCount() > 0)
        object->Child(0).GetTransform().SetEulerZ(Utility::GetAngleByDirection(direction) +
                                                  PictureAngleOffset);
    // It flies and is counted out like any projectile.
    _data->RuntimeData->ProjectilesOnLevel += 1;
    world.Add<InitedMarker>(copy);
    // The copy starts at the gate's height and may touch its trigger at once. Being in the list
    // keeps it from being multiplied in turn, which would let copies breed further copies.
    if (auto* copied = world.TryGet<AlreadyMultiplied>(gate)) copied->Value.push_back(copy);
}

}  // namespace Client
