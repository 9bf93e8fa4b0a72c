// Every clip the game ships is synthesised from content/audio/clips at start-up; this loads
// them all and checks that each one is real sound.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/synth.h"

namespace {

TEST(ContentClips, EveryRecipeMakesAudibleFiniteSound) {
    engine::audio::ClipLibrary lib;
    std::string error;
    ASSERT_TRUE(lib.LoadFolder(std::string(GAME_CONTENT_DIR) + "/audio/clips", &error)) << error;
    ASSERT_GE(lib.Clips().size(), 28u);
    for (const auto& [id, clip] : lib.Clips()) {
        ASSERT_FALSE(clip->Samples.empty()) << id;
        float peak = 0;
        double energy = 0;
        for (float v : clip->Samples) {
            ASSERT_TRUE(std::isfinite(v)) << id;
            ASSERT_LE(std::abs(v), 1.0f) << id;
            peak = std::max(peak, std::abs(v));
            energy += static_cast<double>(v) * v;
        }
        EXPECT_GT(peak, 0.1f) << id << " is nearly silent";
        EXPECT_LT(std::sqrt(energy / clip->Samples.size()), 0.7) << id << " is mostly clipped";
        EXPECT_LE(clip->Duration(), 12.0f) << id;
    }
}

TEST(ContentClips, MusicLoopsEndAsSilentlyAsTheyStart) {
    engine::audio::ClipLibrary lib;
    std::string error;
    ASSERT_TRUE(lib.LoadFolder(std::string(GAME_CONTENT_DIR) + "/audio/clips", &error)) << error;
    int loops = 0;
    for (const auto& [id, clip] : lib.Clips()) {
        if (id.rfind("tone_ost_", 0) != 0) continue;
        ++loops;
        EXPECT_GE(clip->Duration(), 4.0f) << id;
        // A loop restarts without a click: the first and last samples are both near zero.
        EXPECT_LT(std::abs(clip->Samples.front()), 0.05f) << id;
        EXPECT_LT(std::abs(clip->Samples.back()), 0.05f) << id;
    }
    EXPECT_EQ(loops, 7);  // the main menu and worlds 0 to 5
}

}  // namespace
