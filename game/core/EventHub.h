/*
 * Sorts one world's listeners by event enumeration and picks the channel for a type at compile
 * time, so no lookup happens at run time. GameContext holds the hub; InGameEvents adds listeners
 * through Channel and dispatches values through it. The set of enumerations is spelled out in the
 * fields, in IsEventType and in Channel, and the three must agree when one is added.
 */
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

/// The six channels of one world's event bus, one per event enumeration, made in this order with
/// the world's game context and gone with it.
struct EventHub final {
    EventChannel<GameEventType> _gameEventSubscriber;
    EventChannel<InputEventType> _inputEventSubscriber;
    EventChannel<SystemEventType> _systemEventSubscriber;
    EventChannel<AdsEventType> _adsEventSubscriber;
    EventChannel<IAPEventType> _iapEventSubscriber;
    EventChannel<DebugEventType> _debugEventSubscriber;

    // InGameEvents::Trigger tests this first, so a value of an unlisted type compiles to nothing
    // instead of reaching the static_assert in Channel.
    template <class E> static constexpr bool IsEventType() {
        return std::is_same_v<E, GameEventType> || std::is_same_v<E, InputEventType> ||
               std::is_same_v<E, SystemEventType> || std::is_same_v<E, AdsEventType> ||
               std::is_same_v<E, IAPEventType> || std::is_same_v<E, DebugEventType>;
    }

    /// The channel of enumeration E.
    template <class E> EventChannel<E>& Channel() {
        if constexpr (std::is_same_v<E, GameEventType>) {
            return _gameEventSubscriber;
        } else if constexpr (std::is_same_v<E, InputEventType>) {
            return _inputEventSubscriber;
        } else if constexpr (std::is_same_v<E, SystemEventType>) {
            return _systemEventSubscriber;
        } else if constexpr (std::is_same_v<E, AdsEventType>) {
            return _adsEventSubscriber;
        } else if constexpr (std::is_same_v<E, IAPEventType>) {
            return _iapEventSubscriber;
        } else {
            // Checked only when this branch is instantiated: Channel<int> stops the build here,
            // Channel<GameEventType> never gets this far.
            static_assert(std::is_same_v<E, DebugEventType>, "not one of the six event enumerations");
            return _debugEventSubscriber;
        }
    }
};

} // namespace crowdrig
