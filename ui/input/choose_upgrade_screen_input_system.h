#pragma once
// What picking an in-run upgrade card does: the price leaves the world's earnings, the card's
// stat change goes to the hero (or the hero is healed), the card's level rises, and the hero gets
// its turn after one second, which resumes the battle. Skipping an offer that has no card the
// hero can buy only gives the turn back. The turn always comes back: a card the hero cannot take
// costs nothing and changes nothing, but the battle goes on.
#include "core/factory/prefab_factory.h"
#include "core/services/camera/camera_service.h"
#include "core/services/vfx/vfx_service.h"
#include "data/stats/stat.h"
#include "engine/scene/type_registry.h"
#include "ui/input/user_interface_input_system.h"

namespace Data {
class UpgradeData;
}

namespace Client {

class ChooseUpgradeScreenInputSystem : public UserInterfaceInputSystemWithAudio {
public:
    // Seconds the hero's turn is held after a pick.
    static constexpr float TurnDelay = 1.0f;
    // Projectiles a StartBullets card adds.
    static constexpr int StartBulletsProjectiles = 6;

    void Init() override;

private:
    void OnBuyUpgradeButtonTap(::Data::UpgradeData* card);
    void OnSkipUpgradeButtonTap();
    // A copy of the card flies from its place to the hero and shrinks away. Nothing raises it.
    void OnFlyCardToHero(engine::GameObject* card, engine::AssetId sprite);

    // The card's price, effect, level and sounds on the hero that carries `stat`.
    void ApplyCard(::Data::UpgradeData& card, engine::ecs::Entity hero, ECS::CurrentGame::Player::Stat& stat);
    // The hero's turn, held for TurnDelay, with its canvas refreshed; the battle goes on from it.
    void GiveTurnBack(engine::ecs::Entity hero);
    // The live hero, or a dead entity with the reason logged.
    engine::ecs::Entity LivingHero(const char* what) const;
    // Where the hero object stands; false when it has none.
    bool HeroPosition(engine::ecs::Entity hero, engine::Vector3& position) const;

    engine::ecs::Inject<GameScreensPort> _screens{this};
    engine::ecs::Inject<Factories::PrefabFactory> _prefabFactory{this};
    engine::ecs::Inject<VfxService> _vfxService{this};
    engine::ecs::Inject<CameraService> _cameraService{this};
};

}  // namespace Client
