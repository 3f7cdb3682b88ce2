#pragma once
#include "game/core/AdsEventType.h"
#include "game/core/DebugEventType.h"
#include "game/core/EventChannel.h"
#include "game/core/GameEventType.h"
#include "game/core/IAPEventType.h"
#include "game/core/IEventSubscribable.h"
#include "game/core/InputEventType.h"
#include "game/core/SystemEventType.h"

#include <type_traits>

namespace crowdrig {

/// The game's publish/subscribe hub: six channels, one per event enumeration, alive for the
/// whole process (scene reloads keep them). Which channels an object joins is decided at compile
/// time from the IEventSubscribable<E> roles its class implements. See EventChannel for what a
/// dispatch does when listeners come and go during it.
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
    template <class T> static void Subscribe(T* listener) { ForEachRole<T>(listener, Join{}); }
    /// Takes the object off every channel whose role it implements.
    template <class T> static void Dispose(T* listener) { ForEachRole<T>(listener, Leave{}); }

    /// Delivers the value to every listener of its enumeration's channel, in subscription order,
    /// before returning. A value of any other type is ignored.
    template <class E> static void Trigger(E eventType) {
        if constexpr (IsEventType<E>()) {
            Channel<E>().Dispatch(eventType);
        }
    }

    template <class E> static constexpr bool IsEventType() {
        return std::is_same_v<E, GameEventType> || std::is_same_v<E, InputEventType> ||
               std::is_same_v<E, SystemEventType> || std::is_same_v<E, AdsEventType> ||
               std::is_same_v<E, IAPEventType> || std::is_same_v<E, DebugEventType>;
    }

    template <class E> static EventChannel<E>& Channel() {
        Hub& hub = GetHub();
        if constexpr (std::is_same_v<E, GameEventType>) {
            return hub._gameEventSubscriber;
        } else if constexpr (std::is_same_v<E, InputEventType>) {
            return hub._inputEventSubscriber;
        } else if constexpr (std::is_same_v<E, SystemEventType>) {
            return hub._systemEventSubscriber;
        } else if constexpr (std::is_same_v<E, AdsEventType>) {
            return hub._adsEventSubscriber;
        } else if constexpr (std::is_same_v<E, IAPEventType>) {
            return hub._iapEventSubscriber;
        } else {
            static_assert(std::is_same_v<E, DebugEventType>, "not one of the six event enumerations");
            return hub._debugEventSubscriber;
        }
    }

    /// Empties every channel, so that each test starts from a fresh bus. The game never calls it.
    static void ClearAllChannels();

private:
    // Created in this order on first use and never destroyed, so that a listener going away at
    // process exit still finds its channel.
    struct Hub {
        GameEvents _gameEventSubscriber;
        InputEvents _inputEventSubscriber;
        SystemEvents _systemEventSubscriber;
        AdsEvents _adsEventSubscriber;
        IAPEvents _iapEventSubscriber;
        DebugEvents _debugEventSubscriber;
    };
    static Hub& GetHub();

    struct Join {
        template <class E> void operator()(IEventSubscribable<E>& role) const { Channel<E>().Add(role); }
    };
    struct Leave {
        template <class E> void operator()(IEventSubscribable<E>& role) const { Channel<E>().Remove(role); }
    };

    template <class T, class Op> static void ForEachRole(T* listener, Op op) {
        if (listener == nullptr) {
            return;
        }
        VisitRole<GameEventType>(*listener, op);
        VisitRole<InputEventType>(*listener, op);
        VisitRole<SystemEventType>(*listener, op);
        VisitRole<AdsEventType>(*listener, op);
        VisitRole<IAPEventType>(*listener, op);
        VisitRole<DebugEventType>(*listener, op);
    }
    template <class E, class T, class Op> static void VisitRole(T& listener, Op op) {
        if constexpr (std::is_base_of_v<IEventSubscribable<E>, T>) {
            op(static_cast<IEventSubscribable<E>&>(listener));
        }
    }
};

} // namespace crowdrig
