#include "app/TesterShortcuts.h"

#include "content/shop/ShopContent.h"
#include "engine/core/World.h"
#include "game/core/InGameEvents.h"
#include "game/core/SystemEventType.h"

namespace crowdrig {

TesterShortcuts::TesterShortcuts(World& world, bool unlockDebug, bool openSkinShop)
    : _world(world), _unlockDebug(unlockDebug), _openSkinShop(openSkinShop) {
    InGameEvents::Subscribe(this);
}

TesterShortcuts::~TesterShortcuts() {
    InGameEvents::Dispose(this);
}

void TesterShortcuts::OnTriggerEvent(GameEventType eventType) {
    // The parts come after the home window is up; the shop opens over it and closing it shows
    // the home window again.
    if (eventType != GameEventType::InitialPartsGenerated || _done) {
        return;
    }
    _done = true;
    if (_unlockDebug) {
        InGameEvents::Trigger(SystemEventType::RuntimeDebugEnabled);
    }
    if (_openSkinShop) {
        ShowSkinShop(_world);
    }
}

} // namespace crowdrig
