/*
 * Turns a scene's sprite components into draw requests for the pipeline's world queue, and
 * registers the component types with their fields. The drawer reads the scene anew at each call,
 * so changes to a component or its transform show at the next one.
 */
#include "engine/render/sprite_renderer.h"

#include "engine/anim/skeleton_animation.h"
#include "engine/render/world_text.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"

namespace engine {

// The returned function holds references, so the scene and the pipeline must outlive it.
RenderPipeline::WorldDrawer SceneSpriteDrawer(const Scene& scene, const RenderPipeline& pipeline) {
    return [&scene, &pipeline](WorldQueue& queue, const Camera&) {
        scene.ForEachEnabled<SpriteRenderer>([&](SpriteRenderer& r) {
            if (r.Sprite.Empty()) return;
            const Transform& t = r.GetTransform();
            SpriteDraw draw;
            draw.SpriteId = r.Sprite.Id;
            draw.Position = t.Position();
            draw.Rotation = t.EulerZ();
            // The z scale is dropped; a sprite is flat.
            Vector3 scale = t.LossyScale();
            draw.Scale = {scale.x, scale.y};
            draw.Tint = r.Color;
            // The layer is stored by name and turned into an index at each call.
            draw.SortingLayer = pipeline.SortingLayerIndex(r.SortingLayer);
            draw.SortingOrder = r.SortingOrder;
            // We have no skeletal art: a skeleton's body shows the name of the skin it wears.
            if (const auto* skeleton = r.GetGameObject().GetComponent<anim::SkeletonAnimation>())
                if (!skeleton->VisibleSkin().empty()) draw.Label = skeleton->VisibleSkin();
            queue.Add(std::move(draw));
        });
    };
}

}  // namespace engine

namespace engine::render {

void RegisterComponents() {
    ComponentRegistry::Instance()
        .Register<SpriteRenderer>("SpriteRenderer")
        .Field("Sprite", &SpriteRenderer::Sprite)
        .Field("Color", &SpriteRenderer::Color)
        .Field("SortingLayer", &SpriteRenderer::SortingLayer)
        .Field("SortingOrder", &SpriteRenderer::SortingOrder);
    RegisterWorldText();
}

}  // namespace engine::render
