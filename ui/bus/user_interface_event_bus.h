/*
 * Passes screen input on to whoever subscribed, keeping no game state of its own. A screen calls
 * an On method, which hands its arguments unchanged to Invoke on one public event; the handlers
 * run before that call returns. Subscribers attach to the event fields directly, as
 * BattleFailedScreenInputSystem::Init does, and must do so before the first tap, since a raise is
 * not stored for later. Checks on prices, levels or null pointers are left to the handlers.
 */
#pragma once
// The interface event bus: screens raise what the player asked for, and the interface-input
// systems, subscribed at initialisation, turn it into requests and player-data changes. One
// group of events per screen; every event is an ordered handler list, raised synchronously.
#include <string>
#include <vector>

#include "data/enums.h"
#include "engine/scene/type_registry.h"
#include "engine/ui/event.h"

namespace engine {
// Forward declarations are enough here because the events carry only pointers to these types. Code
// that looks inside them includes the full headers itself.
class GameObject;
}
namespace Data {
class UpgradeData;
}
namespace Client::Data::Equip {
// This also opens Client::Data, which hides the global Data inside namespace Client. That is why
// UpgradeData is written with leading colons below.
class ItemData;
}

namespace Client {

// Groups are held by value and the bus cannot be copied, so an event keeps the same address for as
// long as the bus lives.
class UserInterfaceEventBus {
public:
    using ItemData = Client::Data::Equip::ItemData;

    class WorldCompleteScreenEvents {
    public:
        engine::Event<> GetRewardAndGoToNextWorldButtonTap;
        void OnGetRewardAndGoToNextWorldButtonTap() { GetRewardAndGoToNextWorldButtonTap.Invoke(); }
    };

    class HeroMetaUpgradeScreenEvents {
    public:
        engine::Event<StatType, double, int> BuyHeroMetaUpgradeButtonTap;
        // Nothing here compares the price with what the player owns; price and num arrive at the
        // handlers as the screen gave them.
        void OnBuyHeroMetaUpgradeButtonTap(StatType statType, double price, int num) {
            BuyHeroMetaUpgradeButtonTap.Invoke(statType, price, num);
        }
    };

    class LevelUpScreenEvents {
    public:
        engine::Event<> OkButtonTap;
        void OnOkButtonTap() { OkButtonTap.Invoke(); }
    };

    class BattleFailedScreenEvents {
    public:
        engine::Event<> RestartWorldButtonTap;
        engine::Event<> RestartBattleButtonTap;
        engine::Event<> LeaveButtonTap;
        void OnRestartWorldButtonTap() { RestartWorldButtonTap.Invoke(); }
        void OnRestartBattleButtonTap() { RestartBattleButtonTap.Invoke(); }
        // The method and its event differ in name: this raises LeaveButtonTap. The pause screen
        // has a separate LeaveWorldButtonTap, and a handler on one does not hear the other.
        void OnLeaveWorldButtonTap() { LeaveButtonTap.Invoke(); }
    };

    class ChooseUpgradeScreenEvents {
    public:
        // The card may be null: ChooseUpgradeScreenInputSystem answers that with a logged error
        // and still lets the battle go on.
        engine::Event<::Data::UpgradeData*> BuyUpgradeButtonTap;
        // Purely visual, and separate from the purchase. The handler flies a copy of the card
        // object and passes the sprite to the upgrade effect, so raising this buys nothing.
        engine::Event<engine::GameObject*, engine::AssetId> FlyCardToHero;
        // The way on from an offer with no card the hero can buy.
        engine::Event<> SkipUpgradeButtonTap;
        void OnBuyUpgradeButtonTap(::Data::UpgradeData* upgradeData) {
            BuyUpgradeButtonTap.Invoke(upgradeData);
        }
        void OnSkipUpgradeButtonTap() { SkipUpgradeButtonTap.Invoke(); }
        void OnFlyCardToHero(engine::GameObject* card, engine::AssetId sprite) {
            FlyCardToHero.Invoke(card, sprite);
        }
    };

    class SettingScreenEvents {
    public:
        // The three trigger events carry no on or off value, so a handler has to take the current
        // setting from elsewhere. The volume events do carry their value, which is not clamped
        // here.
        engine::Event<> VibrationTriggerButtonTap;
        engine::Event<> MusicTriggerButtonTap;
        engine::Event<> EffectsTriggerButtonTap;
        engine::Event<float> EffectsVolumeChanged;
        engine::Event<float> MusicVolumeChanged;
        void OnVibrationTriggerButtonTap() { VibrationTriggerButtonTap.Invoke(); }
        void OnMusicTriggerButtonTap() { MusicTriggerButtonTap.Invoke(); }
        void OnEffectsTriggerButtonTap() { EffectsTriggerButtonTap.Invoke(); }
        void OnEffectsVolumeChanged(float value) { EffectsVolumeChanged.Invoke(value); }
        void OnMusicVolumeChanged(float value) { MusicVolumeChanged.Invoke(value); }
    };

    class PauseScreenEvents {
    public:
        engine::Event<> LeaveWorldButtonTap;
        engine::Event<> ContinueGameButtonTap;
        void OnLeaveWorldButtonTap() { LeaveWorldButtonTap.Invoke(); }
        void OnContinueGameButtonTap() { ContinueGameButtonTap.Invoke(); }
    };

    class GameScreenEvents {
    public:
        engine::Event<> PauseButtonTap;
        engine::Event<> SpeedUpButtonTap;
        engine::Event<> HealButtonTap;
        void OnPauseButtonTap() { PauseButtonTap.Invoke(); }
        void OnSpeedUpButtonTap() { SpeedUpButtonTap.Invoke(); }
        void OnHealButtonTap() { HealButtonTap.Invoke(); }
    };

    class MainMenuEvents {
    public:
        engine::Event<> StartWorldButtonTap;
        void OnStartWorldButtonTap() { StartWorldButtonTap.Invoke(); }
    };

    class InventoryScreenEvents {
    public:
        engine::Event<ItemData*, std::string> EquipButtonTap;
        engine::Event<ItemData*, std::string> UnequipButtonTap;
        engine::Event<ItemData*, std::string> LevelUpButtonTap;
        engine::Event<ItemData*, std::string> MaxLevelUpButtonTap;
        engine::Event<> GoToMergeButtonTap;
        engine::Event<> UnequipAllButtonTap;
        // The four item taps share one signature, so raising the wrong event would still compile.
        // Keep each method paired with its own event when adding or renaming one.
        void OnEquipItemButtonTap(ItemData* itemData, const std::string& savedId) {
            EquipButtonTap.Invoke(itemData, savedId);
        }
        void OnUnequipItemButtonTap(ItemData* itemData, const std::string& savedId) {
            UnequipButtonTap.Invoke(itemData, savedId);
        }
        void OnLevelUpButtonTap(ItemData* itemData, const std::string& savedId) {
            LevelUpButtonTap.Invoke(itemData, savedId);
        }
        void OnMaxLevelUpButtonTap(ItemData* itemData, const std::string& savedId) {
            MaxLevelUpButtonTap.Invoke(itemData, savedId);
        }
        void OnGoToMergeButtonTap() { GoToMergeButtonTap.Invoke(); }
        void OnUnequipAllButtonTap() { UnequipAllButtonTap.Invoke(); }
    };

    class MergeScreenEvents {
    public:
        using MergeTap = engine::Event<const std::vector<ItemData*>&, const std::vector<Rarity>&,
                                       const std::vector<int>&, const std::vector<std::string>&>;
        // The vectors are passed by reference and belong to the caller. A handler that needs them
        // after the raise must copy them; their lengths are not compared here.
        MergeTap MergeButtonTap;
        engine::Event<> MergeAllButtonTap;
        void OnMergeButtonTap(const std::vector<ItemData*>& items, const std::vector<Rarity>& rarities,
                              const std::vector<int>& levels, const std::vector<std::string>& savedIds) {
            MergeButtonTap.Invoke(items, rarities, levels, savedIds);
        }
        // Unlike the single merge, this passes no items, so the handler has to find the candidates
        // itself.
        void OnMergeAllButtonTap() { MergeAllButtonTap.Invoke(); }
    };

    WorldCompleteScreenEvents WorldCompleteScreen;
    HeroMetaUpgradeScreenEvents HeroMetaUpgradeScreen;
    LevelUpScreenEvents LevelUpScreen;
    BattleFailedScreenEvents BattleFailedScreen;
    ChooseUpgradeScreenEvents ChooseUpgradeScreen;
    SettingScreenEvents SettingScreen;
    PauseScreenEvents PauseScreen;
    GameScreenEvents GameScreen;
    MainMenuEvents MainMenuScreen;
    InventoryScreenEvents InventoryScreen;
    MergeScreenEvents MergeScreen;

    // Needed explicitly: declaring the deleted copy constructor below suppresses the implicit
    // default one.
    UserInterfaceEventBus() = default;
    // Handlers belong to the one bus they were subscribed to.
    UserInterfaceEventBus(const UserInterfaceEventBus&) = delete;
    // The deleted copy operations also rule out moving, so the bus is shared by pointer or
    // reference.
    UserInterfaceEventBus& operator=(const UserInterfaceEventBus&) = delete;
};

}  // namespace Client
