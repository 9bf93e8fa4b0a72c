#pragma once
// Names of the sounds passed to the audio service. World music ids are the prefix
// MusicWorldSound followed by the world's music number.
#include <string>

namespace Client::Data {

struct Sounds {
    static inline const std::string MusicMainMenuSound = "ost_main_menu";
    static inline const std::string MusicWorldSound = "ost_world_";
    static inline const std::string CoinInBagSound = "coin_in_bag";
    static inline const std::string UiClickSound = "ui_click";
    static inline const std::string BlockHitSound = "block_hit";
    static inline const std::string WallHitSound = "wall_hit";
    static inline const std::string ProjectileShootSound = "projectile_shoot";
    static inline const std::string BlockDestroySound = "block_destroy";
    static inline const std::string BuySkillSound = "buy_skill";
    static inline const std::string ErrorSound = "error";
    static inline const std::string ShowSkillsSound = "show_skills";
    static inline const std::string HorseRunSound = "horse_run";
    static inline const std::string HorseSound = "horse";
    static inline const std::string BuyHeroUpgradeSound = "buy_hero_upgrade";
    static inline const std::string PunchSound = "punch";
    static inline const std::string HitSound = "hit";
    static inline const std::string FirstHorseRunSound = "first_horse_run";
    static inline const std::string WinSound = "win";
    static inline const std::string LooseSound = "loose";
    static inline const std::string DropBulletSound = "drop_bullet";
    static inline const std::string GetDropBulletSound = "get_drop_bullet";
    static inline const std::string RicochetSound = "ricochet";
    static inline const std::string ShootSound = "shoot";

    // The id of a world's music: "ost_world_" and the number in plain decimal.
    static std::string WorldMusic(int ostNum) { return MusicWorldSound + std::to_string(ostNum); }
};

}  // namespace Client::Data
