#pragma once
// The block field's own requests, and the block kinds the designers name.

namespace Client {

// Shift the levels of a premade field's plain blocks by the shooting-level temperature; it waits
// until the field's blocks are set up.
struct UpdateBlocksLevelWithGameTemperatureRequest {};
// Mirror the field's blocks from left to right. Nothing raises it.
struct MirrorShootingLevelRequest {};

// Block kinds and icons of the designers' lists; no system reads them.
enum class BlockType { None = 0, Easy = 1, Medium = 2, Hard = 3, VeryHard = 4 };
enum class BlockIconType {
    Cactus = 0,
    Bottle1 = 1,
    Batles = 2,
    Beer = 3,
    BarrelHat = 4,
    Barrel = 5,
    Hat = 6,
    BanditHat = 7,
    Blotte = 8
};

}  // namespace Client
