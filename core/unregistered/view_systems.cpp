/*
 * Activates one skin view per provider and moves objects in and out of stacks. The skin system
 * marks each provider it has handled, and its filter excludes that mark. The stack system first
 * builds a list of slot transforms per stack in Init. Run then answers one-shot request components
 * by updating the stack's object list and adding a VelocityMoving component. Init has to come
 * first, because a stack with an empty Grid refuses objects.
 */
#include "core/unregistered/view_systems.h"

#include <algorithm>

#include "data/static/static_data.h"
#include "engine/core/log.h"
#include "engine/core/random.h"

namespace Client {

void SkinViewSystem::Run() {
    auto& world = GetWorld();
    _filter.Each([&](engine::ecs::Entity e, ::SkinViewProvider& skins) {
        // Everything is switched off first, so a view left active in the scene can't stay visible
        // beside the chosen one.
        for (auto& view : skins.SkinViews)
            if (auto* o = view.Get()) o->SetActive(false);
        const int count = static_cast<int>(skins.SkinViews.size());
        // The pick is written back to the component, so SkinViewNum afterwards names the skin that
        // was drawn.
        if (skins.IsRandomSkin) skins.SkinViewNum = engine::Random::Range(0, count);
        // With 3 views, 0 to 2 are accepted; -1 or 3 leaves all views off and logs. An empty list
        // fails for every number.
        if (skins.SkinViewNum >= 0 && skins.SkinViewNum < count) {
            if (auto* o = skins.SkinViews[skins.SkinViewNum].Get()) o->SetActive(true);
        } else {
            engine::Log::Error(
                engine::Str("SkinViewSystem: skin ", skins.SkinViewNum, " of ", count, " skin views"));
        }
        // Added after a failure too, so a bad number is logged once and not on each run.
        world.Add<SkinSelectedMarker>(e);
    });
}

}  // namespace Client

void ObjectStackSystem::Init() {
    auto& world = GetWorld();
    const std::string& slotTemplate = _data->StaticData->PrefabData.EmptyPrefab;
    for (auto e : *_stackFilter) {
        auto& stack = world.Get<::ObjectStackProvider>(e);
        stack.Objects.clear();
        stack.Grid.clear();
        // Derived from the configured sizes even when no slots get built; Run limits a stack by
        // Grid.size() instead.
        stack.Capacity = stack.Columns * stack.Rows * stack.ObjectsInColumn;
        auto* link = world.TryGet<GameObjectProvider>(e);
        engine::GameObject* stackObject = link ? link->Value.Get() : nullptr;
        // The lists were cleared above, so a stack skipped here has no slots and Run reports it as
        // full.
        if (!stackObject || !_templates) {
            engine::Log::Error(
                "ObjectStackSystem: a stack without its object or without templates has no slots");
            continue;
        }
        const engine::Vector3 origin = stackObject->GetTransform().Position();
        const engine::Vector3 offset = stack.ObjectsOffset;
        // Slots fill upwards first, then by column, then by row: the index is (r * Columns + c) *
        // ObjectsInColumn + i. With 2 columns of 3 objects, r = 1, c = 0, i = 2 gives slot 8.
        for (int r = 0; r < stack.Rows; ++r)
            for (int c = 0; c < stack.Columns; ++c)
                for (int i = 0; i < stack.ObjectsInColumn; ++i) {
                    engine::GameObject* slot =
                        _templates->Instantiate(slotTemplate, stackObject->GetScene(), stackObject);
                    // The stacks share one template name, so a failure ends the whole layout, not
                    // just this stack.
                    if (!slot) return;  // the unknown template is already logged
                    slot->GetTransform().SetPosition(
                        origin + engine::Vector3{offset.x * c, offset.y * i, offset.z * r});
                    slot->GetTransform().SetRotation(engine::Quaternion::Identity());
                    stack.Grid.push_back(engine::Ref<engine::Transform>(&slot->GetTransform()));
                }
    }
}

::ObjectStackProvider* ObjectStackSystem::StackOf(engine::ecs::Entity e) {
    auto& world = GetWorld();
    auto* current = world.TryGet<ObjectCurrentStack>(e);
    // Null covers two cases, no ObjectCurrentStack or a Stack entity without a provider; Run then
    // only drops the request.
    auto* stack = current ? world.TryGet<::ObjectStackProvider>(current->Stack) : nullptr;
    if (!stack) engine::Log::Error("ObjectStackSystem: an object without a live stack");
    return stack;
}

// Arrivals are handled before departures, so a full stack refuses an arrival even if another
// object leaves it in the same run.
void ObjectStackSystem::Run() {
    auto& world = GetWorld();
    for (auto e : *_goToFilter) {
        if (auto* stack = StackOf(e)) {
            const std::size_t n = stack->Objects.size();
            // The object count doubles as the index of the slot to use: with 4 objects listed, the
            // next one goes to Grid[4].
            if (n < stack->Grid.size()) {
                stack->Objects.push_back(e);
                world.Add<Client::VelocityMoving>(
                    e, Client::VelocityMoving{stack->Grid[n], ToStackSpeed, ToStackAccuracy, {}});
                if (!world.Has<StackObject>(e)) world.Add<StackObject>(e);
            } else {
                // A full stack has no slot to send it to.
                engine::Log::Error(
                    engine::Str("ObjectStackSystem: the stack is full (", stack->Grid.size(), " slots)"));
            }
        }
        // Removed on failure as well, so a refused object is not retried until something requests
        // it again.
        world.Del<GoToStackObject>(e);
    }
    for (auto e : *_goFromFilter) {
        if (auto* stack = StackOf(e)) {
            auto& objects = stack->Objects;
            // An object missing from the list is still sent to its target.
            if (auto it = std::find(objects.begin(), objects.end(), e); it != objects.end())
                objects.erase(it);
            world.Add<Client::VelocityMoving>(
                e, Client::VelocityMoving{
                       world.Get<GoFromStackObject>(e).To, FromStackSpeed, FromStackAccuracy, {}});
            if (!world.Has<StackObject>(e)) world.Add<StackObject>(e);
        }
        // Must come after the move is built, which reads To from this component.
        world.Del<GoFromStackObject>(e);
    }
}
