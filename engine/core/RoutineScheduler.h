#pragma once
#include "engine/core/Coroutine.h"
#include "engine/core/Handle.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace crowdrig {

class Component;
class Routine;
struct RoutineId;

/// Keeps the suspended timed routines and resumes those that are due. Sleepers wait in a min-heap
/// by wake time, so a tick costs what the due routines cost, not what all live ones cost.
class RoutineScheduler final {
public:
    using Handle_ = coro::coroutine_handle<>;

    RoutineScheduler() = default;
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    /// Runs `routine` until its first wait; `owner` must be active.
    RoutineId Start(Routine routine, Component& owner);
    void Stop(RoutineId id);
    void StopOwnedBy(const Component& owner);
    void SetName(RoutineId id, std::string_view name);
    void StopNamed(const Component& owner, std::string_view name, bool allNamed);
    bool HasNamed(const Component& owner, std::string_view name) const;

    /// Sets the clock that new waits measure from.
    void SetClock(double gameTime, uint64_t frame) {
        _now = gameTime;
        _frame = frame;
    }
    /// Resumes every routine whose wait has ended at the clock's time and frame.
    void ResumeDue();
    size_t LiveCount() const { return _records.size() - _freeRecords.size(); }

    // Called by the awaitables.
    template <class Promise> void WaitFrame(coro::coroutine_handle<Promise> h) {
        WaitFrameAt(h.promise().id.index);
    }
    template <class Promise> void WaitSeconds(coro::coroutine_handle<Promise> h, float seconds) {
        WaitSecondsAt(h.promise().id.index, seconds);
    }
    template <class Promise>
    void WaitPredicate(coro::coroutine_handle<Promise> h, bool (*check)(void*), void* context) {
        WaitPredicateAt(h.promise().id.index, check, context);
    }

private:
    struct Record {
        Handle_ coroutine;
        Handle<Component> owner;
        uint32_t ownerEpoch = 0;
        uint32_t generation = 0;
        size_t nameHash = 0; // 0: not a named call
        bool live = false;
    };
    struct Ticket { // a wait: the record it resumes, valid while the generation matches
        uint32_t index;
        uint32_t generation;
    };
    struct FrameWait { // a wait for a later frame than the one that set it
        Ticket ticket;
        uint64_t notBeforeFrame;
    };
    struct Timer {
        double wakeTime;
        uint64_t sequence; // keeps equal wake times in the order they were set
        uint64_t notBeforeFrame;
        Ticket ticket;
    };
    struct Waiter {
        Ticket ticket;
        uint64_t notBeforeFrame;
        bool (*check)(void*);
        void* context;
    };

    void WaitFrameAt(uint32_t index);
    void WaitSecondsAt(uint32_t index, float seconds);
    void WaitPredicateAt(uint32_t index, bool (*check)(void*), void* context);
    Ticket TicketOf(uint32_t index) const { return {index, _records[index].generation}; }
    bool IsCurrent(Ticket t) const {
        return _records[t.index].live && _records[t.index].generation == t.generation;
    }
    void Reserve(size_t routines);
    void DropStaleTimers();
    bool OwnerStillHolds(const Record& record) const;
    void Resume(Ticket ticket);
    void Destroy(uint32_t index);

    std::vector<Record> _records;
    std::vector<uint32_t> _freeRecords;
    /// Live records with a name: with none, a death's "cancel all my calls" walks nothing.
    size_t _namedLive = 0;
    std::vector<FrameWait> _nextFrame;
    std::vector<FrameWait> _resuming;
    std::vector<Timer> _timers; // min-heap
    std::vector<Waiter> _waiters;
    double _now = 0;
    uint64_t _frame = 0;
    uint64_t _sequence = 0;
    uint32_t _running = UINT32_MAX;
    bool _runningStopped = false;
};

} // namespace crowdrig
