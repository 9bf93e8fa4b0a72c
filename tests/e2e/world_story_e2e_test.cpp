// A new player's first world, played whole in the real game booted headless from content/: the
// intro plays before the ride (the wedding picture, the boss's love and steal, then the hero rides
// in); the battles play themselves, with canvases that show health and armour and fall with hits
// and a battle bar that fills; at each shooting level the scripted player fires the drum and
// taps a card; the story boss comes with the ride to the boss battle, the boss bar follows the
// boss alone, and beating it completes the world: the world index moves on, experience and coins
// are banked, levels are raised, the end scene plays, and "win" and the world-complete screen
// follow the steal by 0.2 s.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "battle/canvas/canvas_components.h"
#include "battle/characters/characters.h"
#include "battle/damage/damage_components.h"
#include "battle/story/story_components.h"
#include "core/bridge/providers.h"
#include "core/unregistered/shared_requests.h"
#include "data/curves/experience.h"
#include "data/utility/utility.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "tests/support/booted_game.h"
#include "tests/support/scripted_player.h"
#include "ui/registry/game_ui.h"
#include "ui/screens/hud/game_screen.h"

namespace {

using Client::Characters::CharacterStats;
using engine::ecs::Entity;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kWorldFrames = 60 * 60 * 5;  // far more than the world takes

class WorldStoryE2E : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.Ok());
        engine::Random::Seed(20240607);
        game.Frames(1);
        ui = game.Scene().FindObjectOfType<Client::GameUI>(true);
        hud = game.Scene().FindObjectOfType<GameScreen>(true);
        ASSERT_NE(ui, nullptr);
        ASSERT_NE(hud, nullptr);
    }
    template <class... T>
    Entity First() {
        return game.World().Filter<engine::ecs::Inc<T...>>().First();
    }
    const CharacterProvider& Character(Entity e) { return game.World().Get<CharacterProvider>(e); }
    const std::string& Playing(Entity e, int k) {
        return Character(e).Animators.at(k)->Current(0)->Animation;
    }
    Client::ECS::CurrentGame::Player::Stat& StatOf(Entity e, Client::StatType type) {
        return game.World().Get<CharacterStats>(e).Value.At(type);
    }
    test_support::BootedGame game;
    Client::GameUI* ui = nullptr;
    GameScreen* hud = nullptr;
};

TEST_F(WorldStoryE2E, ANewPlayersFirstWorldPlaysFromTheIntroToTheWorldCompleteScreen) {
    auto& world = game.World();
    ASSERT_EQ(game.Player().EventWorldIdx, 0) << "a new player";
    // The world is entered by its request, so that the intro's timing counts from its first frame.
    test_support::ScriptedPlayer player(game.App(), game.Session(), game.WithInterface(),
                                        {.Seed = 20240607, .StartFromMenu = false});
    const int firstType = game.Shared().StaticData->Worlds[0].Type;

    // The intro, before the ride.
    game.Raise<Client::SpawnWorldRequest>();
    game.Frames(1);
    const Entity intro = First<Client::StoryCharacterAnimator>();
    ASSERT_TRUE(world.IsAlive(intro));
    EXPECT_EQ(Playing(intro, firstType), "girl_love");
    const auto& points = world.Get<WorldProvider>(First<WorldProvider>());
    ASSERT_EQ(points.WeddingArtSpawnPoint->ChildCount(), 1);
    EXPECT_EQ(points.WeddingArtSpawnPoint->GetChild(0)->GetGameObject().Name(), "Wedding");
    const Entity hero = First<HeroTagProvider>();
    const auto& heroSkeleton = *Character(hero).Animators[0];
    const auto& introSkeleton = *Character(intro).Animators[firstType];
    const float scene =
        introSkeleton.AnimationDuration("girl_love") + introSkeleton.AnimationDuration("girl_steal");
    int frames = 0;
    ASSERT_TRUE(player.PlayUntil(
        [&] { return ++frames, heroSkeleton.Current(0) && heroSkeleton.Current(0)->Animation == "go_horse"; },
        600));
    EXPECT_NEAR(frames * kFrame, scene, 0.05f) << "the hero mounts when the intro is over";
    EXPECT_EQ(Playing(intro, firstType), "girl_steal");
    player.PlayUntil([&] { return !world.IsAlive(intro); }, 30);
    EXPECT_FALSE(world.IsAlive(intro)) << "the intro's boss leaves 0.1 s after the scene";

    // The coins a field's blocks would drop (the blocks are not built yet), some spent on cards.
    game.Player().EarnedInCurrentWorldCurrency += 1000;
    const double coinsBefore = game.Player().Currency;

    // The world, watched frame by frame until it completes.
    bool heroCanvasChecked = false, hitEnemySeen = false, battleBarMoving = false, bossBarBeforeBoss = false;
    std::vector<float> fullest(hud->levelProgressBattleBarFills.size(), 0.0f);
    const float bossBarAtStart = hud->bossHpProgressBar->FillAmount();
    float bossBarLowest = 1.0f;
    Entity storyBoss;
    double earned = -1.0;
    int earnedXp = -1;
    long long completedAt = -1, shownAt = -1;  // frame numbers
    const auto startedAt = static_cast<long long>(engine::Time::FrameCount());
    const bool completed = player.PlayUntil(
        [&] {
            const auto now = static_cast<long long>(engine::Time::FrameCount());
            auto& runtime = game.Runtime();
            if (completedAt < 0 && game.Player().EventWorldIdx == 1) completedAt = now;
            if (!heroCanvasChecked && world.Has<Client::InitedCharacterCanvasMarker>(hero)) {
                const auto& canvas = Character(hero);
                const float defence = StatOf(hero, Client::StatType::Defence).Value;
                EXPECT_EQ(canvas.HpText->GetText(), Client::DevTools::MyTools::Utility::Format(
                                                        StatOf(hero, Client::StatType::MaxHp).Value));
                EXPECT_EQ(canvas.ArmorPanel->ActiveSelf(), defence > 0.0f);
                EXPECT_EQ(canvas.ArmorText->GetText(),
                          Client::DevTools::MyTools::Utility::Format(defence * 100));
                heroCanvasChecked = true;
            }
            // A living enemy that has lost health shows it once its bar has caught up.
            for (Entity e : game.All<EnemyTagProvider, Client::InitedCharacterCanvasMarker>()) {
                if (world.Has<Client::DeadState>(e) || world.Has<Client::UpdateCharacterCanvasRequest>(e))
                    continue;
                const auto& hp = StatOf(e, Client::StatType::MaxHp);
                const auto& canvas = Character(e);
                if (hp.Value <= 0 || hp.Value >= hp.MaxValue || !canvas.CharacterCanvas->ActiveSelf())
                    continue;
                if (std::abs(canvas.HpBar->FillAmount() - hp.Value / hp.MaxValue) < 1e-4f) {
                    // Less than a point of health left reads "1".
                    EXPECT_EQ(canvas.HpText->GetText(),
                              hp.Value < 1.0f ? "1" : Client::DevTools::MyTools::Utility::Format(hp.Value));
                    hitEnemySeen = true;
                }
            }
            // The heads-up bars: the battle bar of each battle, and the boss bar.
            for (std::size_t i = 0; i < fullest.size(); ++i) {
                const float fill = hud->levelProgressBattleBarFills[i]->FillAmount();
                fullest[i] = std::max(fullest[i], fill);
                battleBarMoving |= fill > 0.0f && fill < 1.0f;
            }
            const float bossFill = hud->bossHpProgressBar->FillAmount();
            if (runtime.IsWorldBossBattle())
                bossBarLowest = std::min(bossBarLowest, bossFill);
            else if (completedAt < 0)
                bossBarBeforeBoss |= bossFill != bossBarAtStart;
            if (!world.IsAlive(storyBoss) && world.IsAlive(runtime.NextBossEntity))
                storyBoss = runtime.NextBossEntity;
            if (completedAt < 0) {
                earned = game.Player().EarnedInCurrentWorldCurrency;
                earnedXp = game.Player().EarnedInCurrentWorldXp;
            }
            if (shownAt < 0 && ui->IsShown(Client::ScreenKind::WorldCompleteScreen)) shownAt = now;
            return shownAt >= 0 || runtime.CurrentGameStateType == Client::Data::GameStateType::GameOver;
        },
        kWorldFrames);
    ASSERT_TRUE(completed);
    ASSERT_GE(shownAt, 0) << "the hero died";
    std::printf(
        "the world took %lld frames (%.1f s of game time), %d drums, %d cards; %g coins, %d experience\n",
        completedAt - startedAt, (completedAt - startedAt) * kFrame, player.Counts().Drums,
        player.Counts().Cards + player.Counts().Skips, earned, earnedXp);

    // Three waves: 1, 2 and 3 battles, with a shooting level and a card before waves 1 and 2 and
    // before the boss battle.
    const auto& p = game.Player();
    EXPECT_EQ(p.WinsAmount, 6);
    EXPECT_EQ(player.Counts().Cards + player.Counts().Skips, 3) << "one card screen after each level";
    EXPECT_TRUE(heroCanvasChecked);
    EXPECT_TRUE(hitEnemySeen) << "the canvases fall with hits";

    // The battle bar moves with the enemies' health and fills in every battle of the last wave
    // (overkill counts, the bar stops at full); the boss bar followed the boss alone, to its end.
    EXPECT_TRUE(battleBarMoving);
    ASSERT_GE(fullest.size(), 3u);
    // Only hits count on the bar, not poison's ticks: with a poison card drawn a bar may end short.
    if (StatOf(hero, Client::StatType::Poison).Value > 0)
        for (int i = 0; i < 3; ++i) EXPECT_GT(fullest[i], 0.5f) << "battle " << i;
    else
        EXPECT_EQ(std::vector<float>(fullest.begin(), fullest.begin() + 3), std::vector<float>(3, 1.0f));
    EXPECT_FALSE(bossBarBeforeBoss) << "the boss bar belongs to the boss battle";
    EXPECT_EQ(bossBarLowest, 0.0f);

    // The story boss stood beside the boss battle with the next world's looks, and stole.
    ASSERT_TRUE(world.IsAlive(storyBoss));
    const int nextType = firstType + 1;
    EXPECT_EQ(world.Get<Client::StoryCharacterAnimator>(storyBoss).Value, nextType);
    EXPECT_EQ(Playing(storyBoss, nextType), "girl_steal");

    // Completed and banked.
    EXPECT_EQ(p.EventWorldIdx, 1);
    EXPECT_EQ(p.WorldIdx, 1);
    EXPECT_TRUE(p.IsLastWorldCompleted);
    EXPECT_EQ(p.WaveIdx + p.BattleIdx + p.ShootingLevelIdx + p.Projectiles, 0);
    EXPECT_GT(earnedXp, 0);
    EXPECT_GT(earned, 0.0);
    EXPECT_DOUBLE_EQ(p.Currency, coinsBefore + earned) << "the world's earnings banked";
    const auto& balance = *game.Shared().BalanceData;
    float spent = 0.0f;
    for (int level = 1; level < p.HeroLevel; ++level)
        spent += static_cast<float>(::Data::ExperienceToLevel(balance, level + 1) -
                                    ::Data::ExperienceToLevel(balance, level));
    EXPECT_FLOAT_EQ(p.Experience + spent, static_cast<float>(earnedXp)) << "every point banked";
    EXPECT_EQ(game.Runtime().IsGotLevelUp, p.HeroLevel > 1);
    EXPECT_LT(p.Experience, game.Runtime().ExperienceToNextLevel()) << "levels raised as far as it reaches";

    // "win" and the screen, the steal's length and 0.2 s after the completion.
    const float steal = Character(storyBoss).Animators[nextType]->AnimationDuration("girl_steal");
    EXPECT_NEAR((shownAt - completedAt) * kFrame, steal + 0.2f, 0.05f);
    const auto clips = game.PlayedClips();
    EXPECT_EQ(std::count(clips.begin(), clips.end(), "tone_win"), 1);
}

}  // namespace
