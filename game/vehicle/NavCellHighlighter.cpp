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
    for (const Tile& tile : _editor.tiles) {
        _restMaterials.push_back(tile.renderer ? tile.renderer->SharedMaterial() : nullptr);
        _restScales.push_back(tile.renderer ? tile.renderer->GetTransform().LocalScale() : Vec3(1));
    }
}

bool NavCellHighlighter::IsUnderFinger(const VehiclePartsNavCell& cell) const {
    // The dragger moves with the finger in the grid's plane; the cell whose square holds that
    // point is the one under it.
    const Vec3 finger = _editor.dragger->GetTransform().Position();
    const Transform& t = cell.GetTransform();
    const float half = std::abs(t.LocalScale().x) * 0.5f;
    const Vec3 d = finger - t.Position();
    return std::abs(glm::dot(d, t.Right())) <= half && std::abs(glm::dot(d, t.Forward())) <= half;
}

void NavCellHighlighter::OnLateFrame() {
    const VehiclePartsDragger* dragger = _editor.dragger.Get();
    const bool carrying = dragger != nullptr && dragger->IsDragging();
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
            state.occupied = cell->AlreadyPartsPlaced();
            // The rays of the neighbour test are spent only on the cells that could take a part.
            state.placedNeighbour = !state.occupied && cell->ExistsPlacedCellNearby();
            state.underFinger = IsUnderFinger(*cell);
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
