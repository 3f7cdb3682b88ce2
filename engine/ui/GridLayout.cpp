/*
 * Places the active children that have a RectTransform in a grid inside this object's rectangle,
 * overwriting their anchors, pivot, position and size on each call.
 */
#include "engine/ui/GridLayout.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace crowdrig {

void GridLayout::Apply() {
    const RectTransform* own = Owner().GetComponent<RectTransform>();
    if (own == nullptr) {
        return;
    }
    const Rect2D area = own->Rect();
    const float inner = area.width - _padding.x - _padding.y;
    int columns = _columns;
    if (columns <= 0) {
        const float step = _cellSize.x + _spacing.x;
        // A row of n cells has only n - 1 gaps, so one spacing is added before dividing: inner
        // 320, cell 100 and spacing 10 give 330 / 110 = 3. The minimum of 1 keeps the division by
        // columns below valid.
        columns = step > 0 ? std::max(1, static_cast<int>(std::floor((inner + _spacing.x) / step))) : 1;
    }
    std::vector<RectTransform*> cells;
    for (SceneObject* child : Owner().Children()) {
        if (RectTransform* rt = child->GetComponent<RectTransform>();
            rt != nullptr && child->IsActiveSelf()) {
            cells.push_back(rt);
        }
    }
    // With fewer cells than columns, centring uses the cells present. A shorter last row still
    // starts at the same left edge as the full rows.
    const int used = std::min(columns, static_cast<int>(cells.size()));
    const float rowWidth =
        static_cast<float>(used) * _cellSize.x + static_cast<float>(std::max(0, used - 1)) * _spacing.x;
    const float startX = _padding.x + (_centerRows ? std::max(0.0f, (inner - rowWidth) * 0.5f) : 0.0f);
    for (size_t i = 0; i < cells.size(); ++i) {
        const int col = static_cast<int>(i) % columns;
        const int row = static_cast<int>(i) / columns;
        const float x = startX + static_cast<float>(col) * (_cellSize.x + _spacing.x) + _cellSize.x * 0.5f;
        // Negative because the anchor is the parent's top left corner and y grows upwards.
        const float y =
            -(_padding.z + static_cast<float>(row) * (_cellSize.y + _spacing.y) + _cellSize.y * 0.5f);
        cells[i]->Place({0, 1}, {0.5f, 0.5f}, {x, y}, _cellSize);
    }
}

} // namespace crowdrig
