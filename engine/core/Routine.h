#pragma once
#include "engine/core/Coroutine.h"
#include "engine/core/FramePool.h"

#include <cstdint>
#include <exception>
#include <utility>

namespace crowdrig {

class RoutineScheduler;

/// Names one started routine; stale ids are ignored.
struct RoutineId {
    uint32_t index = 0;
    uint32_t generation = 0;
    explicit operator bool() const { return generation != 0; }
};

/// A timed routine: a coroutine that waits with `co_await NextFrame{}`, `co_await Seconds{t}` or
/// `co_await WaitUntil{predicate}`. Start it with Component::StartRoutine.
class [[nodiscard]] Routine final {
public:
    struct promise_type {
        RoutineScheduler* scheduler = nullptr;
        RoutineId id;

        static void* operator new(size_t size) { return FramePool::Allocate(size); }
        static void operator delete(void* block, size_t size) { FramePool::Free(block, size); }

        Routine get_return_object() {
            return Routine(coro::coroutine_handle<promise_type>::from_promise(*this));
        }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); } // no exception crosses the frame loop
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Routine& operator=(Routine&&) = delete;
    ~Routine() {
        if (_handle) {
            _handle.destroy();
        }
    }
    /// Gives the coroutine to the scheduler.
    Handle Release() { return std::exchange(_handle, {}); }

private:
    explicit Routine(Handle handle) : _handle(handle) {}
    Handle _handle;
};

/// Resume on the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const;
    void await_resume() const noexcept {}
};

/// Resume once `seconds` of game time have passed; never in the frame that started the wait.
struct Seconds {
    float seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const;
    void await_resume() const noexcept {}
};

/// Resume on the first frame, from the next one on, at which `predicate()` is true.
template <class Predicate> struct WaitUntil {
    Predicate predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle);
    void await_resume() const noexcept {}
};
template <class Predicate> WaitUntil(Predicate) -> WaitUntil<Predicate>;

} // namespace crowdrig

#include "engine/core/RoutineScheduler.h"

namespace crowdrig {

inline void NextFrame::await_suspend(Routine::Handle handle) const {
    handle.promise().scheduler->WaitFrame(handle);
}

inline void Seconds::await_suspend(Routine::Handle handle) const {
    handle.promise().scheduler->WaitSeconds(handle, seconds);
}

template <class Predicate> void WaitUntil<Predicate>::await_suspend(Routine::Handle handle) {
    handle.promise().scheduler->WaitPredicate(
        handle, [](void* self) { return static_cast<bool>(static_cast<WaitUntil*>(self)->predicate()); },
        this);
}

} // namespace crowdrig
