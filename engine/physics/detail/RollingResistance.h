#pragma once

class btPersistentManifold;

namespace crowdrig::detail {

/// Rolling friction without solver rows. Before the solver runs, a body touching anything has its
/// rolling slowed by the turning impulse Bullet's rolling friction would allow for the body's own
/// weight over the step; spinning about the contact's normal is left alone, as Bullet leaves it.
/// Bullet's rows, three at every contact point, cost more than the contacts themselves.
class RollingResistance final {
public:
    /// `coefficient`: a dynamic body's rolling friction, combined with the friction of what it
    /// touches as Bullet combines them.
    explicit RollingResistance(float coefficient) : _coefficient(coefficient) {}

    /// Slows each awake body of these manifolds once.
    void Apply(btPersistentManifold* const* manifolds, int count, float dt);

private:
    float _coefficient;
    int _pass = 0; // marks the bodies slowed in this pass
};

} // namespace crowdrig::detail
