#pragma once
// A revolver drum of bullets: turns a sixth at each shot or load and shows the count. The
// registry prepares it like a screen; nothing in the game drives it after that.
#include <vector>

#include "engine/scene/game_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "ui/kit/base_screen.h"

class DrumPanel : public Client::Infrastructure::UI::BaseUI::BaseScreen {
public:
    engine::Ref<engine::Text> amountText;
    engine::ObjectRef root;  // what turns
    std::vector<engine::Ref<engine::Image>> bullets;
    int _amount = 0;

    DrumPanel() = default;
    DrumPanel(const DrumPanel&) = default;

    // Empty, shown, and turned clockwise once.
    void ManualStart() override;

    // A sixth of a turn: clockwise over the reload time, counterclockwise at once.
    void RotateClockwise();
    void RotateCounterclockwise();
    void InitAmount(int amount);
    void LoadBullet();
    void Shoot();
    engine::Vector3 GetCurrentBulletWorldPosition() const;
    bool IsFull() const;

private:
    void ShowAmount();
    // The bullet image of an index, or null (with the error logged) past the drum's images.
    engine::Image* Bullet(int index, const char* what) const;
    void Rotate(float degrees, float duration);
};
