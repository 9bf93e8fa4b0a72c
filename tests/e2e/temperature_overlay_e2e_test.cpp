// The temperature overlay of the shipped scene: nine labels under GameUI that the registry
// holds, an overlay left inactive, and labels that the game writes all the same, the game
// temperature's terms in battle and the shooting level's while shooting.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/text.h"
#include "tests/support/shooting_game.h"
#include "tests/support/shooting_player.h"
#include "ui/registry/game_ui.h"

namespace {

using Client::Data::GameStateType;

bool StartsWith(const std::string& text, const std::string& start) {
    return text.rfind(start, 0) == 0;
}

TEST(TemperatureOverlayE2E, TheInactiveOverlaysLabelsShowTheTermsOfEachState) {
    test_support::ShootingGame game;
    ASSERT_TRUE(game.Ok());
    game.Frames(1);
    auto* ui = game.Scene().FindObjectOfType<Client::GameUI>(true);
    ASSERT_NE(ui, nullptr);
    ASSERT_EQ(ui->GameTemperatureTexts.size(), 9u);
    engine::GameObject* overlay = ui->GetGameObject().Find("GameTemperatureOverlay");
    ASSERT_NE(overlay, nullptr);
    for (const auto& label : ui->GameTemperatureTexts) {
        ASSERT_TRUE(label);
        EXPECT_TRUE(StartsWith(label->GetGameObject().Path(), overlay->Path() + "/"))
            << label->GetGameObject().Path();
    }
    const auto text = [&](int i) { return ui->GameTemperatureTexts[i]->GetText(); };

    ASSERT_TRUE(game.EnterWorld());
    game.Frames(65);
    EXPECT_TRUE(StartsWith(text(1), "Upgrades: -")) << text(1);
    EXPECT_TRUE(StartsWith(text(7), "Curve: -")) << text(7);
    EXPECT_TRUE(StartsWith(text(8), "GT: ")) << text(8);

    test_support::ShootingPlayer player{game.App(), game.Scene(), game.World()};
    game.RaiseLevel(3);
    ASSERT_TRUE(player.WaitUntil(
        [&] { return game.Runtime().CurrentGameStateType == GameStateType::InShooting; }, 10));
    game.Frames(65);
    EXPECT_TRUE(StartsWith(text(1), "WinPercent: +")) << text(1);
    EXPECT_EQ(text(5) + text(6) + text(7), "");
    EXPECT_TRUE(StartsWith(text(8), "GTSL: ")) << text(8);
    EXPECT_FALSE(overlay->ActiveSelf()) << "shown only when a developer switches it on";
}

}  // namespace
