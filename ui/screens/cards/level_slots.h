#pragma once
// The row of level slots that an upgrade card shows, on the card screen and on the pause screen:
// one slot per level of the card, a filled mark on each level bought.
#include <vector>

#include "engine/scene/game_object.h"

namespace Client::Infrastructure::UI::Screens {

// Whether the row holds every level of a card: a card with more levels than slots (the
// repeatable ones) shows no row rather than one that ends before its levels do.
inline bool FitsLevelSlots(const std::vector<engine::ObjectRef>& slots, int maxLevel) {
    return maxLevel <= static_cast<int>(slots.size());
}

// Every slot and mark off, then the first maxLevel slots and the first `level` marks on (each
// mark at scale 1), never past the authored lists.
inline void ShowLevelSlots(const std::vector<engine::ObjectRef>& slots,
                           const std::vector<engine::ObjectRef>& marks, int maxLevel, int level) {
    for (std::size_t i = 0; i < slots.size(); ++i) {
        if (engine::GameObject* slot = slots[i].Get()) slot->SetActive(false);
        if (i < marks.size())
            if (engine::GameObject* mark = marks[i].Get()) mark->SetActive(false);
    }
    if (!FitsLevelSlots(slots, maxLevel)) return;
    for (int i = 0; i < maxLevel; ++i)
        if (engine::GameObject* slot = slots[i].Get()) slot->SetActive(true);
    for (int i = 0; i < level && i < static_cast<int>(marks.size()); ++i)
        if (engine::GameObject* mark = marks[i].Get()) {
            mark->SetActive(true);
            mark->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
        }
}

}  // namespace Client::Infrastructure::UI::Screens
