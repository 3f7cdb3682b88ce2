#include "game/vehicle/NavCellHighlighter.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/math/Math.h"
#include "engine/render/MeshRenderer.h"
#include "game/vehicle/VehiclePartsDragger.h"
#include "game/vehicle/VehiclePartsNavCell.h"

#include <cmath>

namespace crowdrig {

NavCellHighlighter::Look NavCellHighlighter::LookOf(const CellState& cell) {
    if (!cell.carrying) {
        return Look::Rest;
    }
    const bool mayTake = !cell.occupied && cell.placedNeighbour;
    if (mayTake) {
        return Look::Open;
    }
    return cell.underFinger ? Look::Refused : Look::Rest;
}

void NavCellHighlighter::SetEditorFields(Editor editor) {
    _editor = std::move(editor);
}

void NavCellHighlighter::OnStart() {
    _restMaterials.clear();
    _restScales.clear();
    _shown.assign(_editor.tiles.size(), Look::Rest);
    _occupied.assign(_editor.tiles.size(), false);
    _placedNeighbour.assign(_editor.tiles.size(), false);
    _wasCarrying = false;
    _squares.assign(_editor.tiles.size(), Square{});
    for (const Tile& tile : _editor.tiles) {
        _restMaterials.push_back(tile.renderer ? tile.renderer->SharedMaterial() : nullptr);
        _restScales.push_back(tile.renderer ? tile.renderer->GetTransform().LocalScale() : Vec3(1));
    }
}

bool NavCellHighlighter::IsUnderFinger(size_t index, const Vec3& finger) const {
    // The dragger moves with the finger in the grid's plane; the cell whose square holds that
    // point is the one under it.
    const Square& square = _squares[index];
    const Vec3 d = finger - square.centre;
    return std::abs(glm::dot(d, square.right)) <= square.half &&
           std::abs(glm::dot(d, square.forward)) <= square.half;
}

void NavCellHighlighter::RefreshNeighbours(bool carrying) {
    // The neighbour test casts four rays per cell: it is asked again only when a carry begins or
    // a cell's occupancy changed, which a carry itself never does.
    const bool began = carrying && !_wasCarrying;
    bool changed = began;
    for (size_t i = 0; i < _editor.tiles.size(); ++i) {
        const VehiclePartsNavCell* cell = _editor.tiles[i].cell.Get();
        const bool occupied = cell != nullptr && cell->AlreadyPartsPlaced();
        changed = changed || occupied != _occupied[i];
        _occupied[i] = occupied;
    }
    _wasCarrying = carrying;
    if (!carrying || !changed) {
        return;
    }
    for (size_t i = 0; i < _editor.tiles.size(); ++i) {
        const VehiclePartsNavCell* cell = _editor.tiles[i].cell.Get();
        _placedNeighbour[i] = cell != nullptr && !_occupied[i] && cell->ExistsPlacedCellNearby();
        if (began && cell != nullptr) {
            // The grid holds still while a part is carried.
            const Transform& t = cell->GetTransform();
            _squares[i] = {t.Position(), t.Right(), t.Forward(), std::abs(t.LocalScale().x) * 0.5f};
        }
    }
}

void NavCellHighlighter::OnLateFrame() {
    const VehiclePartsDragger* dragger = _editor.dragger.Get();
    const bool carrying = dragger != nullptr && dragger->IsDragging();
    RefreshNeighbours(carrying);
    const Vec3 finger = carrying ? dragger->GetTransform().Position() : Vec3(0);
    // The glow breathes between 70 % and full strength, on the game clock.
    const auto phase =
        static_cast<float>(std::fmod(GetWorld().GetTime().gameTime, GLOW_PERIOD) / GLOW_PERIOD);
    const float glow = 0.85f + 0.15f * std::cos(phase * 2.0f * PI);
    for (size_t i = 0; i < _editor.tiles.size(); ++i) {
        const VehiclePartsNavCell* cell = _editor.tiles[i].cell.Get();
        if (cell == nullptr) {
            continue;
        }
        CellState state;
        state.carrying = carrying;
        if (carrying) {
            state.occupied = _occupied[i];
            state.placedNeighbour = _placedNeighbour[i];
            state.underFinger = IsUnderFinger(i, finger);
        }
        Show(i, LookOf(state), glow);
    }
}

void NavCellHighlighter::Show(size_t index, Look look, float glow) {
    MeshRenderer* renderer = _editor.tiles[index].renderer.Get();
    if (renderer == nullptr) {
        return;
    }
    if (look != _shown[index]) {
        _shown[index] = look;
        // A refused tile grows to the whole cell, so that its red frames a part standing on it.
        renderer->GetTransform().SetLocalScale(_restScales[index] *
                                               (look == Look::Refused ? REFUSED_GROWTH : 1.0f));
        switch (look) {
        case Look::Rest:
            renderer->SetSharedMaterial(_restMaterials[index]);
            break;
        case Look::Open:
            renderer->SetSharedMaterial(_editor.openMaterial);
            break;
        case Look::Refused:
            renderer->SetSharedMaterial(_editor.refusedMaterial);
            break;
        }
    }
    // The tint keeps the batch; only the open cells breathe.
    renderer->SetTint(look == Look::Open ? Color{1, 1, 1, glow} : COLOR_WHITE);
}

} // namespace crowdrig
