/*
 * Collects messages about pooled templates whose copies could not be reused unchanged.
 * PoolTemplateProblems inspects one template: the root for a container, and the visited objects
 * for components that act as spawn parents. ValidatePoolTemplates runs it over a whole pool list
 * and adds the faults of the entries themselves. Nothing is logged or changed here; the caller
 * decides what a message leads to, and PoolService refuses the pool on the first sign of one.
 */
#include "core/factory/pool_template_check.h"

#include "core/bridge/providers.h"
#include "engine/core/log.h"

namespace Client::Factories {

namespace {

// Providers whose object, or whose transforms, the game hands to spawns as parents.
const char* SpawnParentProvider(const engine::Component& c) {
    // The casts also match classes derived from a provider, and the first match gives the name, so
    // one component yields at most one message. A new provider whose transforms become spawn
    // parents has to be added to this list.
    if (dynamic_cast<const SpawnPointMonoProvider*>(&c)) return "SpawnPointMonoProvider";
    if (dynamic_cast<const SpawnPointDataMonoProvider*>(&c)) return "SpawnPointDataMonoProvider";
    if (dynamic_cast<const WorldMonoProvider*>(&c)) return "WorldMonoProvider";
    if (dynamic_cast<const BattleViewMonoProvider*>(&c)) return "BattleViewMonoProvider";
    if (dynamic_cast<const BattlePositionsMonoProvider*>(&c)) return "BattlePositionsMonoProvider";
    if (dynamic_cast<const ShootingViewMonoProvider*>(&c)) return "ShootingViewMonoProvider";
    return nullptr;
}

}  // namespace

namespace {
const std::string kTable = "PrefabData.PoolPrefabData";
std::string Where(const std::string& prefab) {
    return kTable + ": pooled template '" + prefab + "'";
}
}  // namespace

std::vector<std::string> PoolTemplateProblems(const std::string& prefab, const engine::GameObject& root) {
    std::vector<std::string> errors;
    const std::string where = Where(prefab);
    // Only the root is asked, because spawning and teardown also read the container from the
    // spawned object itself and not from its inner objects.
    if (root.GetComponent<MonoEntitiesContainer>())
        errors.push_back(where +
                         " carries a MonoEntitiesContainer: despawning a copy destroys its listed children");
    root.Visit(true, [&](const engine::GameObject& o) {
        for (int i = 0; i < o.ComponentCount(); ++i)
            if (const char* provider = SpawnParentProvider(o.ComponentAt(i)))
                errors.push_back(where + ": object '" + o.Path() + "' carries " + provider +
                                 ", whose objects serve as spawn parents and are taken out of the copy");
    });
    return errors;
}

std::vector<std::string> ValidatePoolTemplates(const PoolPrefabList& pools,
                                               const engine::TemplateLibrary& templates) {
    std::vector<std::string> errors;
    for (const PoolPrefabEntry& entry : pools) {
        const std::string where = Where(entry.Prefab);
        // A bad count does not end the entry's check: a count of -1 on an unknown template gives
        // two messages, this one and the missing template.
        if (entry.Count < 0) errors.push_back(engine::Str(where, " has the negative count ", entry.Count));
        const engine::GameObject* root = templates.Get(entry.Prefab);
        if (!root) {
            errors.push_back(where + " does not exist");
            continue;
        }
        for (std::string& e : PoolTemplateProblems(entry.Prefab, *root)) errors.push_back(std::move(e));
    }
    return errors;
}

}  // namespace Client::Factories
