#pragma once
#include "engine/math/Color.h"
#include "engine/math/Math.h"

#include <functional>
#include <variant>

namespace crowdrig::detail {

/// A getter/setter pair of one value type. The getter may be empty when the start is given.
template <class T> struct PropertyAccess {
    std::function<T()> get;
    std::function<void(T)> set;
};

/// Any property reached through a getter and a setter (fill amounts, anchored positions, colours).
/// Values travel as Vec4 inside the tween; an int is rounded to a whole number on every write.
class TweenProperty final {
public:
    TweenProperty() = default;
    template <class T> explicit TweenProperty(PropertyAccess<T> access) : _access(std::move(access)) {}

    bool IsSet() const { return !std::holds_alternative<std::monostate>(_access); }
    bool CanRead() const;
    Vec4 Read() const;
    void Write(const Vec4& value) const;
    void Clear() { _access = std::monostate{}; }

private:
    std::variant<std::monostate, PropertyAccess<float>, PropertyAccess<int>, PropertyAccess<Vec2>,
                 PropertyAccess<Vec3>, PropertyAccess<Color>>
        _access;
};

} // namespace crowdrig::detail
