#pragma once
// The world carousel: one card per world on a horizontal scroll view. The card nearest the
// centre grows, the view snaps to it when the finger is off, and the select button stores that
// world as the one the start button plays; a world beyond the furthest reached cannot be picked.
#include <vector>

#include "engine/routine/routine.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "ui/kit/action_button.h"
#include "ui/kit/base_screen.h"
#include "ui/screens/main_menu/world_panel.h"

class SelectWorldScreen : public Client::Infrastructure::UI::BaseUI::BaseScreen {
public:
    using ActionButton = Client::Infrastructure::UI::BaseUI::ActionButton;

    static constexpr float SnapDuration = 0.1f;

    engine::Ref<ActionButton> selectButton;
    engine::Ref<ActionButton> goBackButton;
    std::vector<engine::Ref<WorldPanel>> worldPanels;  // one per world, in table order
    std::vector<engine::Ref<engine::RectTransform>> worldPanelTransforms;
    engine::Ref<engine::RectTransform> centralAnchor;
    engine::Ref<engine::ScrollRect> scrollRect;
    float snapSpeed = 10.0f;  // not used
    float scaleFactor = 1.5f;
    float scaleDuration = 0.2f;
    float centerZoneWidth = 0.3f;
    int _currentWorldNum = 0;  // the world at the centre
    int _counter = 0;          // not used
    bool isDragging = false;
    bool isSnapping = false;

    SelectWorldScreen() = default;
    SelectWorldScreen(const SelectWorldScreen&) = default;

    void ManualStart() override;
    // Each frame while shown: the cards near the centre grow, and with the finger off the view
    // snaps to the card nearest the centre.
    void Update() override;

    void UpdateView();
    // The view's horizontal position for a world: its index over the last index (0 with fewer
    // than two cards).
    void ScrollToLevel(int levelIndex);
    // Stores the centred world as the current one, unless it is locked, and goes back.
    void OnSelectButtonClick();
    // Hides the carousel and shows the main menu.
    void CloseScreen();

private:
    void OnShow();
    void ScaleCardsNearTheCentre(float dt);
    // The card whose rectangle is nearest the central anchor (the first of equal ones).
    int ClosestPanel() const;
    int FurthestReachedWorld() const;
    engine::Routine SnapRoutine(engine::Ref<SelectWorldScreen> self,
                                engine::Ref<engine::RectTransform> target, float duration);

    engine::RoutineHandle _snap;
};
