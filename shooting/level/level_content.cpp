/*
 * Checks that the templates named in the static tables have the components, references and physics
 * set-up that a shooting level relies on. Every check appends readable messages to one shared list
 * and carries on, so one call gathers many problems together. The view is followed down to the gun
 * and the exit through its container, the projectile is checked on its own root, and each world
 * only for where its shooting point lies. Checks that need a component to read further are skipped
 * once its absence has been reported.
 */
#include "shooting/level/level_content.h"

#include <cmath>

#include "core/bridge/contact_providers.h"
#include "core/bridge/providers.h"
#include "data/static/static_data.h"
#include "engine/core/log.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "shooting/level/template_report.h"

namespace Client {

namespace {

// Returns null after recording the missing id under the name of its table field, so the caller can
// simply leave out the detailed checks.
const engine::GameObject* FindTemplate(const engine::TemplateLibrary& templates, const std::string& id,
                                       const char* field, std::vector<std::string>& problems) {
    const engine::GameObject* root = templates.Get(id);
    if (!root)
        problems.push_back(engine::Str("StaticData.PrefabData.", field, ": no template '", id,
                                       "' (templates/", id, ".json)"));
    return root;
}

// The first object listed by the container that carries T.
template <class T>
const engine::GameObject* ListedWith(const MonoEntitiesContainer& container) {
    // Unset entries are passed over. Only the listed object itself is searched, not its children,
    // and when several carry T the first in the list is the one checked.
    for (const auto& entry : container.MonoEntities)
        if (const MonoEntity* mono = entry.Get())
            if (mono->GetGameObject().GetComponent<T>()) return &mono->GetGameObject();
    return nullptr;
}

// The gun must carry ShootingTrajectoryMonoProvider, which is dereferenced here without a test.
// The caller ensures this by finding the gun through that very component.
void CheckGun(TemplateReport& report, const engine::GameObject& gun) {
    report.Require<GameObjectMonoProvider>(gun, "GameObjectMonoProvider");
    const auto& trajectory = gun.GetComponent<ShootingTrajectoryMonoProvider>()->Value;
    // An empty list needs its own message, because the loop below would then check nothing. Unset
    // dots are reported by index, so an unset third dot is named Circles[2].
    if (trajectory.Circles.empty())
        report.Problem(gun, "ShootingTrajectoryMonoProvider.Circles lists no dot");
    for (std::size_t i = 0; i < trajectory.Circles.size(); ++i)
        report.RequireSet(gun, trajectory.Circles[i],
                          engine::Str("ShootingTrajectoryMonoProvider.Circles[", i, "]"));
    // A gun without its dots parent is destroyed at its first aim.
    report.RequireSet(gun, trajectory.CirclesParent, "ShootingTrajectoryMonoProvider.CirclesParent");
    report.RequireSet(gun, trajectory.ShootVfx, "ShootingTrajectoryMonoProvider.ShootVfx");
    report.RequireSet(gun, trajectory.GunImage, "ShootingTrajectoryMonoProvider.GunImage");
    report.RequireSet(gun, trajectory.BulletsAmountText, "ShootingTrajectoryMonoProvider.BulletsAmountText");
    // Projectiles start inside the gun and fly back past it.
    if (!gun.GetComponentsInChildren<engine::Collider2D>(true).empty())
        report.Problem(gun, "carries a collider; projectiles start inside the gun and pass it");
}

void CheckView(const std::string& id, const engine::GameObject& root, std::vector<std::string>& problems) {
    TemplateReport report(id, problems);
    report.Require<MonoEntity>(root, "MonoEntity");
    report.Require<GameObjectMonoProvider>(root, "GameObjectMonoProvider");
    // The fields are read only if the component was found. Without it, one message about the
    // component stands in for three about its fields.
    if (report.Require<ShootingViewMonoProvider>(root, "ShootingViewMonoProvider")) {
        const auto& view = root.GetComponent<ShootingViewMonoProvider>()->Value;
        report.RequireSet(root, view.StartShootingPoint, "ShootingViewMonoProvider.StartShootingPoint");
        report.RequireSet(root, view.SpawnLevelPoint, "ShootingViewMonoProvider.SpawnLevelPoint");
        report.RequireSet(root, view.GenerateLevelPoint, "ShootingViewMonoProvider.GenerateLevelPoint");
    }
    // The gun and the exit become entities only through the view's container.
    if (!report.Require<MonoEntitiesContainer>(root, "MonoEntitiesContainer listing the gun and the exit"))
        return;
    // A gun or exit that exists in the template but is missing from this list is reported as
    // absent.
    const auto& container = *root.GetComponent<MonoEntitiesContainer>();
    if (const engine::GameObject* gun = ListedWith<ShootingTrajectoryMonoProvider>(container))
        CheckGun(report, *gun);
    else
        report.Problem(root,
                       "MonoEntitiesContainer lists no gun (an object with ShootingTrajectoryMonoProvider)");
    // The exit needs only its object link beyond the component that identifies it, while the gun
    // has a longer check of its own.
    if (const engine::GameObject* exit = ListedWith<ShootingLevelExitMonoProvider>(container))
        report.Require<GameObjectMonoProvider>(*exit, "GameObjectMonoProvider");
    else
        report.Problem(root,
                       "MonoEntitiesContainer lists no exit (an object with ShootingLevelExitMonoProvider)");
}

// Checks the root and its direct set-up, going on after each problem so that a template with
// several faults yields a message for each.
void CheckProjectile(const std::string& id, const engine::GameObject& root,
                     std::vector<std::string>& problems) {
    TemplateReport report(id, problems);
    report.Require<MonoEntity>(root, "MonoEntity");
    report.Require<GameObjectMonoProvider>(root, "GameObjectMonoProvider");
    report.Require<ProjectileMonoProvider>(root, "ProjectileMonoProvider");
    report.Require<OnCollisionEnterMonoProvider>(root, "OnCollisionEnterMonoProvider");
    report.Require<OnTriggerEnterMonoProvider>(root, "OnTriggerEnterMonoProvider");
    // Looked up once and kept, because the provider's reference is compared with it further down.
    const auto* body = root.GetComponent<engine::Rigidbody2D>();
    if (!body)
        report.Problem(root, "has no Rigidbody2D");
    else if (body->BodyType() != engine::RigidbodyType2D::Dynamic)
        report.Problem(root, "Rigidbody2D is not dynamic");
    // The order of the condition matters: the provider is dereferenced only after Require has
    // found it. The comparison is by identity, so a reference to a body on a child is a problem
    // too. If the root has no body and the reference is unset, both are null and only the missing
    // body is reported.
    if (report.Require<RigidbodyMonoProvider>(root, "RigidbodyMonoProvider") &&
        root.GetComponent<RigidbodyMonoProvider>()->Value.Value.Get() != body)
        report.Problem(root, "RigidbodyMonoProvider.Value is not the root's Rigidbody2D");
    // A collider below the root would stay with its old body when the object is reparented.
    const auto* collider = root.GetComponent<engine::Collider2D>();
    // Only the root is searched, so a collider placed on a child counts as missing here.
    if (!collider)
        report.Problem(root, "has no Collider2D on the body's own object");
    else if (collider->IsTrigger)
        report.Problem(root, "Collider2D is a trigger; the projectile must bounce");
    // SpawnCopy in the gate systems turns child 0 toward the flight direction and skips the turn
    // when there is none, so a missing picture would otherwise go unnoticed there.
    if (root.ChildCount() == 0)
        report.Problem(root, "has no child; its first child is the picture that turns");
}

// Worlds spawn at the origin, and generated blocks are placed at absolute positions.
void CheckWorldShootingPoint(const std::string& id, const engine::GameObject& root,
                             std::vector<std::string>& problems) {
    const auto* provider = root.GetComponent<WorldMonoProvider>();
    const engine::Transform* point = provider ? provider->Value.ShootingLevelPoint.Get() : nullptr;
    // A world without the provider or without a shooting point gives no message; only a point that
    // is set can be in the wrong place.
    if (!point) return;
    // Subtracting the root's position leaves the point's place within the world. With the root at
    // (5, 0) and the point at (5, 2), the offset is (0, 2) and is reported.
    const engine::Vector3 offset = point->Position() - root.GetTransform().Position();
    // Both axes must be within 0.001, which absorbs float rounding. The z offset is not looked at.
    if (std::abs(offset.x) <= 0.001f && std::abs(offset.y) <= 0.001f) return;
    TemplateReport(id, problems)
        .Problem(point->GetGameObject(),
                 engine::Str("WorldMonoProvider.ShootingLevelPoint is at (", offset.x, ", ", offset.y,
                             ") from the world's origin; the shooting field is laid out for the origin"));
}

}  // namespace

// Returns an empty list when nothing was found. Messages come in a fixed order: view, projectile,
// then the worlds as the table lists them.
std::vector<std::string> ShootingLevelContentProblems(const Data::StaticData& tables,
                                                      const engine::TemplateLibrary& templates) {
    std::vector<std::string> problems;
    const auto& prefabs = tables.PrefabData;
    if (const auto* view =
            FindTemplate(templates, prefabs.ShootingLevelViewPrefab, "ShootingLevelViewPrefab", problems))
        CheckView(prefabs.ShootingLevelViewPrefab, *view, problems);
    if (const auto* projectile =
            FindTemplate(templates, prefabs.ProjectilePrefab, "ProjectilePrefab", problems))
        CheckProjectile(prefabs.ProjectilePrefab, *projectile, problems);
    // Worlds are fetched directly and not through FindTemplate, so a world whose template is not
    // found adds no message here.
    for (const auto& world : tables.Worlds)
        if (const engine::GameObject* root = templates.Get(world.Prefab))
            CheckWorldShootingPoint(world.Prefab, *root, problems);
    return problems;
}

}  // namespace Client
