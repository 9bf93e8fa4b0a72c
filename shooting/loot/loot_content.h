#pragma once
// What the loot of a shooting level needs of the designer tables: a safe of every rarity that
// can be drawn must have its health, skins and reward table, every rarity an item can be granted
// in its colour, and the bonus and scroll records must exist, or a safe or pickup would fail
// mid-level. The start refuses such tables and content_check lists them.
#include <string>
#include <vector>

namespace Data {
class BalanceData;
}
namespace Client::Data {
class StaticData;
}

namespace Client {

// One message per problem, naming the file and the field.
std::vector<std::string> LootContentProblems(const Data::StaticData& tables,
                                             const ::Data::BalanceData& balance);

}  // namespace Client
