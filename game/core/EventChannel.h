#pragma once
#include <algorithm>
#include <cassert>
#include <cstddef>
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
        _listeners.push_back(&listener);
        listener._channel = this;
        listener._subscriptions++;
    }

    /// Takes off every entry of the listener; a listener that is not here changes nothing.
    void Remove(IEventSubscribable<E>& listener) {
        if (listener._subscriptions == 0) {
            return;
        }
        listener._subscriptions = 0;
        if (_dispatchDepth > 0) {
            // Running dispatches walk the list by index: leave holes, close them afterwards.
            std::replace(_listeners.begin(), _listeners.end(), &listener,
                         static_cast<IEventSubscribable<E>*>(nullptr));
            _hasHoles = true;
        } else {
            std::erase(_listeners, &listener);
        }
    }

    /// Takes the listener off the channel it is on, whichever world's that is.
    static void Leave(IEventSubscribable<E>& listener) {
        if (listener._subscriptions > 0) {
            listener._channel->Remove(listener);
        }
    }

    void Dispatch(E eventType) {
        DepthGuard guard(*this);
        const size_t count = _listeners.size(); // later subscribers wait for the next dispatch
        for (size_t i = 0; i < count; ++i) {
            if (IEventSubscribable<E>* listener = _listeners[i]) {
                listener->OnTriggerEvent(eventType);
            }
        }
    }

    /// Subscribed entries, counting a listener once per subscription.
    size_t ListenerCount() const {
        return _listeners.size() -
               static_cast<size_t>(std::count(_listeners.begin(), _listeners.end(), nullptr));
    }

    /// Drops every listener.
    void Clear() {
        for (IEventSubscribable<E>* listener : _listeners) {
            if (listener != nullptr) {
                listener->_subscriptions = 0;
            }
        }
        if (_dispatchDepth > 0) {
            std::fill(_listeners.begin(), _listeners.end(), nullptr);
            _hasHoles = true;
        } else {
            _listeners.clear();
        }
    }

private:
    struct DepthGuard {
        explicit DepthGuard(EventChannel& channel) : _channel(channel) { ++_channel._dispatchDepth; }
        ~DepthGuard() {
            if (--_channel._dispatchDepth == 0 && _channel._hasHoles) {
                std::erase(_channel._listeners, nullptr);
                _channel._hasHoles = false;
            }
        }
        EventChannel& _channel;
    };

    std::vector<IEventSubscribable<E>*> _listeners; // null: disposed during a dispatch
    int _dispatchDepth = 0;
    bool _hasHoles = false;
};

} // namespace crowdrig
