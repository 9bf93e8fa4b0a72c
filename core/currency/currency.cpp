/*
 * Settles the queued coin and crystal requests against the player's balances and keeps the texts
 * on screen in step. Both calculating systems run the same template and differ only in the
 * component types and the balance they pass to it. The display systems take nothing from an event
 * but its existence and read the number from the player data, so the balances have to be settled
 * before they run.
 */
#include "core/currency/currency.h"

#include <algorithm>

#include "data/player/player_data.h"

namespace Client {

namespace {

// Additions first, then subtractions clamped at 0; each request raises its event with the
// requested value (not the amount actually taken) and is deleted.
template <class Add, class Subtract, class Earn, class Spend, class AddFilter, class SubtractFilter>
void ApplyRequests(engine::ecs::World& world, double& balance, AddFilter& adds, SubtractFilter& subtracts) {
    for (auto e : *adds) {
        const double value = world.Get<Add>(e).Value;
        balance += value;
        world.Add<Earn>(world.NewEntity(), Earn{value});
        world.Del<Add>(e);
    }
    for (auto e : *subtracts) {
        const double value = world.Get<Subtract>(e).Value;
        // Each subtraction is clamped on its own: a balance of 5 with an addition of 10 and
        // subtractions of 20 and 3 goes to 15, then 0, then stays 0.
        balance = std::max(balance - value, 0.0);
        world.Add<Spend>(world.NewEntity(), Spend{value});
        world.Del<Subtract>(e);
    }
}

}  // namespace

void CalculateCoinsSystem::Run() {
    ApplyRequests<AddCoinsRequest, SubtractCoinsRequest, EarnCoinsEvent, SpendCoinsEvent>(
        GetWorld(), _data->PlayerData->Currency, _addFilter, _subtractFilter);
}

void CalculateCrystalSystem::Run() {
    ApplyRequests<AddCrystalRequest, SubtractCrystalRequest, EarnCrystalEvent, SpendCrystalEvent>(
        GetWorld(), _data->PlayerData->Crystals, _addFilter, _subtractFilter);
}

void UserInterfaceCoinsSystem::UpdateTexts() {
    if (!_ui) return;
    // This is a separate total from the Currency that CalculateCoinsSystem changes, so a spend
    // event redraws these texts without lowering the number by itself.
    const double earned = _data->PlayerData->EarnedInCurrentWorldCurrency;
    _ui->GetGameScreen().UpdateMoneyText(earned);
    _ui->GetChooseUpgradeScreen().UpdateMoneyText(earned);
}

void UserInterfaceCoinsSystem::Init() {
    UpdateTexts();
}

void UserInterfaceCoinsSystem::Run() {
    for (auto e : *_earnEventFilter) {
        (void)e;
        UpdateTexts();
    }
    for (auto e : *_spendEventFilter) {
        (void)e;
        UpdateTexts();
    }
}

void UserInterfaceCrystalSystem::UpdateText() {
    if (_ui) _ui->GetMainMenuScreen().UpdateCrystalsText(_data->PlayerData->Crystals);
}

void UserInterfaceCrystalSystem::Init() {
    UpdateText();
}

void UserInterfaceCrystalSystem::Run() {
    for (auto e : *_earnEventFilter) {
        (void)e;
        UpdateText();
    }
    for (auto e : *_spendEventFilter) {
        (void)e;
        UpdateText();
    }
}

}  // namespace Client
