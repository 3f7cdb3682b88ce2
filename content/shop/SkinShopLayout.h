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
    /// Needs the two templates registered.
    static SkinShopWindow& BuildWindow(World& world, SceneObject& parent);
};

} // namespace crowdrig
