#pragma once
// Debug cheats: keyboard keys tested every frame, named actions in the developer panel and the
// cheat button of the screen registry. Every way in calls the same action operations.
#include "core/cheats/preference_store.h"
#include "core/game/game_screens_port.h"
#include "core/services/camera/slow_motion_service.h"
#include "core/services/debug/debug_service.h"
#include "data/shared/shared_data.h"
#include "engine/ecs/system.h"

namespace Client {

class CheatSystem : public engine::ecs::System {
public:
    // Coins and crystals one cheat grants; scrolls, hero levels and projectiles added at once.
    static constexpr double CheatMoney = 100000;
    static constexpr int CheatScrolls = 10;
    static constexpr int CheatHeroLevels = 10;
    static constexpr int CheatProjectiles = 12;
    static constexpr int WoodenSetSize = 6;
    static constexpr int OpenEventWorldIdx = 100;

    // Registers the developer-panel actions and subscribes the cheat button.
    void Init() override;
    // Tests every cheat key, in a fixed order; each key that went down this frame acts.
    void Run() override;
    void Destroy() override;

    void CheatGetMoney();
    void CheatGetCrystal();
    void CheatGetScrolls();
    void CheatGetHeroLevel();
    void CheatGetProjectiles();
    void OpenAllWorlds();
    void AddWoodenSet();
    // Scrolls, crystals and the wooden set: the cheat button.
    void Cheat();
    void CheatHideUi();
    void CheatResetPlayerData();
    void CompleteAllTutorials();

private:
    bool HasData() const;

    engine::ecs::Inject<Client::Data::Core::SharedData> _data{this};
    engine::ecs::Inject<GameScreensPort> _gameUi{this};
    engine::ecs::Inject<Client::Infrastructure::Services::DebugService> _debugService{this};
    engine::ecs::Inject<SlowMotionService> _slowMotionService{this};
    engine::ecs::Inject<IPreferenceStore> _preferences{this};
    bool _buttonSubscribed = false;
};

}  // namespace Client
