#pragma once
// The grid of the permanent hero upgrades: row r stands for hero level r + 1 and sells its three
// upgrades (the first three records of HeroMetaUpgradesModifiers, one per column) at upgrade
// level r. Each cell is one slot of PlayerData.BuyStateHeroMetaUpgrades; slot 0 is never used.
namespace Data::MetaUpgradeGrid {

inline constexpr int Columns = 3;

constexpr int Slot(int row, int column) {
    return Columns * row + column + 1;
}
constexpr int Row(int slot) {
    return (slot - 1) / Columns;
}
constexpr int Column(int slot) {
    return (slot - 1) % Columns;
}
// A row is open once the hero's level is above its number.
constexpr bool IsRowUnlocked(int row, int heroLevel) {
    return row < heroLevel;
}

}  // namespace Data::MetaUpgradeGrid
