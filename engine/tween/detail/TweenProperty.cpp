/*
 * Converts between a property's own type and the Vec4 a tween blends, and calls whichever getter
 * or setter the variant holds. Components the type lacks are zero on the way in and dropped on the
 * way out. The empty state is split off at compile time in each visit, since monostate has no
 * `get` or `set` to name.
 */
#include "engine/tween/detail/TweenProperty.h"

#include <cmath>

namespace crowdrig::detail {
namespace {

Vec4 ToVec4(float v) {
    return {v, 0, 0, 0};
}
Vec4 ToVec4(int v) {
    return {static_cast<float>(v), 0, 0, 0};
}
Vec4 ToVec4(const Vec2& v) {
    return {v.x, v.y, 0, 0};
}
Vec4 ToVec4(const Vec3& v) {
    return {v, 0};
}
Vec4 ToVec4(const Color& c) {
    return {c.r, c.g, c.b, c.a};
}

template <class T> T FromVec4(const Vec4& v);
template <> float FromVec4<float>(const Vec4& v) {
    return v.x;
}
template <> int FromVec4<int>(const Vec4& v) {
    // Rounds to nearest, halves away from zero: 2.5 gives 3 and -2.5 gives -3. A plain cast would
    // turn a blended 2.9999 into 2.
    return static_cast<int>(std::lround(v.x));
}
template <> Vec2 FromVec4<Vec2>(const Vec4& v) {
    return {v.x, v.y};
}
template <> Vec3 FromVec4<Vec3>(const Vec4& v) {
    return {v.x, v.y, v.z};
}
template <> Color FromVec4<Color>(const Vec4& v) {
    return {v.x, v.y, v.z, v.w};
}

} // namespace

bool TweenProperty::CanRead() const {
    return std::visit(
        [](const auto& access) {
            if constexpr (std::is_same_v<std::decay_t<decltype(access)>, std::monostate>) {
                return false;
            } else {
                return static_cast<bool>(access.get);
            }
        },
        _access);
}

Vec4 TweenProperty::Read() const {
    return std::visit(
        [](const auto& access) -> Vec4 {
            if constexpr (std::is_same_v<std::decay_t<decltype(access)>, std::monostate>) {
                return Vec4(0);
            } else {
                // An empty std::function throws when called, so a missing getter reads as zero;
                // CanRead tells that apart from a real zero.
                return access.get ? ToVec4(access.get()) : Vec4(0);
            }
        },
        _access);
}

void TweenProperty::Write(const Vec4& value) const {
    std::visit(
        [&value](const auto& access) {
            using A = std::decay_t<decltype(access)>;
            if constexpr (!std::is_same_v<A, std::monostate>) {
                using T = std::decay_t<decltype(access.get())>;
                if (access.set) {
                    access.set(FromVec4<T>(value));
                }
            }
        },
        _access);
}

} // namespace crowdrig::detail
