#pragma once
#include "engine/core/WorldSystem.h"
#include "engine/platform/AnalyticsDelivery.h"
#include "engine/platform/DeviceFacts.h"
#include "engine/platform/FixedDeviceFacts.h"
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

    /// The device's facts; a platform that installs none says nothing (all zero).
    const DeviceFacts& GetDeviceFacts() const { return *_deviceFacts; }
    void SetDeviceFacts(std::unique_ptr<DeviceFacts> facts) { _deviceFacts = std::move(facts); }

    /// Where analytics reports go; null until one is installed, and reports are dropped.
    AnalyticsDelivery* Analytics() const { return _analytics.get(); }
    template <class Delivery> Delivery& SetAnalytics(std::unique_ptr<Delivery> delivery) {
        Delivery& installed = *delivery;
        _analytics = std::move(delivery);
        return installed;
    }

private:
    std::unique_ptr<KeyValueStore> _saveStore;
    std::unique_ptr<PlayerPrefs> _prefs;
    std::unique_ptr<Haptics> _haptics;
    std::unique_ptr<Localization> _localization;
    std::unique_ptr<DeviceFacts> _deviceFacts = std::make_unique<FixedDeviceFacts>();
    std::unique_ptr<AnalyticsDelivery> _analytics;
};

} // namespace crowdrig
