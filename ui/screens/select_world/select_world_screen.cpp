/*
 * Drives a carousel of world cards from the player's stored world index. Showing the screen fills
 * the cards and scrolls to the stored world; from then on Update scales the cards and, with the
 * pointer up, starts a coroutine that slides the nearest card to the middle. Card, transform and
 * world record are matched by position, so the three lists must share one order. _currentWorldNum
 * carries the centred index from Update to the end of the snap, and isSnapping keeps a second snap
 * from starting over a running one.
 */
#include "ui/screens/select_world/select_world_screen.h"

#include <cmath>
#include <limits>

#include "data/player/player_data.h"
#include "data/shared/shared_data.h"
#include "data/static/static_data.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "ui/registry/game_ui.h"

using Client::Infrastructure::UI::BaseUI::SubscribeOnce;

void SelectWorldScreen::ManualStart() {
    if (auto* b = selectButton.Get())
        SubscribeOnce(b->ClickEvent, this, &SelectWorldScreen::OnSelectButtonClick);
    if (auto* b = goBackButton.Get()) SubscribeOnce(b->ClickEvent, this, &SelectWorldScreen::CloseScreen);
    SubscribeOnce(onShowScreen, this, &SelectWorldScreen::OnShow);
}

void SelectWorldScreen::OnShow() {
    // A snap still on its way would pull the view back to the card it was heading for.
    if (isSnapping) {
        // A stopped routine never reaches its own reset of isSnapping, so the flag is cleared by
        // hand; left true, it would keep Update from starting another snap.
        Routines().StopRoutine(_snap);
        isSnapping = false;
    }
    _currentWorldNum = Data->PlayerData->WorldIdx;
    UpdateView();
    ScrollToLevel(_currentWorldNum);
}

// The cards, the select button's state and the tap all take their limit from here, so they agree
// on which worlds are locked.
int SelectWorldScreen::FurthestReachedWorld() const {
    return WorldPanel::FurthestReachedWorld(*Data->PlayerData,
                                            static_cast<int>(Data->StaticData->Worlds.size()));
}

void SelectWorldScreen::UpdateView() {
    const auto& worlds = Data->StaticData->Worlds;
    const int reached = FurthestReachedWorld();
    for (std::size_t i = 0; i < worlds.size(); ++i) {
        // A list shorter than the table and an empty reference both end as null, so one missing
        // card costs a log line and the rest are still filled.
        WorldPanel* panel = i < worldPanels.size() ? worldPanels[i].Get() : nullptr;
        if (!panel) {
            engine::Log::Error(engine::Str("SelectWorldScreen: world ", i, " has no card; it is left out"));
            continue;
        }
        panel->UpdateInfoByData(worlds[i], Data->PlayerData->WorldIdx, reached);
    }
}

void SelectWorldScreen::ScrollToLevel(int levelIndex) {
    engine::ScrollRect* scroll = scrollRect.Get();
    if (!scroll) return;
    const int last = static_cast<int>(worldPanelTransforms.size()) - 1;
    // With 5 cards, index 2 gives 2 / 4 = 0.5, the middle of the scroll range. A single card would
    // divide by zero, hence the fixed 0.
    const float position = last < 1 ? 0.0f : static_cast<float>(levelIndex) / static_cast<float>(last);
    scroll->SetHorizontalNormalizedPosition(std::clamp(position, 0.0f, 1.0f));
}

void SelectWorldScreen::OnSelectButtonClick() {
    // The world centred at the tap, also while a snap is still on its way there.
    const int centred = ClosestPanel();
    const auto& worlds = Data->StaticData->Worlds;
    // ClosestPanel gives -1 when it finds no card, and there may be more cards than worlds; both
    // must be turned away before the index is used.
    if (centred < 0 || centred >= static_cast<int>(worlds.size())) return;
    _currentWorldNum = centred;
    if (worlds[centred].Id > FurthestReachedWorld()) {
        engine::Log::Info(engine::Str("SelectWorldScreen: world ", worlds[centred].Id, " is locked"));
        return;
    }
    ::Data::PlayerData& player = *Data->PlayerData;
    // Another world starts its run afresh; the world one is already on keeps its progress.
    if (centred != player.WorldIdx) player.IsAnotherWorldSelected = true;
    // Written after the comparison above, which needs the old index to tell a change of world from
    // picking the same one again.
    player.WorldIdx = centred;
    CloseScreen();
}

// Shared by the back button and a successful pick; on its own it leaves the stored world as it
// was.
void SelectWorldScreen::CloseScreen() {
    SetShowState(false);
    GameUi->SetShowState(Client::ScreenKind::MainMenuScreen, true);
}

void SelectWorldScreen::Update() {
    if (!ScreenIsShow()) return;
    isDragging = engine::Input::GetPointer();
    // Runs before the early return below, so the cards also grow and shrink during a drag or a
    // snap.
    ScaleCardsNearTheCentre(engine::Time::UnscaledDeltaTime());

    const int closest = ClosestPanel();
    if (closest < 0 || isDragging || isSnapping) return;
    // Set before the routine starts, because the routine reads it at its end to decide whether the
    // select button is usable.
    _currentWorldNum = closest;
    _snap = Routines().StartRoutine(
        SnapRoutine(engine::Ref<SelectWorldScreen>(this), worldPanelTransforms[closest], SnapDuration));
}

void SelectWorldScreen::ScaleCardsNearTheCentre(float dt) {
    engine::ScrollRect* scroll = scrollRect.Get();
    engine::RectTransform* view = scroll ? scroll->ViewRect() : nullptr;
    if (!view) return;
    const engine::UiRect viewRect = view->Rect();
    const float halfWidth = viewRect.Width * 0.5f;
    const float centre = viewRect.Center().x;
    const float halfZone = centerZoneWidth * 0.5f;
    // The share of the remaining gap closed this frame, so scaleDuration works as a rate: at 0.2
    // and a frame of 0.02 s the step is 0.004. The clamp keeps a long frame from overshooting the
    // goal.
    const float step = std::clamp(dt * scaleDuration, 0.0f, 1.0f);
    for (const auto& ref : worldPanelTransforms) {
        engine::RectTransform* panel = ref.Get();
        if (!panel || halfWidth <= 0.0f) continue;
        const float x = view->LocalPoint(panel->GetTransform().Position()).x;
        // Distance from the centre in half view widths: in a view 1000 wide, a card 75 units off
        // has d = 0.15, which is the zone's edge for centerZoneWidth 0.3.
        const float d = std::fabs(x - centre) / halfWidth;
        engine::Vector3 goal{1.0f, 1.0f, 1.0f};
        if (d <= halfZone) {
            // Falls evenly from scaleFactor at the centre to 1 at the zone's edge, so the goal has
            // no jump there. With 1.5 and a half zone of 0.15, d = 0.075 gives 1.5 + 0.5 * (1 -
            // 1.5) = 1.25.
            const float s = scaleFactor + std::clamp(d / halfZone, 0.0f, 1.0f) * (1.0f - scaleFactor);
            goal = {s, s, 1.0f};
        }
        engine::Transform& t = panel->GetTransform();
        const engine::Vector3 now = t.LocalScale();
        t.SetLocalScale(now + (goal - now) * step);
    }
}

int SelectWorldScreen::ClosestPanel() const {
    engine::RectTransform* anchor = centralAnchor.Get();
    if (!anchor) return -1;
    const float centreX = anchor->GetTransform().Position().x;
    int best = -1;
    float bestDistance = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < worldPanelTransforms.size(); ++i) {
        engine::RectTransform* panel = worldPanelTransforms[i].Get();
        if (!panel) continue;
        const float distance = std::fabs(panel->GetTransform().Position().x - centreX);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = static_cast<int>(i);
        }
    }
    return best;
}

// The routine outlives single frames, so it holds references to the screen and the card and tests
// them after each wait. The goal is the offset from card to content origin: with the content at
// -300 and the card at 100 in view space, it is -400.
engine::Routine SelectWorldScreen::SnapRoutine(engine::Ref<SelectWorldScreen> self,
                                               engine::Ref<engine::RectTransform> target, float duration) {
    // The content rectangle, while this screen, its scroll view and the target card all live.
    auto content = [&]() -> engine::RectTransform* {
        // self is tested first because scrollRect is a member and must not be read once the screen
        // is gone.
        engine::ScrollRect* scroll = self ? scrollRect.Get() : nullptr;
        return scroll && target ? scroll->Content.Get() : nullptr;
    };
    engine::RectTransform* view = scrollRect ? scrollRect->GetComponent<engine::RectTransform>() : nullptr;
    if (!content() || !view) co_return;
    isSnapping = true;
    const engine::Vector2 start = content()->AnchoredPosition();
    // Where the content must stand for the target to sit at the view's centre.
    const engine::Vector2 goal = view->LocalPoint(content()->GetTransform().Position()) -
                                 view->LocalPoint(target->GetTransform().Position());
    float elapsed = 0.0f;
    while (elapsed < duration) {
        // With a duration of 0.1 s and frames of 0.05 s the content stands at 0% and then 50% of
        // the way; the loop ends before 100%, which the assignment after it supplies.
        content()->SetAnchoredPosition(start + (goal - start) * std::clamp(elapsed / duration, 0.0f, 1.0f));
        elapsed += engine::Time::UnscaledDeltaTime();
        co_await engine::Wait::Frame();
        // Leaves without touching isSnapping, which went with the screen.
        if (!self) co_return;
        // Here the screen still lives, so the flag must be released for Update to snap again.
        if (!content()) {
            isSnapping = false;
            co_return;
        }
    }
    content()->SetAnchoredPosition(goal);
    isSnapping = false;
    // This class sets the button's state only here, so a tap during a snap can meet the state of
    // the card before; OnSelectButtonClick therefore needs its own lock test.
    const auto& worlds = Data->StaticData->Worlds;
    if (ActionButton* select = selectButton.Get();
        select && _currentWorldNum < static_cast<int>(worlds.size()))
        select->SetInteractable(worlds[_currentWorldNum].Id <= FurthestReachedWorld());
}
