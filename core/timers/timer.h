#pragma once
// Countdown components. Timer<T> counts scaled seconds down; when it runs out its timer system
// replaces it by TimerDoneEvent<T>, which lives until that system's next run. T is a marker that
// names the purpose of the delay.

namespace Client {

template <class T>
struct Timer {
    float Value = 0.0f;  // seconds left; may fall below 0 in the run in which it runs out
};

template <class T>
struct TimerDoneEvent {};

struct EnableTimer { float Value = 0.0f; };
struct DisableTimer { float Value = 0.0f; };
struct EnableCanvasTimer { float Value = 0.0f; };
struct DisableCanvasTimer { float Value = 0.0f; };
struct DropMoneyTimer { float Value = 0.0f; };
struct DeadDespawnTimer { float Value = 0.0f; };
struct StartTaskTimer { float Value = 0.0f; };
struct ShowSpeedUpPanelTimer { float Value = 0.0f; };
struct UpdateGameTemperatureTimer { float Value = 0.0f; };
struct DespawnTimer { float Value = 0.0f; };
struct ShowingEarningViewTimer { float Value = 0.0f; };

}  // namespace Client

namespace Client::ECS::CurrentGame::Mining {
struct DelayTimer { float Timer = 0.0f; };
struct HeroStartWorldTimer { float Value = 0.0f; };
}  // namespace Client::ECS::CurrentGame::Mining

namespace Client::ECS::CurrentGame::Hit::Systems {
struct ReloadingTimer { float Value = 0.0f; };
}  // namespace Client::ECS::CurrentGame::Hit::Systems

namespace Client {
using ECS::CurrentGame::Hit::Systems::ReloadingTimer;
using ECS::CurrentGame::Mining::DelayTimer;
using ECS::CurrentGame::Mining::HeroStartWorldTimer;
}  // namespace Client
