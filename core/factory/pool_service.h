#pragma once
// Ready-made, inactive copies of the templates that the designers listed with a count. Each
// pooled template has a pool object at the scene root ("Pool - [name]") holding its idle copies
// in a first-in-first-out queue; pools grow one copy at a time on demand and never shrink.
#include <deque>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/content_loader.h"

namespace Client::Data::Core {
class SharedData;
}
#include "engine/scene/scene.h"

namespace Client::Factories {

// One pooled template and the number of copies made at start.
struct PoolPrefabEntry {
    std::string Prefab;  // template id
    int Count = 0;
};
// The designers' pool list, in table order.
using PoolPrefabList = std::vector<PoolPrefabEntry>;

// The pool list from any ordered map of template id to count (the designers' pool table).
template <class Map>
PoolPrefabList ToPoolPrefabList(const Map& map) {
    PoolPrefabList list;
    for (const auto& [prefab, count] : map) list.push_back({prefab, count});
    return list;
}

class PoolService {
public:
    // Builds the pools at once (InitPools).
    PoolService(engine::Scene& scene, const engine::TemplateLibrary& templates,
                PoolPrefabList poolPrefabData);
    // The pools that StaticData.PrefabData.PoolPrefabData lists.
    PoolService(engine::Scene& scene, const engine::TemplateLibrary& templates,
                const Data::Core::SharedData& data);
    PoolService(const PoolService&) = delete;
    PoolService& operator=(const PoolService&) = delete;

    // For each listed template, in list order: the pool object, an empty queue and `Count`
    // inactive copies at (100, 100, 100). Run by the constructor.
    void InitPools();

    bool IsPrefabHavePool(std::string_view prefab) const;
    // The object exists, carries PoolObject and its template has a pool.
    bool IsGameObjectHavePool(const engine::GameObject* object) const;
    bool IsPrefabHaveFreeObjectsInPool(std::string_view prefab) const;
    // The oldest idle copy (a new one when none is idle), moved to the scene root and active;
    // null for a template without a pool.
    engine::GameObject* GetGameObjectFromPool(std::string_view prefab);
    // One new active copy at (100, 100, 100) under the pool object, queued.
    void CreateNewObjectInPool(std::string_view prefab);
    // Queues a copy under its pool object (keeping its world placement); an object that is not
    // a pooled copy, or is already queued, is left alone. Deactivating it is the caller's part.
    void PutGameObjectToPool(engine::GameObject& object);

    // Idle copies of a template, and its pool object (null without a pool); for tests and the
    // developer panel.
    int FreeCount(std::string_view prefab) const;
    engine::GameObject* PoolParent(std::string_view prefab) const;

private:
    using Queue = std::deque<engine::Ref<engine::GameObject>>;
    engine::GameObject* MakeCopy(const std::string& prefab, bool inactive);

    engine::Scene& _scene;
    const engine::TemplateLibrary& _templates;
    PoolPrefabList _data;
    std::map<std::string, Queue, std::less<>> _pools;
    std::map<std::string, engine::Ref<engine::Transform>, std::less<>> _poolParents;
};

}  // namespace Client::Factories
