#pragma once
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/TweenTarget.h"
#include "engine/tween/detail/PathTrack.h"
#include "engine/tween/detail/TweenProperty.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace crowdrig::detail {

inline constexpr uint32_t NO_SLOT = UINT32_MAX;

/// How the value between start and end is found.
enum class TweenKind : uint8_t {
    Vector,   // component-wise blend of up to four floats (also Euler angles beyond 360)
    Rotation, // the shortest turn between two orientations
    Punch,    // a fading swing around the start value
    Path,     // a position along straight segments
    Sequence, // children placed on a timeline
};

/// Where the value is written.
enum class TweenChannel : uint8_t {
    None,          // only the step callback sees the progress
    Property,      // a getter/setter pair
    Position,      // world position of a transform
    LocalPosition, //
    Rotation,      // world rotation
    LocalRotation, //
    LocalScale,    //
    Scale,         // world scale, through the parent's scale
};

/// One placed child of a sequence.
struct SequenceItem {
    uint32_t slot = NO_SLOT;
    double start = 0;
    double lastLocal = -1; // child-local time last applied; -1 before the first
};

struct SequenceCallback {
    double time = 0;
    std::function<void()> action;
};

/// One tween or sequence in the pool. Vectors keep their capacity when the slot is reused.
struct TweenRecord {
    uint32_t generation = 1;
    bool inUse = false;
    uint32_t parent = NO_SLOT; // the sequence that owns this tween, if any

    TweenKind kind = TweenKind::Vector;
    TweenChannel channel = TweenChannel::None;
    uint8_t mask = 0xF; // components written; the others are left as they are
    Ease ease = DEFAULT_EASE;
    LoopType loopType = LoopType::Restart;
    int loops = 1; // -1: for ever
    float duration = 0;
    float delay = 0;
    bool relative = false;
    bool hasFrom = false;
    bool started = false;     // start values taken
    bool startCalled = false; // OnStart has run (once per tween)
    bool paused = false;
    bool finishing = false; // its completion callback is running
    bool fresh = true;      // no update has run since it was created or played
    double createdAt = 0;
    double elapsed = 0; // time played, delay included

    Vec4 from{0};
    Vec4 to{0};
    Quat fromRotation = QUAT_IDENTITY;
    Quat toRotation = QUAT_IDENTITY;
    int vibrato = 10;
    float elasticity = 1;

    TweenTarget target;
    Handle<SceneObject> transformOwner; // the object whose transform a transform channel writes
    TweenProperty property;
    std::function<void()> onStart;
    std::function<void()> onUpdate;
    std::function<void()> onComplete;

    std::vector<Vec3> pathPoints;
    PathTrack path;
    bool pathClosed = false;
    int pathResolution = 10;
    float lookAhead = -1;

    std::vector<SequenceItem> items;
    std::vector<SequenceCallback> callbacks;
    double sequenceDuration = 0;
    double lastAppendStart = 0; // where a Join places its tween
    double sequenceLast = -1;   // sequence time last applied; -1 before the start
    int sequenceLoop = 0;       // loops finished
};

} // namespace crowdrig::detail
