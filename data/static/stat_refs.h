#pragma once
// The stat types that designer records carry, under short names.
#include "data/stats/stat.h"

namespace Client::Data {
using StatModifier = Client::ECS::CurrentGame::Player::StatModifier;
using Stat = Client::ECS::CurrentGame::Player::Stat;
using IStatModifierSource = Client::ECS::CurrentGame::Player::IStatModifierSource;
}  // namespace Client::Data
