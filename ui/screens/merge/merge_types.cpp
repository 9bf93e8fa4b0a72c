/*
 * Describes the two merge screens to the component registry by pairing text keys with pointers to
 * their members.
 */
#include "ui/screens/merge/merge_types.h"

#include "engine/scene/type_registry.h"
#include "ui/screens/merge/merge_screen.h"
#include "ui/screens/merge/success_merge_screen.h"

namespace Client {

void RegisterMergeTypes() {
    using namespace Client::Infrastructure::UI::Screens;
    auto& registry = engine::ComponentRegistry::Instance();
    using M = MergeScreen;
    // The keys are plain strings, so renaming a member in C++ does not rename its key; the two
    // have to be kept in step by hand. The pick lists are left out because they are working state
    // that ManualStart empties.
    registry.Register<M>("MergeScreen")
        .Field("inventoryPanels", &M::inventoryPanels)
        .Field("scrollRect", &M::scrollRect)
        .Field("itemNameText", &M::itemNameText)
        .Field("levelText", &M::levelText)
        .Field("statText", &M::statText)
        .Field("requiresText", &M::requiresText)
        .Field("mergeResultSlot", &M::mergeResultSlot)
        .Field("mergeSlots", &M::mergeSlots)
        .Field("mergeAllButton", &M::mergeAllButton)
        .Field("mergeButton", &M::mergeButton)
        .Field("mergeButtonOffPanel", &M::mergeButtonOffPanel)
        .Field("mergeButtonAnimator", &M::mergeButtonAnimator)
        .Field("backButton", &M::backButton)
        .Field("requirePanelAnimator", &M::requirePanelAnimator);
    using S = SuccessMergeScreen;
    // The okButton reference is the one ManualStart connects to closing the popup.
    registry.Register<S>("SuccessMergeScreen")
        .Field("slot", &S::slot)
        .Field("rareText", &S::rareText)
        .Field("nameText", &S::nameText)
        .Field("setNameText", &S::setNameText)
        .Field("okButton", &S::okButton);
}

}  // namespace Client
