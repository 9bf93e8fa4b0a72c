/*
 * Keeps the animation and parameter names in one place, so that code names a constant instead of
 * repeating the text.
 */
#pragma once
// Names of animation states and animator parameters.
#include <string>

namespace Client::Data {

struct Animations {
    // Being inline, each string is one object shared by the files that include this header. A
    // global in another source file cannot count on it being ready during start-up.
    static inline const std::string IsIdle = "idle";
    static inline const std::string IsMoving = "run";
    static inline const std::string IsTakeDamage = "hit";
    static inline const std::string IsDead = "dead";
    static inline const std::string IsAttacking = "attack";
    static inline const std::string IsAxeAttacking = "attack_axe";
    static inline const std::string IsGoGround = "go_ground";
    static inline const std::string IsGoHorse = "go_horse";
    static inline const std::string IsGirlLove = "girl_love";
    static inline const std::string IsGirlSteal = "girl_steal";
    static inline const std::string IsWalkHorse = "walk_horse";
    static inline const std::string MovementSpeed = "MovementSpeed";
    static inline const std::string CharacterStandIdleNum = "CharacterStandIdleNum";
};

}  // namespace Client::Data
