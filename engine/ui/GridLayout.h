#pragma once
#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace crowdrig {

/// Lays its active children out in rows of cells from the top left, left to right.
/// The UI system applies it every frame before drawing.
class GridLayout final : public Component {
public:
    const Vec2& CellSize() const { return _cellSize; }
    void SetCellSize(const Vec2& size) { _cellSize = size; }
    const Vec2& Spacing() const { return _spacing; }
    void SetSpacing(const Vec2& spacing) { _spacing = spacing; }
    /// Left, right, top and bottom padding.
    const Vec4& Padding() const { return _padding; }
    void SetPadding(const Vec4& padding) { _padding = padding; }
    /// Cells per row; 0 fits as many as the width takes.
    int Columns() const { return _columns; }
    void SetColumns(int columns) { _columns = columns; }
    /// Centres the rows horizontally instead of starting at the left.
    bool CenterRows() const { return _centerRows; }
    void SetCenterRows(bool on) { _centerRows = on; }

    void Apply();

private:
    Vec2 _cellSize{100, 100};
    Vec2 _spacing{0, 0};
    Vec4 _padding{0, 0, 0, 0};
    int _columns = 0;
    bool _centerRows = false;
};

} // namespace crowdrig
