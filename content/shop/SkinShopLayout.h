#pragma once
#include "engine/core/TemplateRegistry.h"

namespace crowdrig {

class SceneObject;
class SkinShopWindow;
class World;

/// The skin shop's window layout in canvas units of the 1080 × 1920 reference, and the page and
/// cell templates its character tab fills the pages with.
class SkinShopLayout final {
public:
    static TemplateId RegisterPageTemplate(World& world);
    static TemplateId RegisterCellTemplate(World& world);
    /// The whole window; its skin pictures are drawn once per world, on the first window.
    static TemplateId RegisterWindowTemplate(World& world);
    /// Needs the three templates registered; the window is built hidden under `parent`.
    static SkinShopWindow* BuildWindow(World& world, SceneObject& parent);
};

} // namespace crowdrig
