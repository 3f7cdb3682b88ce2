#pragma once
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace crowdrig {

template <class E> class IEventSubscribable;

/// One channel of the event bus: the ordered listeners of one event enumeration, called
/// synchronously and depth-first (an event raised inside a handler reaches all its listeners
/// before the raising handler goes on).
///
/// Changes during a dispatch, decided here because the game never relies on them:
/// - a listener subscribed while the channel dispatches is not called by the dispatches already
///   running; any dispatch that begins after its subscription calls it;
/// - a listener disposed while the channel dispatches is not called again, and the others that
///   were there when the dispatch began are each called once, in order;
/// - a listener whose object is destroyed without disposing is taken off by its destructor;
/// - a listener that outlives its channel (its world went first) is left unsubscribed.
///
/// A listener knows its entries (the first, the last, each linking to the next), so leaving
/// costs what its own subscriptions cost, not what the channel holds: a world of thousands of
/// listeners tears down in linear time. Leaving leaves a hole; holes are closed in one pass once
/// they make up half the entries and no dispatch is walking them.
template <class E> class EventChannel final {
public:
    EventChannel() = default;
    ~EventChannel() { Clear(); }
    EventChannel(const EventChannel&) = delete;
    EventChannel& operator=(const EventChannel&) = delete;

    /// Appends the listener; subscribing twice means being called twice. A listener is on one
    /// channel of its enumeration at a time.
    void Add(IEventSubscribable<E>& listener) {
        assert((listener._subscriptions == 0 || listener._channel == this) &&
               "a listener joined the bus of a second world before leaving the first");
        const auto slot = static_cast<uint32_t>(_entries.size());
        _entries.push_back({&listener, NO_SLOT});
        if (listener._subscriptions == 0) {
            listener._firstSlot = slot;
        } else {
            _entries[listener._lastSlot].next = slot;
        }
        listener._lastSlot = slot;
        listener._channel = this;
        listener._subscriptions++;
        _live++;
    }

    /// Takes off every entry of the listener; a listener that is not here changes nothing.
    void Remove(IEventSubscribable<E>& listener) {
        if (listener._subscriptions == 0) {
            return;
        }
        for (uint32_t slot = listener._firstSlot; slot != NO_SLOT; slot = _entries[slot].next) {
            _entries[slot].listener = nullptr; // running dispatches walk by index and skip holes
        }
        _live -= listener._subscriptions;
        listener._subscriptions = 0;
        CloseHolesIfIdle();
    }

    /// Takes the listener off the channel it is on, whichever world's that is.
    static void Leave(IEventSubscribable<E>& listener) {
        if (listener._subscriptions > 0) {
            listener._channel->Remove(listener);
        }
    }

    void Dispatch(E eventType) {
        DepthGuard guard(*this);
        const size_t count = _entries.size(); // later subscribers wait for the next dispatch
        for (size_t i = 0; i < count; ++i) {
            if (IEventSubscribable<E>* listener = _entries[i].listener) {
                listener->OnTriggerEvent(eventType);
            }
        }
    }

    /// Subscribed entries, counting a listener once per subscription.
    size_t ListenerCount() const { return _live; }

    /// Drops every listener.
    void Clear() {
        for (Entry& entry : _entries) {
            if (entry.listener != nullptr) {
                entry.listener->_subscriptions = 0;
                entry.listener = nullptr;
            }
        }
        _live = 0;
        CloseHolesIfIdle();
    }

private:
    static constexpr uint32_t NO_SLOT = UINT32_MAX;

    struct Entry {
        IEventSubscribable<E>* listener; // null: a hole left by a listener that went
        uint32_t next;                   // the same listener's next entry, or NO_SLOT
    };

    struct DepthGuard {
        explicit DepthGuard(EventChannel& channel) : _channel(channel) { ++_channel._dispatchDepth; }
        ~DepthGuard() {
            --_channel._dispatchDepth;
            _channel.CloseHolesIfIdle();
        }
        EventChannel& _channel;
    };

    void CloseHolesIfIdle() {
        if (_dispatchDepth > 0) {
            return;
        }
        if (_live == 0) {
            _entries.clear(); // keeps the capacity: a channel refilled in play does not allocate
        } else if (_entries.size() - _live > _live) {
            CloseHoles();
        }
    }

    /// Moves the live entries down in order and relinks each listener's entries.
    void CloseHoles() {
        uint32_t kept = 0;
        for (uint32_t slot = 0; slot < _entries.size(); ++slot) {
            IEventSubscribable<E>* listener = _entries[slot].listener;
            if (listener == nullptr) {
                continue;
            }
            // A listener's entries rise in slot order, so its first entry is met first.
            if (listener->_firstSlot == slot) {
                listener->_firstSlot = kept;
            } else {
                _entries[listener->_lastSlot].next = kept;
            }
            listener->_lastSlot = kept;
            _entries[kept] = {listener, NO_SLOT};
            ++kept;
        }
        _entries.resize(kept);
    }

    std::vector<Entry> _entries;
    size_t _live = 0; // entries that are not holes
    int _dispatchDepth = 0;
};

} // namespace crowdrig
