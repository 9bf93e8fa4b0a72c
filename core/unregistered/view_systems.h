/*
 * Two reactive systems driven by components: one settles which skin view is active, the other
 * sends objects to grid slots and releases them. Their filters act as work lists, which Run
 * empties by adding the excluded marker or deleting the request.
 */
#pragma once
// Skin choice and object stacks.
#include "core/bridge/providers.h"
#include "core/unregistered/unregistered_components.h"
#include "data/shared/shared_data.h"
#include "engine/ecs/system.h"
#include "engine/scene/content_loader.h"

namespace Client {

class SkinViewSystem : public engine::ecs::ReactiveSystem {
public:
    void Run() override;

private:
    // Run adds the excluded marker itself, so an entity returns here only after the marker is
    // taken off.
    engine::ecs::FilterRef<engine::ecs::Inc<::SkinViewProvider>, engine::ecs::Exc<SkinSelectedMarker>>
        _filter{this};
};

}  // namespace Client

class ObjectStackSystem : public engine::ecs::ReactiveSystem {
public:
    static constexpr float ToStackSpeed = 1.0f;
    static constexpr float ToStackAccuracy = 1.0f;
    static constexpr float FromStackSpeed = 5.0f;
    static constexpr float FromStackAccuracy = 0.1f;

    // Lays out the slots of every stack.
    void Init() override;
    void Run() override;

private:
    ::ObjectStackProvider* StackOf(engine::ecs::Entity e);

    // A request lasts for one Run, even when the stack is missing or full.
    engine::ecs::FilterRef<engine::ecs::Inc<GoToStackObject>> _goToFilter{this};
    engine::ecs::FilterRef<engine::ecs::Inc<::ObjectStackProvider>> _stackFilter{this};
    engine::ecs::FilterRef<engine::ecs::Inc<GoFromStackObject>> _goFromFilter{this};
    engine::ecs::Inject<Client::Data::Core::SharedData> _data{this};
    engine::ecs::Inject<const engine::TemplateLibrary> _templates{this};
};
