/*
 * Makes one hub on the first request, hands out the same one from then on, and clears its six
 * channels in one call.
 */
#include "game/core/InGameEvents.h"

namespace crowdrig {

InGameEvents::Hub& InGameEvents::GetHub() {
    static Hub* hub = new Hub(); // deliberately never destroyed
    return *hub;
}

void InGameEvents::ClearAllChannels() {
    Hub& hub = GetHub();
    hub._gameEventSubscriber.Clear();
    hub._inputEventSubscriber.Clear();
    hub._systemEventSubscriber.Clear();
    hub._adsEventSubscriber.Clear();
    hub._iapEventSubscriber.Clear();
    hub._debugEventSubscriber.Clear();
}

} // namespace crowdrig
