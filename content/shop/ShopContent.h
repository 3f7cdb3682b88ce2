#pragma once
#include "engine/math/Math.h"

namespace crowdrig {

class SceneObject;
class SkinShopWindow;
class World;

/// Template names registered by RegisterShopTemplates.
/// One page of the character tab: a grid of cells.
inline constexpr const char* SKIN_SHOP_PAGE_TEMPLATE = "SkinShopPage";
/// One character skin cell.
inline constexpr const char* SKIN_SHOP_CELL_TEMPLATE = "SkinShopCell";
/// The turntable with one model per skin and the camera that films it, tagged "SkinDisplay".
inline constexpr const char* SKIN_PREVIEW_TEMPLATE = "SkinPreview";
/// The shop window (1080 × 1920 layout), to go under the window manager.
inline constexpr const char* SKIN_SHOP_WINDOW_TEMPLATE = "SkinShopWindow";

/// Object names of the shop's controls, unique in the main scene.
inline constexpr const char* SKIN_SHOP_WINDOW_NAME = "SkinShopWindow";
inline constexpr const char* SKIN_SHOP_CLOSE_BUTTON_NAME = "SkinShopCloseButton";
inline constexpr const char* SKIN_SHOP_CHAR_TAB_NAME = "CharTabButton";
inline constexpr const char* SKIN_SHOP_GUITAR_TAB_NAME = "GuitarTabButton";
inline constexpr const char* SKIN_SHOP_PAGES_NAME = "SkinPages";

inline constexpr int SKIN_SHOP_CELLS_PER_PAGE = 6;
/// Far below the stage, where no game camera looks.
inline constexpr Vec3 SKIN_PREVIEW_POSITION{0, -200, 0};

/// Registers the page, cell, preview and window templates.
void RegisterShopTemplates(World& world);

/// Builds the shop window under `parent`, the window manager's object, hidden; null (logged)
/// when the templates are not registered. The preview should already stand in the scene; the
/// window also finds it when it first appears.
SkinShopWindow* BuildSkinShopWindow(World& world, SceneObject& parent);

/// Places the preview and builds the shop window under the scene's window manager, registered
/// as its SkinShop window. Call it after the UI content has built the manager.
void BuildShopInMainScene(World& world);

/// Shows the skin shop at once. No flow of the game opens it; testers and screenshots do, through
/// this. False (logged) when the scene has no shop window.
bool ShowSkinShop(World& world);

} // namespace crowdrig
