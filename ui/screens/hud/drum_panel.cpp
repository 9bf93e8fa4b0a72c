/*
 * Keeps a bullet count and mirrors it as a number, as bullet images switched on and as turns of
 * the drum. LoadBullet and Shoot are inverse steps on _amount, which is both the count and the
 * index of the next image to light, so after InitAmount the lit images are 0 to _amount - 1.
 * ManualStart resets the count alone and leaves the images as they are.
 */
#include "ui/screens/hud/drum_panel.h"

#include "data/shared/shared_data.h"
#include "data/static/balance_data.h"
#include "engine/core/log.h"
#include "engine/tween/scene_tweens.h"

void DrumPanel::ManualStart() {
    _amount = 0;
    ShowAmount();
    GetGameObject().SetActive(true);
    SetShowState(true);
    RotateClockwise();
}

void DrumPanel::RotateClockwise() {
    Rotate(-60.0f, Data && Data->BalanceData ? Data->BalanceData->ReloadTime : 0.0f);
}

void DrumPanel::RotateCounterclockwise() {
    Rotate(60.0f, 0.05f);
}

void DrumPanel::Rotate(float degrees, float duration) {
    if (engine::GameObject* drum = root.Get())
        engine::tween::RotateBy(drum->GetTransform(), {0.0f, 0.0f, degrees}, duration)
            .SetEase(engine::tween::Ease::InOutQuad);
}

void DrumPanel::InitAmount(int amount) {
    GetGameObject().SetActive(true);
    _amount = amount;
    ShowAmount();
    // All images go off first, so a smaller amount than before leaves no old ones lit. The second
    // loop stops at the list's end: 8 with 6 images lights 6, while the count still reads 8.
    for (const auto& bullet : bullets)
        if (engine::Image* image = bullet.Get()) image->GetGameObject().SetActive(false);
    for (int i = 0; i < amount && i < static_cast<int>(bullets.size()); ++i)
        if (engine::Image* image = bullets[i].Get()) image->GetGameObject().SetActive(true);
}

void DrumPanel::LoadBullet() {
    GetGameObject().SetActive(true);
    // Uses the count before it goes up: with 2 loaded, image 2 comes on and the count becomes 3.
    if (engine::Image* image = Bullet(_amount, "load")) image->GetGameObject().SetActive(true);
    ++_amount;
    ShowAmount();
    RotateCounterclockwise();
}

void DrumPanel::Shoot() {
    // The count drops first so that it indexes the last lit image: from 3 it becomes 2, and image
    // 2 goes off below.
    --_amount;
    ShowAmount();
    engine::Log::Info(engine::Str(_amount));
    if (engine::Image* image = Bullet(_amount, "shoot")) image->GetGameObject().SetActive(false);
    engine::Transform& panel = GetTransform();
    engine::tween::Rewind(panel);
    engine::tween::PunchScale(panel, {0.5f, 0.5f, 0.5f}, 0.1f, 2, 0.5f);
    if (_amount > 0) RotateClockwise();
}

engine::Vector3 DrumPanel::GetCurrentBulletWorldPosition() const {
    const int inDrum = Data && Data->BalanceData ? Data->BalanceData->ProjectilesInDrum : 0;
    engine::Image* image = Bullet(inDrum - _amount, "position of");
    // Without an image the panel's own position stands in, so the caller still gets a point on the
    // drum.
    return image ? image->GetTransform().Position() : GetTransform().Position();
}

bool DrumPanel::IsFull() const {
    return _amount >= static_cast<int>(bullets.size()) - 1;
}

void DrumPanel::ShowAmount() {
    if (engine::Text* text = amountText.Get()) text->SetText(engine::Str(_amount));
}

engine::Image* DrumPanel::Bullet(int index, const char* what) const {
    if (index >= 0 && index < static_cast<int>(bullets.size()))
        if (engine::Image* image = bullets[index].Get()) return image;
    engine::Log::Error(engine::Str("DrumPanel: ", what, " bullet ", index, " of a drum of ", bullets.size()));
    return nullptr;
}
