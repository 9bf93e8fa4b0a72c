#pragma once
// Merging: three owned items of one record and one rarity become one new item of the next rarity,
// at the highest of their levels, under a new saved id and not equipped. The merge screen's merge
// button merges its three picks and shows the success popup; its merge-all button merges up to
// ten triples found in the saved inventory, without a popup. The player data changes at once;
// the gear screen is rebuilt from it.
#include <optional>
#include <string>
#include <vector>

#include "data/enums.h"
#include "ui/input/user_interface_input_system.h"

namespace Client::Data::Equip {
class ItemData;
}

namespace Client::ECS::_Core::Input::Systems {

class MergeScreenInputSystem : public Client::UserInterfaceInputSystem {
public:
    using ItemData = Client::Data::Equip::ItemData;
    using Rarity = Client::Data::Rarity;

    // The passes of one merge-all.
    static constexpr int MergeAllPasses = 10;

    // One triple found: parallel lists, in the order first, second, third item.
    class MergesData {
    public:
        std::vector<ItemData*> items;
        std::vector<Rarity> rarities;
        std::vector<int> levels;
        std::vector<std::string> savedIds;
    };

    void Init() override;

    // Merges the first three entries of the lists, which the caller has checked: they are owned
    // items of one gear record and one rarity below Mythical. Each is unequipped and removed, the
    // new item added with the next saved id; then the merge screen's picks are cleared.
    void Merge(const std::vector<ItemData*>& itemData, const std::vector<Rarity>& rarities,
               const std::vector<int>& levels, const std::vector<std::string>& savedIds);
    // Three owned items of one gear record and one rarity below Mythical, in the saved
    // inventory's order, their levels not compared; none when there is no such triple.
    std::optional<MergesData> FindMerge() const;

private:
    void OnMergeButtonTap(const std::vector<ItemData*>& itemData, const std::vector<Rarity>& rarities,
                          const std::vector<int>& levels, const std::vector<std::string>& savedIds);
    void OnMergeAllButtonTap();
    // Why no merge can be made at all now, or empty.
    std::string WhyNoMergeNow() const;
    // Why the lists make no merge, or empty when they do.
    std::string RefusalOf(const std::vector<ItemData*>& itemData, const std::vector<Rarity>& rarities,
                          const std::vector<int>& levels, const std::vector<std::string>& savedIds) const;
    void ClearMergeScreen();
    void UpdateGearScreen();
};

}  // namespace Client::ECS::_Core::Input::Systems
