/*
 * Fixes the rig's bone order: the enum values index both the name and the parent table, so a bone
 * added or moved must change all of them and the count together.
 */
#pragma once
#include <array>
#include <string_view>

namespace crowdrig {

/// The eleven bones of the humanoid rig, parents before children.
enum class HumanoidBone {
    Hips = 0,
    Spine = 1,
    Head = 2,
    UpperArmL = 3,
    ForeArmL = 4,
    UpperArmR = 5,
    ForeArmR = 6,
    ThighL = 7,
    ShinL = 8,
    ThighR = 9,
    ShinR = 10,
};
inline constexpr int HUMANOID_BONE_COUNT = 11;

inline constexpr std::array<std::string_view, HUMANOID_BONE_COUNT> HUMANOID_BONE_NAMES = {
    "Hips",      "Spine",   "Head",   "UpperArm.L", "ForeArm.L", "UpperArm.R",
    "ForeArm.R", "Thigh.L", "Shin.L", "Thigh.R",    "Shin.R"};
// -1 marks the root; ForeArm.R, index 6, has 5, UpperArm.R, as its parent.
inline constexpr std::array<int, HUMANOID_BONE_COUNT> HUMANOID_BONE_PARENTS = {-1, 0, 1, 1, 3, 1,
                                                                               5,  0, 7, 0, 9};

inline constexpr std::string_view BoneName(HumanoidBone bone) {
    return HUMANOID_BONE_NAMES[static_cast<int>(bone)];
}

} // namespace crowdrig
