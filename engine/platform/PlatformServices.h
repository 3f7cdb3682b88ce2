#pragma once
#include "engine/core/WorldSystem.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/Localization.h"
#include "engine/platform/PlayerPrefs.h"

#include <memory>

namespace crowdrig {

/// The device services one world uses, reached with world.GetSystem<PlatformServices>(). The app
/// installs the real ones; tests install recording ones, so two worlds never share a service.
class PlatformServices final : public WorldSystem {
public:
    PlatformServices(std::unique_ptr<KeyValueStore> saveStore, std::unique_ptr<PlayerPrefs> prefs,
                     std::unique_ptr<Haptics> haptics, std::unique_ptr<Localization> localization)
        : _saveStore(std::move(saveStore)), _prefs(std::move(prefs)), _haptics(std::move(haptics)),
          _localization(std::move(localization)) {}

    KeyValueStore& SaveStore() const { return *_saveStore; }
    PlayerPrefs& Prefs() const { return *_prefs; }
    Haptics& GetHaptics() const { return *_haptics; }
    Localization& GetLocalization() const { return *_localization; }

private:
    std::unique_ptr<KeyValueStore> _saveStore;
    std::unique_ptr<PlayerPrefs> _prefs;
    std::unique_ptr<Haptics> _haptics;
    std::unique_ptr<Localization> _localization;
};

} // namespace crowdrig
