#pragma once
// A scene component that shows a text label standing in the world at its object's transform,
// and the world drawer that draws every such label of a scene.
#include <string>

#include "engine/render/render_pipeline.h"
#include "engine/scene/component.h"

namespace engine {

class Scene;

class WorldText : public Component {
public:
    std::string Text;                              // empty draws nothing
    engine::Color Color = engine::Color::White();
    float FontSize = 0.5f;                         // font height in world units, before the object's scale
    std::string SortingLayer = "Default";
    int SortingOrder = 0;
};

// Draws the active and enabled world texts of a scene, in scene order (depth first), at their
// objects' world position and z rotation, the font height scaled by the object's y scale.
RenderPipeline::WorldDrawer SceneWorldTextDrawer(const Scene& scene, const RenderPipeline& pipeline);

namespace render {
// Registers WorldText ("WorldText": Text, Color, FontSize, SortingLayer, SortingOrder) with the
// component registry; RegisterComponents calls it.
void RegisterWorldText();
}  // namespace render

}  // namespace engine
