#pragma once
#include "engine/math/Math.h"
#include "engine/render/TextureId.h"

namespace crowdrig {

/// A picture for an image: a texture and the part of it to show. No texture: a solid colour.
struct Sprite {
    TextureId texture;
    Vec4 uv{0, 0, 1, 1}; // u0, v0, u1, v1
    explicit operator bool() const { return static_cast<bool>(texture); }
    bool operator==(const Sprite&) const = default;
};

} // namespace crowdrig
