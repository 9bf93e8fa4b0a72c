#pragma once
// A scene component that shows a sprite of the sprite table at its object's transform, and the
// world drawer that draws every such component of a scene.
#include <string>

#include "engine/render/render_pipeline.h"
#include "engine/scene/component.h"
#include "engine/scene/type_registry.h"

namespace engine {

class Scene;

class SpriteRenderer : public Component {
public:
    AssetId Sprite;                                // a sprite id of the sprite table; empty draws nothing
    engine::Color Color = engine::Color::White();  // multiplies the sprite's colours
    std::string SortingLayer = "Default";
    int SortingOrder = 0;
};

// Draws the active and enabled sprite renderers of a scene, in scene order (depth first), at
// their objects' world position, z rotation and scale; the pipeline then sorts them. A renderer
// beside a skeletal animation is labelled with the skin the skeleton shows.
RenderPipeline::WorldDrawer SceneSpriteDrawer(const Scene& scene, const RenderPipeline& pipeline);

}  // namespace engine

namespace engine::render {
// Registers SpriteRenderer ("SpriteRenderer": Sprite, Color, SortingLayer, SortingOrder) and
// WorldText with the component registry. Call once at start-up, before content loads.
void RegisterComponents();
}  // namespace engine::render
