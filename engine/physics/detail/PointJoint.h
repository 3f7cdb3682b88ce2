#pragma once
#include <BulletDynamics/ConstraintSolver/btPoint2PointConstraint.h>

struct btContactSolverInfo;
struct btSolverBody;
struct btSolverConstraint;

namespace crowdrig::detail {

/// A ball joint that writes its own three rows for Bullet's sequential solver. Bullet's general
/// path clears whole rows, asks the joint for them through two virtual calls and then works each
/// row out from full vectors, most of them zero for a ball joint, the inertia product twice. The
/// rows written here hold the same numbers, with the zero terms left out (which can change only
/// the sign of a zero).
class PointJoint final : public btPoint2PointConstraint {
public:
    static constexpr int ROWS = 3;

    PointJoint(btRigidBody& a, btRigidBody& b, const btVector3& pivotA, const btVector3& pivotB);
    /// Tied to the world at the pivot.
    PointJoint(btRigidBody& a, const btVector3& pivotA);

    /// Whether Bullet's solver should leave this joint's rows to WriteRows.
    static bool Is(const btTypedConstraint& joint);

    /// Bullet's point joint builds jacobians here for its old solver only.
    void buildJacobian() override {}

    /// Rows this step: none while the joint is broken.
    int RowCount() const { return isEnabled() && !m_useSolveConstraintObsolete ? ROWS : 0; }

    /// Writes the joint's rows at `rows` between solver bodies `a` and `b` (at `idA`, `idB` in the
    /// solver's body pool), as Bullet's solver would for `iterations` passes under `info`.
    void WriteRows(btSolverConstraint* rows, const btSolverBody& a, const btSolverBody& b, int idA, int idB,
                   int iterations, const btContactSolverInfo& info);

    /// A row solver for Bullet's sequential solver: a pass over a row WriteRows wrote has the
    /// numbers of Bullet's row solver, with only the coordinates that move worked out; any other
    /// row goes to `others`, Bullet's own row solver for the solver's mode (one function for
    /// every solver). Returns the impulse the pass adds, over the row's effective mass.
    static btScalar SolveRow(btSolverBody& a, btSolverBody& b, const btSolverConstraint& row);
    static void SetOtherRowSolver(btScalar (*others)(btSolverBody&, btSolverBody&,
                                                     const btSolverConstraint&));
    /// Whether WriteRows wrote this row.
    static bool Wrote(const btSolverConstraint& row);
};

} // namespace crowdrig::detail
