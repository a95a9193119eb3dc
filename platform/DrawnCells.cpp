/*
 * Records, for each 16-pixel cell, whether something was drawn there since the screen last took
 * the picture, and whether the cell is known to hold one colour. Fit sizes three parallel per-cell
 * vectors, the Mark methods clip to the picture before setting cells, and Taken clears the drawn
 * flags.
 */
#include "platform/DrawnCells.h"

#include <QPointF>

#include <algorithm>
#include <cmath>

void DrawnCells::Fit(QSize size) {
    if (size == FSize)
        return;
    FSize = size;
    // Rounds up so that a partial edge cell still counts: a width of 33 gives 3 columns, and an
    // empty size gives no cells.
    FColumns = size.isEmpty() ? 0 : (size.width() + CellSize - 1) / CellSize;
    const int rows = size.isEmpty() ? 0 : (size.height() + CellSize - 1) / CellSize;
    const std::size_t cells = std::size_t(FColumns) * std::size_t(rows);
    FDrawn.assign(cells, 0);
    FPlain.assign(cells, 0);
    FColour.assign(cells, 0);
    FEverything = true;
}

void DrawnCells::MarkAll() {
    FEverything = true;
    // Plain flags are cleared too, since after an unknown change no cell's colour can be trusted.
    std::fill(FPlain.begin(), FPlain.end(), 0);
}

void DrawnCells::Taken() {
    FEverything = false;
    // Only the drawn flags are cleared; plain cells keep their known colour for the next clear.
    std::fill(FDrawn.begin(), FDrawn.end(), 0);
}

void DrawnCells::Mark(const QRect& area) {
    // Edges far outside the picture are clamped in 64 bits first, so no edge can wrap round.
    const auto across = [this](long long x) { return static_cast<int>(std::clamp<long long>(x, 0, FSize.width())); };
    const auto down = [this](long long y) { return static_cast<int>(std::clamp<long long>(y, 0, FSize.height())); };
    MarkClipped(across(area.left()), down(area.top()), across(static_cast<long long>(area.left()) + area.width()),
                down(static_cast<long long>(area.top()) + area.height()));
}

void DrawnCells::MarkClipped(int left, int top, int right, int bottom) {
    if (left >= right || top >= bottom)
        return;
    // Right and bottom are exclusive, hence the minus one: a span from 0 to 16 covers only cell 0.
    for (int row = top / CellSize; row <= (bottom - 1) / CellSize; ++row)
        for (int column = left / CellSize; column <= (right - 1) / CellSize; ++column) {
            const std::size_t cell = Index(column, row);
            FDrawn[cell] = 1;
            FPlain[cell] = 0;
        }
}

void DrawnCells::MarkBox(double left, double top, double right, double bottom) {
    const auto across = [this](double x) { return std::clamp(x, 0.0, double(FSize.width())); };
    const auto down = [this](double y) { return std::clamp(y, 0.0, double(FSize.height())); };
    // Floor and ceil widen a fractional box so that any partly covered pixel counts: 3.5 to 20.2
    // marks pixels 3 to 20, which are cells 0 and 1.
    MarkClipped(static_cast<int>(std::floor(across(left))), static_cast<int>(std::floor(down(top))),
                static_cast<int>(std::ceil(across(right))), static_cast<int>(std::ceil(down(bottom))));
}

void DrawnCells::MarkLine(const QPointF& from, const QPointF& to, double margin) {
    if (FColumns == 0)
        return;
    const double dx = to.x() - from.x(), dy = to.y() - from.y();
    const double length = std::hypot(dx, dy);
    if (!std::isfinite(length) || !std::isfinite(margin)) {
        MarkAll();
        return;
    }
    // Points along the segment half a cell apart, each marking the square around it widened by half
    // that spacing: every point of the segment then lies well inside a marked square.
    constexpr double spacing = CellSize / 2.0;
    // With a margin of 2, the reach is 2 + 4 + 1 = 7 pixels around each point.
    const double reach = margin + spacing / 2 + 1;
    const double steps = std::ceil(length / spacing);
    if (steps > 4096) {
        // Far longer than any picture: its bounding box, clipped to the picture, will do.
        MarkBox(std::min(from.x(), to.x()) - reach, std::min(from.y(), to.y()) - reach,
                std::max(from.x(), to.x()) + reach, std::max(from.y(), to.y()) + reach);
        return;
    }
    const int count = static_cast<int>(steps);
    for (int i = 0; i <= count; ++i) {
        // A zero-length segment gives a count of 0 and marks only the square around its single
        // point.
        const double t = count == 0 ? 0.0 : double(i) / count;
        const double x = from.x() + t * dx, y = from.y() + t * dy;
        MarkBox(x - reach, y - reach, x + reach, y + reach);
    }
}

void DrawnCells::MarkAlso(const DrawnCells& other) {
    // A different vector size means a different picture size, so cells cannot be matched one to
    // one, and everything is marked instead.
    if (other.FEverything || other.FDrawn.size() != FDrawn.size()) {
        MarkAll();
        return;
    }
    for (std::size_t cell = 0; cell < FDrawn.size(); ++cell)
        if (other.FDrawn[cell] != 0) {
            FDrawn[cell] = 1;
            FPlain[cell] = 0;
        }
}
