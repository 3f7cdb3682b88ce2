#pragma once
#include "game/core/EventChannel.h"

#include <cstdint>

namespace crowdrig {

/// The role of a listener on the bus channel of enumeration `E`. A class that handles several
/// channels derives from this once per enumeration, with one OnTriggerEvent overload each.
template <class E> class IEventSubscribable {
public:
    /// Called for every value raised on the channel; ignore the values you do not handle.
    virtual void OnTriggerEvent(E eventType) = 0;

protected:
    IEventSubscribable() = default;
    // A copy is a new object: it is not subscribed.
    IEventSubscribable(const IEventSubscribable&) {}
    IEventSubscribable& operator=(const IEventSubscribable&) { return *this; }
    /// A listener that goes without disposing leaves no dangling entry behind.
    virtual ~IEventSubscribable() { EventChannel<E>::Leave(*this); }

private:
    friend class EventChannel<E>;
    EventChannel<E>* _channel = nullptr;
    uint32_t _subscriptions = 0;
    uint32_t _firstSlot = 0; // this listener's first and last entries on _channel
    uint32_t _lastSlot = 0;
};

} // namespace crowdrig
