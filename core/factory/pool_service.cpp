/*
 * Builds one queue of idle copies per accepted template, lends copies out from the front and takes
 * them back at the end. Two maps share the template id as key: one holds the queues, the other the
 * pool objects that idle copies hang under. Each copy carries its template id in PoolObject, which
 * is how a returned object finds its queue again. The idle mark follows the queue: set when a copy
 * is made or returned, cleared when it is lent.
 */
#include "core/factory/pool_service.h"

#include <algorithm>

#include "core/bridge/mono_entity.h"
#include "core/factory/pool_object.h"
#include "core/factory/pool_template_check.h"
#include "data/shared/shared_data.h"
#include "data/static/static_data.h"
#include "engine/core/log.h"

namespace Client::Factories {

namespace {
// Only MakeCopy places copies here; one that returns through PutGameObjectToPool keeps the
// position it was despawned at.
const engine::Vector3 kIdlePosition{100.0f, 100.0f, 100.0f};
}

PoolService::PoolService(engine::Scene& scene, const engine::TemplateLibrary& templates,
                         PoolPrefabList poolPrefabData)
    : _scene(scene), _templates(templates), _data(std::move(poolPrefabData)) {
    InitPools();
}

namespace {
PoolPrefabList PoolListOf(const Data::Core::SharedData& data) {
    // An empty list leaves the service usable with no pools: IsPrefabHavePool answers false and
    // the factory instantiates afresh for each spawn.
    if (!data.StaticData) {
        engine::Log::Error("Pools: the shared data has no static data; no pools are made");
        return {};
    }
    return ToPoolPrefabList(data.StaticData->PrefabData.PoolPrefabData);
}
}  // namespace

PoolService::PoolService(engine::Scene& scene, const engine::TemplateLibrary& templates,
                         const Data::Core::SharedData& data)
    : PoolService(scene, templates, PoolListOf(data)) {}

void PoolService::InitPools() {
    for (const PoolPrefabEntry& entry : _data) {
        const engine::GameObject* original = _templates.Get(entry.Prefab);
        if (!original) {
            engine::Log::Error(engine::Str("Pools: no template '", entry.Prefab, "'; it gets no pool"));
            continue;
        }
        // A copy reused as it is would lose or lend its insides; such a template is made afresh
        // at every spawn instead.
        const auto problems = PoolTemplateProblems(entry.Prefab, *original);
        if (!problems.empty()) {
            for (const std::string& problem : problems) engine::Log::Error(problem + "; it gets no pool");
            continue;
        }
        if (_pools.count(entry.Prefab)) {
            engine::Log::Error(
                engine::Str("Pools: template '", entry.Prefab, "' is listed twice; the first count holds"));
            continue;
        }
        engine::GameObject& holder = _scene.CreateObject("Pool - [" + original->Name() + "]");
        // The bare index creates the empty queue, and the presence of that key is what counts as
        // having a pool. A template with count 0 therefore still has one and grows on demand; a
        // count of -2 is logged and likewise gives an empty queue, as the loop below does not run.
        _pools[entry.Prefab];
        _poolParents[entry.Prefab] = &holder.GetTransform();
        if (entry.Count < 0)
            engine::Log::Error(engine::Str("Pools: template '", entry.Prefab, "' has the count ", entry.Count,
                                           "; none made"));
        for (int i = 0; i < entry.Count; ++i)
            if (engine::GameObject* copy = MakeCopy(entry.Prefab, true))
                _pools[entry.Prefab].emplace_back(copy);
    }
}

engine::GameObject* PoolService::MakeCopy(const std::string& prefab, bool inactive) {
    const engine::GameObject* original = _templates.Get(prefab);
    engine::Transform* parent = _poolParents[prefab].Get();
    // The pool object can be gone by the time a copy is wanted. Callers then queue nothing.
    if (!original || !parent) return nullptr;
    engine::GameObject* holder = &parent->GetGameObject();
    // The copy is built inactive, so nothing in it runs before it is marked and placed.
    engine::GameObject& copy = _scene.InstantiateInactive(*original, holder);
    copy.GetTransform().SetPosition(kIdlePosition);
    copy.GetTransform().SetRotation(engine::Quaternion::Identity());
    copy.AddComponent<PoolObject>().PrefabRef = prefab;
    // Idle copies are skipped by the start-up providing; they get their entity when spawned.
    MarkPooledIdle(copy, true);
    // A copy made on demand takes the template root's own active flag; GetGameObjectFromPool then
    // activates it in any case.
    if (!inactive) copy.SetActive(original->ActiveSelf());
    return &copy;
}

bool PoolService::IsPrefabHavePool(std::string_view prefab) const {
    return _pools.find(prefab) != _pools.end();
}

// The PoolObject mark alone is not enough: the id it holds must also have a queue in this service.
bool PoolService::IsGameObjectHavePool(const engine::GameObject* object) const {
    if (!object) return false;
    const PoolObject* pooled = object->GetComponent<PoolObject>();
    return pooled && IsPrefabHavePool(pooled->PrefabRef);
}

bool PoolService::IsPrefabHaveFreeObjectsInPool(std::string_view prefab) const {
    auto it = _pools.find(prefab);
    return it != _pools.end() && !it->second.empty();
}

engine::GameObject* PoolService::GetGameObjectFromPool(std::string_view prefab) {
    auto it = _pools.find(prefab);
    if (it == _pools.end()) return nullptr;
    Queue& queue = it->second;
    // A copy destroyed while idle (or about to be) cannot be handed out.
    while (!queue.empty() && (!queue.front() || queue.front()->IsDestroyRequested())) queue.pop_front();
    // Runs after dead entries are dropped, so a queue of [destroyed, A] lends A, while [destroyed]
    // gets a new copy B and lends that.
    if (queue.empty()) CreateNewObjectInPool(prefab);
    // Still empty when MakeCopy failed; the null makes the factory fall back to a plain
    // instantiate.
    if (queue.empty()) return nullptr;
    engine::GameObject* copy = queue.front().Get();
    queue.pop_front();
    copy->SetParent(nullptr, true);
    // Cleared before activation, so whatever activation runs already sees a copy in use.
    MarkPooledIdle(*copy, false);
    copy->SetActive(true);
    return copy;
}

void PoolService::CreateNewObjectInPool(std::string_view prefab) {
    auto it = _pools.find(prefab);
    if (it == _pools.end()) return;
    // MakeCopy needs a std::string, which the map's own key supplies without a new one. It does
    // not touch _pools, so the iterator stays valid.
    if (engine::GameObject* copy = MakeCopy(it->first, false)) it->second.emplace_back(copy);
}

void PoolService::PutGameObjectToPool(engine::GameObject& object) {
    const PoolObject* pooled = object.GetComponent<PoolObject>();
    if (!pooled) return;
    auto it = _pools.find(pooled->PrefabRef);
    if (it == _pools.end()) return;
    Queue& queue = it->second;
    engine::Ref<engine::GameObject> ref(&object);
    // A copy queued twice would be lent to two spawns at once, so a repeated return ends here. The
    // search is linear in the number of idle copies.
    if (std::find(queue.begin(), queue.end(), ref) != queue.end()) return;
    // If the pool object is gone, the copy is queued all the same and keeps its current parent.
    if (engine::Transform* parent = _poolParents[it->first].Get())
        object.SetParent(&parent->GetGameObject(), true);
    MarkPooledIdle(object, true);
    queue.push_back(ref);
}

// Counts queue entries; a copy destroyed while idle stays counted until GetGameObjectFromPool
// meets it at the front.
int PoolService::FreeCount(std::string_view prefab) const {
    auto it = _pools.find(prefab);
    return it == _pools.end() ? 0 : static_cast<int>(it->second.size());
}

engine::GameObject* PoolService::PoolParent(std::string_view prefab) const {
    auto it = _poolParents.find(prefab);
    if (it == _poolParents.end()) return nullptr;
    engine::Transform* t = it->second.Get();
    return t ? &t->GetGameObject() : nullptr;
}

}  // namespace Client::Factories
