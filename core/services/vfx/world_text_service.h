#pragma once
// Floating texts in the world (damage numbers, "CRIT!", money gains): spawned through the object
// factory, animated with tweens, handed to the screen registry's world-interface list and
// despawned BalanceData.HideWorldUiTime seconds of scaled time after they appear.
#include <string>
#include <string_view>

#include "core/factory/prefab_factory.h"
#include "core/services/vfx/world_text_labels.h"
#include "engine/ecs/world.h"

namespace Client::Data::Core {
class SharedData;
}

namespace Client {

class GameScreensPort;

class WorldTextService {
public:
    WorldTextService(Data::Core::SharedData& data, Factories::PrefabFactory& prefabFactory,
                     engine::ecs::World& world, GameScreensPort& gameUi, IWorldTextLabels& labels);

    // A pop from scale 0 to 1.5 and back to 0 over 0.6 s while rising 0.3 over 0.5 s; the
    // caller writes the text afterwards.
    engine::ecs::Entity CreateWorldTextWithSinSize(std::string_view prefab, engine::Vector3 position,
                                                   engine::Quaternion rotation,
                                                   engine::Transform* parent = nullptr);
    // The same pop with the text set, a fade to transparent over 0.9 s and the colour, unless the
    // colour is transparent black (then the template's own colour shows).
    engine::ecs::Entity CreateWorldTextWithSinSizeAndSettings(std::string_view prefab, std::string_view text,
                                                              engine::Vector3 position,
                                                              engine::Quaternion rotation,
                                                              engine::Transform* parent = nullptr,
                                                              engine::Color colour = engine::Color::Clear());
    // From the template's scale to 1.5 over 0.5 s, in place.
    engine::ecs::Entity CreateWorldText(std::string_view prefab, engine::Vector3 position,
                                        engine::Quaternion rotation, engine::Transform* parent = nullptr);
    // From the template's scale to 1.5 while rising 0.3, both over 0.9 s, with the text, the fade
    // and the colour as CreateWorldTextWithSinSizeAndSettings.
    engine::ecs::Entity CreateWorldTextWithFade(std::string_view prefab, std::string_view text,
                                                engine::Vector3 position, engine::Quaternion rotation,
                                                engine::Transform* parent = nullptr,
                                                engine::Color colour = engine::Color::Clear());

private:
    struct Steps {
        bool StartFromZero;
        float Rise;
        float MoveTime;
        float ScaleTime;
        int ScaleLoops;
        bool Settings;  // text, fade and colour
    };
    engine::ecs::Entity Create(const Steps& steps, std::string_view prefab, std::string_view text,
                               engine::Vector3 position, engine::Quaternion rotation,
                               engine::Transform* parent, engine::Color colour);

    Data::Core::SharedData& _data;
    Factories::PrefabFactory& _prefabFactory;
    engine::ecs::World& _world;
    GameScreensPort& _gameUi;
    IWorldTextLabels& _labels;
};

}  // namespace Client
