#pragma once
#include "engine/core/Time.h"

#include <cstdint>
#include <memory>

namespace crowdrig {

class Material;
class MeshRenderer;

/// A struck body's short bright flash: its renderer shows one shared flash material for SECONDS,
/// then the material it rests in. Whole shared materials are swapped, never edited, so every
/// figure flashing at once still draws in one instanced batch.
class HitFlash final {
public:
    static constexpr float SECONDS = 0.1f;

    void SetFlashMaterial(std::shared_ptr<Material> material) { _flash = std::move(material); }
    /// The material shown outside a flash. Set during one, it goes on when the flash ends, so a
    /// killing blow still flashes before the corpse turns grey.
    void Rest(MeshRenderer& renderer, std::shared_ptr<Material> material);
    /// Starts a flash, or starts it again; the frame it starts in is always drawn flashing.
    void Flash(MeshRenderer& renderer, const Time& time);
    /// Counts a running flash down; called once per frame.
    void Advance(MeshRenderer* renderer, const Time& time);
    bool IsFlashing() const { return _remaining > 0; }

private:
    std::shared_ptr<Material> _flash;
    std::shared_ptr<Material> _resting;
    float _remaining = 0;
    uint64_t _startFrame = 0;
};

} // namespace crowdrig
