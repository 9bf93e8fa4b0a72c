#pragma once
// Endless background layers: each layer's container slides left while the parallax moves;
// randomly chosen sprites are added at the spawn line and removed past the despawn line.
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/type_registry.h"

struct ParallaxLayer {
    float speed = 0.0f;
    std::vector<engine::AssetId> sprites;
    float scale = 0.0f;
    float minY = 0.0f;
    float maxY = 0.0f;
    engine::Ref<engine::Transform> container;
    int orderInLayer = 0;
    std::string sortingLayer;
    float baseDistanceBetweenObjects = 5.0f;
    float distanceVariance = 1.0f;
};

// Stands in for the sprite renderer of a spawned sprite until the game installs a factory
// that adds the renderer's own component; it carries what the renderer needs.
class ParallaxSprite : public engine::Component {
public:
    engine::AssetId Sprite;
    int SortingOrder = 0;
    std::string SortingLayer;
};

class InfiniteParallax : public engine::Component {
public:
    // Adds a sprite renderer with the sprite, sorting order and sorting layer to a new sprite
    // object and returns it.
    using SpriteRendererFactory =
        std::function<engine::Component*(engine::GameObject&, const engine::AssetId& sprite, int sortingOrder,
                                         const std::string& sortingLayer)>;

    InfiniteParallax() = default;
    // A copy starts with no spawned sprites: the original's sprites stay the original's.
    InfiniteParallax(const InfiniteParallax& other)
        : engine::Component(other),
          layers(other.layers),
          spawnPositionX(other.spawnPositionX),
          despawnPositionX(other.despawnPositionX),
          isMoving(other.isMoving),
          lastUpdateTime(other.lastUpdateTime) {}

    std::vector<ParallaxLayer> layers;
    float spawnPositionX = 20.0f;
    float despawnPositionX = -5.0f;
    // Per layer, the renderers of the spawned sprites, oldest first.
    std::vector<std::vector<engine::Ref<engine::Component>>> spawnedObjects;
    bool isMoving = false;
    float lastUpdateTime = 0.0f;

    void OnEnable() override { Initialize(); }
    void Update() override;

    void StartParallax();
    void StopParallax() { isMoving = false; }
    void Initialize();
    void SpawnInitialObjects();
    void MoveObjects(float deltaTime);
    void ManageObjects();
    void SpawnObjectInLayer(int layerIndex);
    void ClearAllObjects();

    // The factory used by every parallax; the default adds a ParallaxSprite.
    static void SetSpriteRendererFactory(SpriteRendererFactory factory);
    static void RegisterType();

private:
    // One list per layer (layers added later get theirs here).
    void EnsureLists();
    engine::Transform* EnsureContainer(int layerIndex);
    // Drops renderers that something else destroyed, so the lists only hold live sprites.
    void PruneDestroyed(int layerIndex);
    engine::Component* NewestSprite(int layerIndex) const;
};
