#pragma once
#include "engine/math/Color.h"

namespace crowdrig {

enum class FaceStyle { None = 0, Neutral = 1, Happy = 2, Angry = 3, Surprised = 4 };
inline constexpr int FACE_STYLE_COUNT = 5;

/// What tells one humanoid model variant from another.
struct HumanoidLook {
    Color body = Color::FromHex(0x2F7DF6); // the material colour; the mesh itself is white
    FaceStyle face = FaceStyle::Neutral;   // drawn into the skinned mesh
    bool faceVariants = false;             // or: one child per face under the head, one active
    bool crown = false;
};

} // namespace crowdrig
