#pragma once
#include "engine/core/Component.h"
#include "game/core/EventHub.h"
#include "game/core/GameContext.h"
#include "game/core/IEventSubscribable.h"

#include <cassert>
#include <type_traits>

namespace crowdrig {

/// The game's publish/subscribe hub: six channels, one per event enumeration, kept in the game
/// context of a world (scene reloads keep them; a new world has its own). A component joins the
/// bus of its own world, anything else and every Trigger the bound world's; Dispose leaves the
/// bus that was joined. Which channels an
/// object joins is decided at compile time from the IEventSubscribable<E> roles its class
/// implements. See EventChannel for what a dispatch does when listeners come and go during it.
class InGameEvents final {
public:
    using GameEvents = EventChannel<GameEventType>;
    using InputEvents = EventChannel<InputEventType>;
    using SystemEvents = EventChannel<SystemEventType>;
    using AdsEvents = EventChannel<AdsEventType>;
    using IAPEvents = EventChannel<IAPEventType>;
    using DebugEvents = EventChannel<DebugEventType>;

    /// Puts the object on every channel whose role it implements, in the order Game, Input,
    /// System, Ads, IAP, Debug. An object with no role joins nothing.
    template <class T> static void Subscribe(T* listener) {
        if (listener == nullptr) {
            return;
        }
        GameContext* context = ContextOf(*listener);
        if (context == nullptr) {
            assert(false && "a listener joined the bus with no world bound (GameWorld::Binding)");
            return;
        }
        EventHub& hub = context->Events();
        JoinRole<GameEventType>(hub, *listener);
        JoinRole<InputEventType>(hub, *listener);
        JoinRole<SystemEventType>(hub, *listener);
        JoinRole<AdsEventType>(hub, *listener);
        JoinRole<IAPEventType>(hub, *listener);
        JoinRole<DebugEventType>(hub, *listener);
    }
    /// Takes the object off every channel whose role it implements, on whichever world's bus it
    /// joined (no world need be bound).
    template <class T> static void Dispose(T* listener) {
        if (listener != nullptr) {
            LeaveRole<GameEventType>(*listener);
            LeaveRole<InputEventType>(*listener);
            LeaveRole<SystemEventType>(*listener);
            LeaveRole<AdsEventType>(*listener);
            LeaveRole<IAPEventType>(*listener);
            LeaveRole<DebugEventType>(*listener);
        }
    }

    /// Delivers the value to every listener of its enumeration's channel, in subscription order,
    /// before returning. A value of any other type is ignored, and so is any value when no world
    /// is bound (no world, no listeners).
    template <class E> static void Trigger(E eventType) {
        if constexpr (EventHub::IsEventType<E>()) {
            if (GameContext* context = GameContext::Current()) {
                context->Events().Channel<E>().Dispatch(eventType);
            }
        }
    }

    template <class E> static constexpr bool IsEventType() { return EventHub::IsEventType<E>(); }

    /// The bound world's channel of enumeration E; a world must be bound.
    template <class E> static EventChannel<E>& Channel() {
        GameContext* context = GameContext::Current();
        assert(context != nullptr && "InGameEvents::Channel needs a bound world (GameWorld::Binding)");
        return context->Events().Channel<E>();
    }

private:
    /// A component's own world's context; for anything else the bound world's.
    template <class T> static GameContext* ContextOf(T& listener) {
        if constexpr (std::is_base_of_v<Component, T>) {
            return &GameContext::Of(static_cast<Component&>(listener).GetWorld());
        } else {
            return GameContext::Current();
        }
    }

    template <class E, class T> static void JoinRole(EventHub& hub, T& listener) {
        if constexpr (std::is_base_of_v<IEventSubscribable<E>, T>) {
            hub.Channel<E>().Add(static_cast<IEventSubscribable<E>&>(listener));
        }
    }
    template <class E, class T> static void LeaveRole(T& listener) {
        if constexpr (std::is_base_of_v<IEventSubscribable<E>, T>) {
            EventChannel<E>::Leave(static_cast<IEventSubscribable<E>&>(listener));
        }
    }
};

} // namespace crowdrig
