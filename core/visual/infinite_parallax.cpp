/*
 * Slides whole layers by moving only their containers; the sprites are children and keep their
 * local positions. Each moving frame shifts the containers first, then prunes dead entries, adds
 * at most one sprite per layer and destroys those past the despawn line. The per-layer lists run
 * from oldest to newest, so checking the two ends is enough. The component put on a new sprite
 * comes from one factory shared by all instances.
 */
#include "core/visual/infinite_parallax.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace {

engine::Component* AddParallaxSprite(engine::GameObject& object, const engine::AssetId& sprite,
                                     int sortingOrder, const std::string& sortingLayer) {
    auto& renderer = object.AddComponent<ParallaxSprite>();
    renderer.Sprite = sprite;
    renderer.SortingOrder = sortingOrder;
    renderer.SortingLayer = sortingLayer;
    return &renderer;
}

// A function-local static is built on first use, so a factory can be installed during static
// initialisation without depending on the order of source files.
InfiniteParallax::SpriteRendererFactory& Factory() {
    static InfiniteParallax::SpriteRendererFactory factory = AddParallaxSprite;
    return factory;
}

}  // namespace

void InfiniteParallax::SetSpriteRendererFactory(SpriteRendererFactory factory) {
    // An empty function restores the default; calling an empty std::function would throw in
    // SpawnObjectInLayer.
    Factory() = factory ? std::move(factory) : SpriteRendererFactory(AddParallaxSprite);
}

// Creates the containers before movement starts but spawns nothing itself; ManageObjects adds
// sprites from the next Update on.
void InfiniteParallax::StartParallax() {
    Initialize();
    isMoving = true;
}

// Only grows. Lists of layers that were removed stay behind, and ClearAllObjects still empties
// them.
void InfiniteParallax::EnsureLists() {
    while (spawnedObjects.size() < layers.size()) spawnedObjects.emplace_back();
}

void InfiniteParallax::Initialize() {
    EnsureLists();
    for (int i = 0; i < static_cast<int>(layers.size()); ++i) EnsureContainer(i);
}

// Reuses a container assigned in content or made earlier, otherwise creates one under this object
// and stores it in the layer. Returns null without a scene. The index is not checked here, so
// callers must pass a valid one.
engine::Transform* InfiniteParallax::EnsureContainer(int layerIndex) {
    ParallaxLayer& layer = layers[static_cast<std::size_t>(layerIndex)];
    if (engine::Transform* container = layer.container.Get()) return container;
    auto* scene = GetScene();
    if (!scene) return nullptr;
    auto& object = scene->CreateObject(engine::Str("Layer_", layerIndex, "_Container"), &GetGameObject());
    layer.container = &object.GetTransform();
    return &object.GetTransform();
}

// Moving comes first, so the spawn and despawn lines are compared with this frame's positions.
void InfiniteParallax::Update() {
    if (!isMoving) return;
    MoveObjects(engine::Time::DeltaTime());
    ManageObjects();
}

void InfiniteParallax::MoveObjects(float deltaTime) {
    // With speed 2 and a frame of 0.5 s, a container shifts by 1 unit. Layers without a container
    // are passed over, not given one.
    for (ParallaxLayer& layer : layers) {
        engine::Transform* container = layer.container.Get();
        if (!container) continue;
        // Leftward along the container's own x axis.
        container->Translate(container->Right() * (-layer.speed * deltaTime));
    }
}

// std::erase_if keeps the order of the remaining entries, so the front is still the oldest sprite.
void InfiniteParallax::PruneDestroyed(int layerIndex) {
    auto& list = spawnedObjects[static_cast<std::size_t>(layerIndex)];
    std::erase_if(list, [](const engine::Ref<engine::Component>& r) { return !r.IsAlive(); });
}

engine::Component* InfiniteParallax::NewestSprite(int layerIndex) const {
    const auto& list = spawnedObjects[static_cast<std::size_t>(layerIndex)];
    return list.empty() ? nullptr : list.back().Get();
}

void InfiniteParallax::ManageObjects() {
    EnsureLists();
    for (int i = 0; i < static_cast<int>(layers.size()); ++i) {
        // Pruning has to come first: the despawn loop below uses the front entry without a null
        // check.
        PruneDestroyed(i);
        engine::Component* newest = NewestSprite(i);
        // World positions are compared here. With the line at 20, a newest sprite at 20.5 spawns
        // nothing, while one at 19.9 does.
        if (!newest || newest->GetTransform().Position().x < spawnPositionX) SpawnObjectInLayer(i);

        auto& list = spawnedObjects[static_cast<std::size_t>(i)];
        while (!list.empty()) {
            engine::Component* oldest = list.front().Get();
            // Stops at the first sprite still on or right of the line; later entries are expected
            // farther right, which holds while the spacing stays positive.
            if (oldest->GetTransform().Position().x >= despawnPositionX) break;
            // The entry is dropped before its object is destroyed, so the list holds no dead
            // reference; the local pointer must not be used after the destroy call.
            list.erase(list.begin());
            engine::DestroyImmediate(&oldest->GetGameObject());
        }
    }
}

// Adds one sprite after the newest, or on the spawn line if the layer is empty. A bad index, an
// empty sprite list, a missing container or a null renderer adds nothing, which
// SpawnInitialObjects notices from the unchanged list size.
void InfiniteParallax::SpawnObjectInLayer(int layerIndex) {
    if (layerIndex < 0 || layerIndex >= static_cast<int>(layers.size())) {
        engine::Log::Error(engine::Str("SpawnObjectInLayer: Layer index ", layerIndex, " out of range"));
        return;
    }
    ParallaxLayer& layer = layers[static_cast<std::size_t>(layerIndex)];
    if (layer.sprites.empty()) {
        engine::Log::Warning(
            engine::Str("Нет доступных спрайтов для слоя ", layerIndex, ". Пропуск создания объекта."));
        return;
    }
    EnsureLists();
    engine::Transform* container = EnsureContainer(layerIndex);
    if (!container) return;
    PruneDestroyed(layerIndex);
    auto& list = spawnedObjects[static_cast<std::size_t>(layerIndex)];

    const engine::AssetId& sprite = layer.sprites[static_cast<std::size_t>(
        engine::Random::Range(0, static_cast<int>(layer.sprites.size())))];
    const float y = engine::Random::Range(layer.minY, layer.maxY);
    float x;
    if (engine::Component* newest = NewestSprite(layerIndex)) {
        // Spacing is measured in container space, so the container's slide doesn't affect it. With
        // the default 5 and variance 1, a newest sprite at local x 12 puts the next between 16 and
        // 18.
        x = newest->GetTransform().LocalPosition().x + layer.baseDistanceBetweenObjects +
            engine::Random::Range(-layer.distanceVariance, layer.distanceVariance);
    } else {
        // Turns the world spawn line into container space: for an unrotated, unscaled container at
        // world x -30, a line at 20 becomes local x 50.
        x = container->InverseTransformPoint(engine::Vector3(spawnPositionX, 0.0f, 0.0f)).x;
    }

    // The number in the name is the current list size, not a serial number, so names can repeat
    // once old sprites are gone.
    auto& object = container->GetGameObject().GetScene().CreateObject(
        engine::Str("Sprite_", layerIndex, "_", list.size()), &container->GetGameObject());
    object.GetTransform().SetLocalPosition(engine::Vector3(x, y, 0.0f));
    object.GetTransform().SetLocalScale(engine::Vector3(layer.scale, layer.scale, layer.scale));
    engine::Component* renderer = Factory()(object, sprite, layer.orderInLayer, layer.sortingLayer);
    // Without a renderer the object could not be listed, and ManageObjects would never find it to
    // remove it, so it is destroyed at once.
    if (!renderer) {
        engine::Log::Error(engine::Str("SpawnObjectInLayer: no sprite renderer for ", object.Path()));
        engine::DestroyImmediate(&object);
        return;
    }
    list.emplace_back(renderer);
}

// Starts from a clean state: existing sprites are destroyed and containers return to local x 0
// before anything is placed.
void InfiniteParallax::SpawnInitialObjects() {
    Initialize();
    ClearAllObjects();
    for (int i = 0; i < static_cast<int>(layers.size()); ++i) {
        // Equal or reversed lines skip the layer, including its random shift; the negated
        // comparison also catches NaN.
        if (!(spawnPositionX > despawnPositionX)) continue;
        // Stops when a spawn adds nothing or does not move the newest sprite on, so a layer
        // without sprites or with non-positive spacing cannot loop forever.
        float lastX = 0.0f;
        for (;;) {
            const std::size_t before = spawnedObjects[static_cast<std::size_t>(i)].size();
            SpawnObjectInLayer(i);
            engine::Component* newest = NewestSprite(i);
            if (!newest || spawnedObjects[static_cast<std::size_t>(i)].size() == before) break;
            const float x = newest->GetTransform().Position().x;
            if (x >= spawnPositionX || (before > 0 && x <= lastX)) break;
            lastX = x;
        }
        // The shift lies between -3 - 5 = -8 and 3 - 5 = -2. It comes after spawning so that it
        // carries the sprites along; applied earlier, it would be cancelled when the spawn line is
        // converted to container space.
        if (engine::Transform* container = layers[static_cast<std::size_t>(i)].container.Get()) {
            const engine::Vector3 p = container->LocalPosition();
            container->SetLocalPosition(
                engine::Vector3(engine::Random::Range(-3.0f, 3.0f) - 5.0f, p.y, 0.0f));
        }
    }
    engine::Log::Info("Initial objects spawned");
}

// Works in two passes: listed sprites first, then whatever else is under the containers. Children
// placed there by hand are destroyed too.
void InfiniteParallax::ClearAllObjects() {
    for (auto& list : spawnedObjects) {
        for (auto& ref : list) {
            if (engine::Component* renderer = ref.Get()) engine::DestroyImmediate(&renderer->GetGameObject());
        }
        list.clear();
    }
    for (ParallaxLayer& layer : layers) {
        engine::Transform* container = layer.container.Get();
        if (!container) continue;
        // Needs immediate destruction: with a deferred one the child count would not drop and the
        // loop would not end.
        while (container->ChildCount() > 0)
            engine::DestroyImmediate(&container->GetChild(0)->GetGameObject());
        const engine::Vector3 p = container->LocalPosition();
        container->SetLocalPosition(engine::Vector3(0.0f, p.y, p.z));
    }
    engine::Log::Info("All objects cleared and layer containers reset to X = 0");
}

// The spawned sprite lists are not registered as a field; they are state built at run time.
void InfiniteParallax::RegisterType() {
    engine::DescribeRecord<ParallaxLayer>("ParallaxLayer")
        .Field("speed", &ParallaxLayer::speed)
        .Field("sprites", &ParallaxLayer::sprites)
        .Field("scale", &ParallaxLayer::scale)
        .Field("minY", &ParallaxLayer::minY)
        .Field("maxY", &ParallaxLayer::maxY)
        .Field("container", &ParallaxLayer::container)
        .Field("orderInLayer", &ParallaxLayer::orderInLayer)
        .Field("sortingLayer", &ParallaxLayer::sortingLayer)
        .Field("baseDistanceBetweenObjects", &ParallaxLayer::baseDistanceBetweenObjects)
        .Field("distanceVariance", &ParallaxLayer::distanceVariance);
    auto& registry = engine::ComponentRegistry::Instance();
    registry.Register<InfiniteParallax>("InfiniteParallax")
        .Field("layers", &InfiniteParallax::layers)
        .Field("spawnPositionX", &InfiniteParallax::spawnPositionX)
        .Field("despawnPositionX", &InfiniteParallax::despawnPositionX)
        .Field("isMoving", &InfiniteParallax::isMoving);
    registry.Register<ParallaxSprite>("ParallaxSprite")
        .Field("Sprite", &ParallaxSprite::Sprite)
        .Field("SortingOrder", &ParallaxSprite::SortingOrder)
        .Field("SortingLayer", &ParallaxSprite::SortingLayer);
}
