#pragma once
// Scene types that the provided records point at but that other modules define (renderer,
// interface toolkit, physics, background layers, interface kit). Only references are stored
// here, so forward declarations are enough; each owning module registers its type under the
// name given below, which is also the name used after '#' in content paths.
#include "data/enums.h"
#include "engine/anim/animator.h"
#include "engine/anim/particle_effect.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/ecs/entity.h"
#include "engine/scene/type_registry.h"

namespace engine {
class SpriteRenderer;
class Collider2D;
class Rigidbody2D;
class Rigidbody;
class Text;       // an interface text label
class Image;      // an interface image
class Canvas;     // an interface canvas
class WorldText;  // a text placed in the world
}  // namespace engine
namespace Client::Infrastructure::UI::BaseUI {
class ActionButton;
}
class InfiniteParallax;

ENGINE_REF_TARGET(engine::SpriteRenderer, "SpriteRenderer");
ENGINE_REF_TARGET(engine::Collider2D, "Collider2D");
ENGINE_REF_TARGET(engine::Rigidbody2D, "Rigidbody2D");
ENGINE_REF_TARGET(engine::Rigidbody, "Rigidbody");
ENGINE_REF_TARGET(engine::anim::ParticleEffect, "ParticleEffect");
ENGINE_REF_TARGET(engine::anim::Animator, "Animator");
ENGINE_REF_TARGET(engine::anim::SkeletonAnimation, "SkeletonAnimation");
ENGINE_REF_TARGET(engine::Text, "Text");
ENGINE_REF_TARGET(engine::Image, "Image");
ENGINE_REF_TARGET(engine::Canvas, "Canvas");
ENGINE_REF_TARGET(engine::WorldText, "WorldText");
ENGINE_REF_TARGET(Client::Infrastructure::UI::BaseUI::ActionButton, "ActionButton");
ENGINE_REF_TARGET(InfiniteParallax, "InfiniteParallax");

// Entities are handed out at run time; content leaves entity fields out (or null).
template <>
struct engine::FieldCodec<engine::ecs::Entity> {
    static std::string Kind() { return "entity (set at run time)"; }
    static void Load(const Json& j, engine::ecs::Entity& v, const LoadContext& ctx, const std::string& path) {
        if (j.is_null())
            v = {};
        else
            ctx.Error(path, "entities are given at run time and cannot be authored");
    }
    static void Remap(engine::ecs::Entity&, const RefRemap&) {}
};

// A building's kind.
enum class BuildingType { Trader = 1 };
// The colour of a multiplier gate (not read by any system).
enum class BlockColor { Green = 0, Orange = 1, Blue = 2, Brown = 3, BrownLight = 4, Red = 5, Black = 6 };
