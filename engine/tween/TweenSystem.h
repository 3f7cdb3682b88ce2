#pragma once
#include "engine/core/WorldSystem.h"
#include "engine/math/Color.h"
#include "engine/math/Math.h"
#include "engine/tween/PathOptions.h"
#include "engine/tween/RotateMode.h"
#include "engine/tween/SequenceBuilder.h"
#include "engine/tween/TweenBuilder.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenTarget.h"
#include "engine/tween/detail/SequencePlayer.h"
#include "engine/tween/detail/TweenPool.h"

#include <functional>
#include <vector>

namespace crowdrig {

class Transform;
class World;

/// Every tween and sequence of a world, advanced once per tick in game time. Nothing runs inside
/// the call that makes a tween: its start, steps and completion come from the tween update, so a
/// zero-length tween starts and completes on the next one. A tween starts from the value its
/// target holds when its delay has passed, and ends exactly on its end value.
class TweenSystem final : public WorldSystem {
public:
    TweenSystem();
    /// The world's tween system, added on first use.
    static TweenSystem& Of(World& world);

    // -- transforms (target: the transform's object) ------------------------------------------
    TweenBuilder Move(Transform& transform, const Vec3& to, float duration);
    TweenBuilder MoveLocal(Transform& transform, const Vec3& to, float duration);
    /// One world axis; the other two stay free for anything else to move.
    TweenBuilder MoveX(Transform& transform, float to, float duration);
    TweenBuilder MoveY(Transform& transform, float to, float duration);
    TweenBuilder MoveZ(Transform& transform, float to, float duration);
    /// To Euler angles in degrees.
    TweenBuilder Rotate(Transform& transform, const Vec3& to, float duration,
                        RotateMode mode = RotateMode::Fast);
    TweenBuilder RotateLocal(Transform& transform, const Vec3& to, float duration,
                             RotateMode mode = RotateMode::Fast);
    TweenBuilder Scale(Transform& transform, const Vec3& to, float duration);
    TweenBuilder Scale(Transform& transform, float to, float duration);
    /// World scale, through whatever the parents' scale is at each step.
    TweenBuilder ScaleWorld(Transform& transform, const Vec3& to, float duration);
    /// A fading swing of the local scale that ends exactly on the scale it began with.
    TweenBuilder PunchScale(Transform& transform, const Vec3& strength, float duration, int vibrato = 10,
                            float elasticity = 1);
    /// Through world points in straight segments, from where the transform stands when it starts.
    TweenBuilder Path(Transform& transform, std::vector<Vec3> points, float duration,
                      const PathOptions& options = {});

    // -- properties (no target unless set) ------------------------------------------------------
    TweenBuilder To(std::function<float()> get, std::function<void(float)> set, float to, float duration);
    /// Counting: every step writes a whole number.
    TweenBuilder To(std::function<int()> get, std::function<void(int)> set, int to, float duration);
    TweenBuilder To(std::function<Vec2()> get, std::function<void(Vec2)> set, const Vec2& to, float duration);
    TweenBuilder To(std::function<Vec3()> get, std::function<void(Vec3)> set, const Vec3& to, float duration);
    TweenBuilder To(std::function<Color()> get, std::function<void(Color)> set, const Color& to,
                    float duration);
    /// Only the alpha of a colour property.
    TweenBuilder Alpha(std::function<Color()> get, std::function<void(Color)> set, float to, float duration);
    /// A value with no owner of its own: each step hands it to `step`.
    TweenBuilder Value(float from, float to, float duration, std::function<void(float)> step);
    TweenBuilder Value(int from, int to, float duration, std::function<void(int)> step);

    SequenceBuilder Sequence();

    // -- control by handle (a tween inside a sequence is controlled through the sequence) -------
    bool IsAlive(TweenHandle handle) const { return _pool.Find(handle) != nullptr; }
    bool IsPlaying(TweenHandle handle) const;
    /// Ends the tween; with `complete` it first jumps to its end and runs its completion.
    void Kill(TweenHandle handle, bool complete = false);
    /// Jumps to the end (of the loop under way, for endless loops) and completes.
    void Complete(TweenHandle handle);
    /// Back to the start values, delay included, and paused.
    void Rewind(TweenHandle handle);
    void Pause(TweenHandle handle);
    void Play(TweenHandle handle);

    // -- control by target: each returns how many tweens it reached ----------------------------
    int KillTweensOf(const TweenTarget& target, bool complete = false);
    int CompleteTweensOf(const TweenTarget& target);
    int RewindTweensOf(const TweenTarget& target);
    int PauseTweensOf(const TweenTarget& target);
    int PlayTweensOf(const TweenTarget& target);

    /// Tweens and sequences not inside a sequence, paused ones included.
    size_t RunningCount() const;

    static constexpr FrameStep FRAME_STEP = FrameStep::Tweens;
    void BeginFrame(World& world) override;
    void UpdateTweens(World& world, float deltaTime) override;

private:
    friend detail::TweenRecord* detail::EditRecord(TweenSystem& system, TweenHandle handle);

    TweenHandle Create(detail::TweenKind kind, detail::TweenChannel channel, float duration);
    TweenBuilder CreateOnTransform(Transform& transform, detail::TweenKind kind, detail::TweenChannel channel,
                                   float duration);
    template <class T>
    TweenBuilder CreateOnProperty(std::function<T()> get, std::function<void(T)> set, float duration);
    void Advance(uint32_t slot, double step);
    void Finish(uint32_t slot);
    void CompleteNow(uint32_t slot);
    void RewindNow(uint32_t slot);
    void ReleaseTree(uint32_t slot);
    bool TreeAlive(uint32_t slot);
    template <class F> int ForEachOf(const TweenTarget& target, F action);
    void EndCall();

    detail::TweenPool _pool;
    detail::SequencePlayer _player{_pool};
    std::vector<TweenHandle> _active; // outermost tweens, in creation order
    double _now = 0;                  // game time of the frame under way
    int _busy = 0;                    // callbacks may be running: freed slots wait
};

} // namespace crowdrig
