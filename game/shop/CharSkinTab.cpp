/*
 * Builds the character skin pages from the skin settings and the save, and handles clicks on the
 * cells. Show throws away the old panels, makes the pages and then fills them with cells, whose
 * click listeners lead to OnClickSkinCell. That moves the selection, stores the index in the save
 * and then raises SkinChanged. A skin is known throughout by its index in the settings list.
 */
#include "game/shop/CharSkinTab.h"

#include "engine/core/World.h"
#include "game/core/InGameEvents.h"
#include "game/core/Logger.h"
#include "game/save/SaveData.h"
#include "game/settings/GameSetting.h"
#include "game/ui/UiServices.h"

#include <algorithm>
#include <fmt/format.h>

namespace crowdrig {

namespace {

void SetLocalZ(SceneObject& object, float z) {
    Transform& t = object.GetTransform();
    Vec3 p = t.LocalPosition();
    p.z = z;
    t.SetLocalPosition(p);
}

} // namespace

// A missing name gives a default Sprite. It is logged once for the life of the tab, as Show does
// not clear _reportedSprites.
Sprite CharSkinTab::SpriteFor(std::string_view name) {
    if (const auto it = _skinSprites.find(std::string(name)); it != _skinSprites.end()) {
        return it->second;
    }
    if (std::find(_reportedSprites.begin(), _reportedSprites.end(), name) == _reportedSprites.end()) {
        _reportedSprites.emplace_back(name);
        Logger::Error(fmt::format(
            "CharSkinTab: no picture named \"{}\" (SkinSetting _charSkins _shopUnlockedImage)", name));
    }
    return {};
}

void CharSkinTab::Show() {
    PagedScrollView* scroll = _scrollSnap.Get();
    if (scroll == nullptr || !_gridTemplate || !_cellTemplate) {
        Logger::Error("CharSkinTab: the scroll view, page template or cell template is not set");
        return;
    }
    if (_cellCountPerPage < 1) {
        Logger::Error(
            fmt::format("CharSkinTab: _cellCountPerPage is {}, it must be at least 1", _cellCountPerPage));
        return;
    }
    for (size_t count = scroll->PanelCount(); count > 0; --count) {
        scroll->RemoveFrontPanel();
    }
    _skinPages.clear();
    _skinCells.clear();

    const std::vector<CharSkinInfo>& skins = GameSetting::Skin().CharSkins;
    const int n = static_cast<int>(skins.size());
    // Truncating division: an empty list still gets one page.
    const int pages = (n - 1) / _cellCountPerPage + 1;
    // With 9 cells a page, 9 skins give 8 / 9 + 1 = 1 page and 10 give 9 / 9 + 1 = 2; the cell at
    // index 9 then goes to page 9 / 9 = 1, the second.
    for (int p = 0; p < pages; ++p) {
        SceneObject& page = scroll->AppendPanel(_gridTemplate);
        _skinPages.emplace_back(&page);
        SetLocalZ(page, 0);
    }

    // May be null: each cell is then locked and none is selected.
    const SaveData* save = UiServices::Save(GetWorld());
    const Handle<CharSkinTab> self = this;
    for (int i = 0; i < n; ++i) {
        SceneObject& object = GetWorld().Instantiate(_cellTemplate);
        SkinCell* cell = object.GetComponent<SkinCell>();
        if (cell == nullptr) {
            // The cells all come from the same template, so the rest would fail too; the stray
            // object is removed and the building ends.
            Logger::Error(fmt::format("CharSkinTab: the cell template \"{}\" has no SkinCell on its root",
                                      object.Name()));
            GetWorld().Remove(object);
            return;
        }
        if (crowdrig::Button* button = cell->Button()) {
            // The listener holds handles, not pointers, so a click does nothing when the tab or
            // the cell can no longer be reached.
            const Handle<SkinCell> cellHandle = cell;
            button->ClickEvent().AddListener([self, cellHandle] {
                CharSkinTab* tab = self.Get();
                SkinCell* clicked = cellHandle.Get();
                if (tab != nullptr && clicked != nullptr) {
                    tab->OnClickSkinCell(*clicked);
                }
            });
        }
        cell->SetPageIndex(i / _cellCountPerPage);
        cell->SetSkinIndex(i);
        object.SetParent(_skinPages[cell->PageIndex()].Get(), true);
        SetLocalZ(object, 0);
        const bool unlocked =
            save != nullptr && std::find(save->UnlockedCharSkins.begin(), save->UnlockedCharSkins.end(), i) !=
                                   save->UnlockedCharSkins.end();
        if (unlocked) {
            cell->Unlock(SpriteFor(skins[i].ShopUnlockedImage), false);
        } else {
            cell->Lock();
        }
        cell->SetSelected(save != nullptr && i == save->CurrentCharSkinIndex);
        _skinCells.emplace_back(cell);
    }
}

void CharSkinTab::OnClickSkinCell(SkinCell& clickedCell) {
    for (const Handle<SkinCell>& handle : _skinCells) {
        if (SkinCell* cell = handle.Get()) {
            cell->SetSelected(cell->SkinIndex() == clickedCell.SkinIndex());
        }
    }
    if (SaveData* save = UiServices::Save(GetWorld())) {
        save->CurrentCharSkinIndex = clickedCell.SkinIndex();
    }
    // Raised after the save is written, so listeners that read it see the new index. It is raised
    // even without a save.
    InGameEvents::Trigger(GameEventType::SkinChanged);
}

} // namespace crowdrig
