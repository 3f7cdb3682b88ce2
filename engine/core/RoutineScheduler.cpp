#include "engine/core/RoutineScheduler.h"

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"

#include <algorithm>
#include <cassert>
#include <functional>

namespace crowdrig {

namespace {

// Frame times add up in doubles: a wait of 0.5 s started at 0 must be due at the 30th 1/60 s frame.
constexpr double TIME_EPSILON = 1e-6;

bool TimerLater(const auto& a, const auto& b) {
    return a.wakeTime != b.wakeTime ? a.wakeTime > b.wakeTime : a.sequence > b.sequence;
}

/// Routines the lists make room for on first use: the design battle peaks near 650 live ones, so
/// it runs without growing them.
constexpr size_t FIRST_CAPACITY = 1024;

size_t HashName(std::string_view name) {
    const size_t h = std::hash<std::string_view>{}(name);
    return h == 0 ? 1 : h;
}

} // namespace

RoutineScheduler::~RoutineScheduler() {
    for (Record& record : _records) {
        if (record.live) {
            record.coroutine.destroy();
        }
    }
}

RoutineId RoutineScheduler::Start(Routine routine, Component& owner) {
    Routine::Handle handle = routine.Release();
    if (!owner.IsAlive() || !owner.Owner().IsActiveInHierarchy()) {
        handle.destroy();
        return {};
    }
    uint32_t index = 0;
    if (!_freeRecords.empty()) {
        index = _freeRecords.back();
        _freeRecords.pop_back();
    } else {
        if (_records.size() == _records.capacity()) {
            Reserve(std::max(FIRST_CAPACITY, 2 * _records.capacity()));
        }
        index = static_cast<uint32_t>(_records.size());
        _records.push_back({});
    }
    Record& record = _records[index];
    record.coroutine = handle;
    record.owner = Handle<Component>(owner);
    record.ownerEpoch = owner._routineEpoch;
    record.generation = record.generation + 1 == 0 ? 1 : record.generation + 1;
    record.nameHash = 0;
    record.live = true;
    handle.promise().scheduler = this;
    handle.promise().id = {index, record.generation};
    const RoutineId id{index, record.generation};
    Resume(TicketOf(index));
    return id;
}

void RoutineScheduler::Stop(RoutineId id) {
    if (id.index >= _records.size() || !IsCurrent({id.index, id.generation})) {
        return;
    }
    if (id.index == _running) {
        _runningStopped = true; // destroyed once it suspends: it is executing right now
        return;
    }
    Destroy(id.index);
}

void RoutineScheduler::StopOwnedBy(const Component& owner) {
    for (uint32_t i = 0; i < _records.size(); ++i) {
        if (_records[i].live && _records[i].owner.Get() == &owner) {
            Stop({i, _records[i].generation});
        }
    }
}

void RoutineScheduler::SetName(RoutineId id, std::string_view name) {
    if (id.index < _records.size() && IsCurrent({id.index, id.generation})) {
        size_t& hash = _records[id.index].nameHash;
        _namedLive -= hash != 0 ? 1 : 0;
        hash = HashName(name);
        _namedLive += hash != 0 ? 1 : 0;
    }
}

void RoutineScheduler::StopNamed(const Component& owner, std::string_view name, bool allNamed) {
    if (_namedLive == 0) {
        return;
    }
    const size_t hash = allNamed ? 0 : HashName(name);
    for (uint32_t i = 0; i < _records.size(); ++i) {
        const Record& r = _records[i];
        if (r.live && r.nameHash != 0 && (allNamed || r.nameHash == hash) && r.owner.Get() == &owner) {
            Stop({i, r.generation});
        }
    }
}

bool RoutineScheduler::HasNamed(const Component& owner, std::string_view name) const {
    if (_namedLive == 0) {
        return false;
    }
    const size_t hash = HashName(name);
    return std::any_of(_records.begin(), _records.end(), [&](const Record& r) {
        return r.live && r.nameHash == hash && r.owner.Get() == &owner && OwnerStillHolds(r);
    });
}

void RoutineScheduler::ResumeDue() {
    // Routines that wait a frame now are due next frame, so work on a copy of this frame's list.
    // A wait set earlier in this same frame (a frame hook calling ExecNextFrame) stays for the next.
    _resuming.swap(_nextFrame);
    _nextFrame.clear();
    for (const FrameWait wait : _resuming) {
        if (wait.notBeforeFrame > _frame) {
            _nextFrame.push_back(wait);
        } else {
            Resume(wait.ticket);
        }
    }
    _resuming.clear();

    while (!_timers.empty() && _timers.front().wakeTime <= _now + TIME_EPSILON) {
        std::pop_heap(_timers.begin(), _timers.end(), TimerLater<Timer, Timer>);
        const Timer timer = _timers.back();
        _timers.pop_back();
        if (timer.notBeforeFrame > _frame) {
            _nextFrame.push_back({timer.ticket, _frame + 1}); // a zero wait set during this frame
        } else {
            Resume(timer.ticket);
        }
    }

    for (size_t i = 0; i < _waiters.size();) {
        const Waiter waiter = _waiters[i];
        if (!IsCurrent(waiter.ticket)) {
            _waiters[i] = _waiters.back();
            _waiters.pop_back();
            continue;
        }
        if (waiter.notBeforeFrame <= _frame &&
            (!OwnerStillHolds(_records[waiter.ticket.index]) || waiter.check(waiter.context))) {
            _waiters[i] = _waiters.back();
            _waiters.pop_back();
            Resume(waiter.ticket); // drops it when the owner went away
            continue;
        }
        ++i;
    }
}

void RoutineScheduler::WaitFrameAt(uint32_t index) {
    _nextFrame.push_back({TicketOf(index), _frame + 1});
}

void RoutineScheduler::WaitSecondsAt(uint32_t index, float seconds) {
    if (_timers.size() == _timers.capacity()) {
        DropStaleTimers();
    }
    _timers.push_back({_now + std::max(0.0f, seconds), _sequence++, _frame + 1, TicketOf(index)});
    std::push_heap(_timers.begin(), _timers.end(), TimerLater<Timer, Timer>);
}

void RoutineScheduler::WaitPredicateAt(uint32_t index, bool (*check)(void*), void* context) {
    _waiters.push_back({TicketOf(index), _frame + 1, check, context});
}

void RoutineScheduler::Reserve(size_t routines) {
    // Every list grows with the records, so none grows on its own in play: the free list and the
    // frame lists hold at most one entry per record (plus the few stopped this frame).
    _records.reserve(routines);
    _freeRecords.reserve(routines);
    _nextFrame.reserve(routines);
    _resuming.reserve(routines);
    _waiters.reserve(routines);
    _timers.reserve(routines);
}

void RoutineScheduler::DropStaleTimers() {
    // Stopped routines leave their timers behind until due; clear them out before growing. The
    // order of the rest is kept: the heap orders by wake time, then by sequence.
    std::erase_if(_timers, [this](const Timer& timer) { return !IsCurrent(timer.ticket); });
    std::make_heap(_timers.begin(), _timers.end(), TimerLater<Timer, Timer>);
    if (_timers.size() > _timers.capacity() / 2) {
        _timers.reserve(2 * _timers.capacity()); // mostly live: grow, so the next clear-out is far
    }
}

bool RoutineScheduler::OwnerStillHolds(const Record& record) const {
    const Component* owner = record.owner.Get();
    return owner != nullptr && owner->_routineEpoch == record.ownerEpoch;
}

void RoutineScheduler::Resume(Ticket ticket) {
    if (!IsCurrent(ticket)) {
        return;
    }
    Record& record = _records[ticket.index];
    if (!OwnerStillHolds(record)) {
        Destroy(ticket.index);
        return;
    }
    _running = ticket.index;
    _runningStopped = false;
    Handle_ coroutine = record.coroutine;
    coroutine.resume();
    _running = UINT32_MAX;
    if (coroutine.done() || _runningStopped) {
        Destroy(ticket.index);
    }
}

void RoutineScheduler::Destroy(uint32_t index) {
    Record& record = _records[index];
    assert(record.live);
    Handle_ coroutine = record.coroutine;
    record.live = false;
    _namedLive -= record.nameHash != 0 ? 1 : 0;
    record.nameHash = 0;
    record.coroutine = {};
    record.owner = nullptr;
    record.generation = record.generation + 1 == 0 ? 1 : record.generation + 1;
    _freeRecords.push_back(index);
    coroutine.destroy(); // last: the frame's destructors may start or stop other routines
}

} // namespace crowdrig
