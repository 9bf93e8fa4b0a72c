// The shipped sound list against the shipped clips: every sound the game plays is listed, every
// listed sound has a clip, and the service builds from them without a complaint.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>

#include "core/services/audio/audio_service.h"
#include "core/services/audio/audio_setup.h"
#include "data/player/player_data.h"
#include "data/shared/shared_data.h"
#include "data/static/audio_data.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/core/json.h"
#include "engine/core/log.h"

namespace {

using Client::Data::Sounds;

// Reads the sound list and the worlds' music numbers straight from the table files.
class ShippedAudio : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string content = GAME_CONTENT_DIR;
        // Skipping in SetUp also skips the test body, so a content folder without a sound list is
        // reported as skipped and not as failed.
        if (!std::filesystem::exists(content + "/tables/audio.json"))
            GTEST_SKIP() << "no sound list in content yet";
        auto audio = engine::ReadTextFile(content + "/tables/audio.json");
        auto worlds = engine::ReadTextFile(content + "/tables/worlds.json");
        // Both texts must have been read before they are dereferenced below; a failed assertion
        // here keeps the test body from running.
        ASSERT_TRUE(audio && worlds);
        engine::Json a = engine::Json::parse(*audio);
        Audio.musicMixer = a.at("musicMixer").get<std::string>();
        Audio.effectsMixer = a.at("effectsMixer").get<std::string>();
        // Ties each JSON key to the list it fills. The first element is written as std::pair and
        // sets the type that the other braces take.
        for (auto [key, list] : {std::pair{"sounds", &Audio.sounds},
                                 {"soundtrackSounds", &Audio.soundtrackSounds},
                                 {"uiSounds", &Audio.uiSounds},
                                 {"shootingLevelSounds", &Audio.shootingLevelSounds},
                                 {"battleSounds", &Audio.battleSounds}}) {
            for (const auto& j : a.at(key)) {
                Client::Data::Sound s;
                s.name = j.at("name").get<std::string>();
                s.clip = j.at("clip").get<std::string>();
                // Name, clip and mixer are required, since at() throws on an absent key; the
                // numbers and the loop flag fall back to the defaults of a fresh Sound.
                s.volume = j.value("volume", s.volume);
                s.volumeVariance = j.value("volumeVariance", s.volumeVariance);
                s.pitch = j.value("pitch", s.pitch);
                s.pitchVariance = j.value("pitchVariance", s.pitchVariance);
                s.loop = j.value("loop", s.loop);
                s.mixer = j.at("mixer").get<std::string>();
                list->push_back(s);
            }
        }
        engine::Json w = engine::Json::parse(*worlds);
        for (const auto& world : w.at("Worlds")) OstNums.push_back(world.at("OstNum").get<int>());
        std::string error;
        ASSERT_TRUE(_clips.LoadFolder(content + "/audio/clips", &error)) << error;
    }
    Client::Data::AudioData Audio;
    std::vector<int> OstNums;
    engine::audio::ClipLibrary _clips;
};

TEST_F(ShippedAudio, EveryPlayedSoundIsListedWithAClip) {
    std::set<std::string> listed;
    for (const auto* s : Audio.AllSounds()) {
        listed.insert(s->name);
        EXPECT_NE(_clips.Find(s->clip), nullptr) << s->name << " uses the missing clip " << s->clip;
        // The mixer names come from the same table, so renaming one there means renaming it in
        // each sound that uses it.
        EXPECT_TRUE(s->mixer == Audio.musicMixer || s->mixer == Audio.effectsMixer) << s->name;
    }
    // Kept by hand: a sound the game starts to play is covered once its constant is added here.
    // World music is added below from the worlds table.
    std::vector<std::string> played = {
        Sounds::MusicMainMenuSound, Sounds::CoinInBagSound, Sounds::UiClickSound,
        Sounds::BlockHitSound,      Sounds::WallHitSound,   Sounds::ProjectileShootSound,
        Sounds::BlockDestroySound,  Sounds::BuySkillSound,  Sounds::ShowSkillsSound,
        Sounds::HorseRunSound,      Sounds::HorseSound,     Sounds::BuyHeroUpgradeSound,
        Sounds::PunchSound,         Sounds::HitSound,       Sounds::FirstHorseRunSound,
        Sounds::WinSound,           Sounds::LooseSound,     Sounds::DropBulletSound,
        Sounds::GetDropBulletSound, Sounds::RicochetSound,  Sounds::ShootSound};
    for (int n : OstNums) played.push_back(Sounds::WorldMusic(n));
    for (const auto& id : played) EXPECT_TRUE(listed.count(id)) << id << " is played but not listed";
}

TEST_F(ShippedAudio, ServiceBuildsAndPlaysEverySoundCleanly) {
    // The final 0 keeps a driver already chosen in the environment; otherwise SDL's dummy driver
    // lets the second pass run without a sound device.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    for (bool headless : {true, false}) {
        ::Data::PlayerData player;
        Client::Data::Core::SharedData shared;
        shared.PlayerData = &player;
        shared.AudioData = &Audio;
        // Opened before the service is made, so complaints from its construction count as well as
        // those from playing.
        engine::LogCapture log;
        auto backend = Client::CreateAudioBackend(headless);
        ASSERT_EQ(backend->Name(), headless ? "null" : "sdl_mixer");
        // Declared after the backend and so destroyed before it, since the service is built on
        // that backend.
        Client::AudioService service(shared, *backend, _clips);
        service.ApplyVolumeSettings();
        for (const auto* s : Audio.AllSounds()) {
            service.Play(s->name);
            // A short one-shot on the device may already be over; a loop never is.
            if (headless || s->loop) {
                EXPECT_TRUE(service.FindSource(s->name).IsPlaying()) << s->name;
            }
        }
        // Stops running loops too, which would never end by themselves.
        service.StopAllSounds();
        for (const auto* s : Audio.AllSounds())
            EXPECT_FALSE(service.FindSource(s->name).IsPlaying()) << s->name;
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << backend->Name();
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0) << backend->Name();
        // One source per list entry: playing and stopping must reuse them and create none.
        EXPECT_EQ(backend->SourceCount(), static_cast<int>(Audio.AllSounds().size()));
    }
}

}  // namespace
