#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TemplateRegistry.h"
#include "engine/ui/PagedScrollView.h"
#include "engine/ui/Sprite.h"
#include "game/shop/ISkinShopTab.h"
#include "game/shop/SkinCell.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace crowdrig {

/// The character tab: one cell per character skin of the skin settings, laid out on swipeable
/// pages. Clicking an unlocked cell makes its skin the current one and raises SkinChanged.
class CharSkinTab final : public Component, public ISkinShopTab {
public:
    void SetCellCountPerPage(int count) { _cellCountPerPage = count; }
    int CellCountPerPage() const { return _cellCountPerPage; }
    void SetScrollSnap(PagedScrollView* view) { _scrollSnap = view; }
    void SetGridTemplate(TemplateId page) { _gridTemplate = page; }
    void SetCellTemplate(TemplateId cell) { _cellTemplate = cell; }
    /// The picture shown for a skin's ShopUnlockedImage name.
    void SetSkinSprite(std::string name, const Sprite& sprite) { _skinSprites[std::move(name)] = sprite; }

    /// Empties the pages and builds them again from the skin settings and the save data.
    void Show() override;
    void OnClickSkinCell(SkinCell& clickedCell);

    const std::vector<Handle<SceneObject>>& SkinPages() const { return _skinPages; }
    const std::vector<Handle<SkinCell>>& SkinCells() const { return _skinCells; }

private:
    Sprite SpriteFor(std::string_view name);

    int _cellCountPerPage = 1;
    Handle<PagedScrollView> _scrollSnap;
    TemplateId _gridTemplate;
    TemplateId _cellTemplate;
    std::unordered_map<std::string, Sprite> _skinSprites;
    std::vector<std::string> _reportedSprites;
    std::vector<Handle<SceneObject>> _skinPages;
    std::vector<Handle<SkinCell>> _skinCells;
};

} // namespace crowdrig
