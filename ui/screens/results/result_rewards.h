#pragma once
// The reward lists of the two result screens: which list a screen uses, how a showing draws the
// gear, rarities and scrolls into it and fills the resource panels with the entries that pass
// their drop chance, and how a button grants the whole list. The screens show; their input
// systems grant; both read the same entries, so the grant gives what was drawn.
#include <vector>

#include "engine/scene/object.h"
#include "ui/screens/gear/resource_panel.h"

namespace Client::Data::Core {
class SharedData;
}
namespace Client::Data::Equip {
class RewardData;
}
namespace engine::ecs {
class World;
}

namespace Client {

class GameScreensPort;

using ResourcePanels = std::vector<engine::Ref<Infrastructure::UI::Screens::Equipment::ResourcePanel>>;

// The failed screen's list: entry min(EventWorldIdx, last) of StaticData.FailedRewardLevelData.
// Null, with an error line, when the table is empty.
Data::Equip::RewardData* FailedRewardList(Data::Core::SharedData& data);
// The world-complete screen's list: the completion has already advanced EventWorldIdx, so entry
// min(max(EventWorldIdx - 1, 0), last) of StaticData.CompletedRewardLevelData. Null, with an
// error line, when the table is empty.
Data::Equip::RewardData* CompletedRewardList(Data::Core::SharedData& data);

// A reward screen's showing: every panel disabled; each gear entry gets an open gear record of
// the database (a shuffled walk) and a random rarity, each scroll entry a random scroll record,
// both written into the list itself; then the entries whose drop chance is above a draw in
// [0, 1) fill consecutive panels. Entries past the last panel are not shown.
void ShowRewards(Data::Core::SharedData& data, Data::Equip::RewardData* rewards,
                 const ResourcePanels& panels);

// What a grant changed that the caller shows.
struct RewardGrant {
    int Levels = 0;           // hero levels gained from experience entries
    bool Experience = false;  // an experience entry was granted
};
// Grants every entry of the list in order, shown or not: experience to the hero (with the level
// loop of the world completion), gear into the inventory with the new-item badge, crystals
// through an AddCrystalRequest on a new entity, scrolls to their slot type. An entry whose item
// does not fit its type is skipped with a warning.
RewardGrant GrantRewards(engine::ecs::World& world, Data::Core::SharedData& data,
                         Data::Equip::RewardData* rewards);

// Shows the level-up screen when a level was gained (RuntimeData.IsGotLevelUp) and clears the flag.
void ShowLevelUpIfGained(GameScreensPort& screens, Data::Core::SharedData& data);

}  // namespace Client
