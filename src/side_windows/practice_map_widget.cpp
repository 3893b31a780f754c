/*
 * Turns presses, drags and keys on the Karnaugh map into loops and has them judged as they are
 * finished. Both ways of drawing gather a 16-bit set of function rows, one bit a row, which
 * finish_loop passes to check_loop and keeps in loops_. refresh then rebuilds the model and the
 * cover from function_ and loops_ and emits loops_changed. A loop still being drawn lives in
 * drawing_rows_, outside loops_, and paintEvent lays it over the base class's picture.
 */
#include "side_windows/practice_map_widget.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace logikon {

namespace {

const QColor DRAWING_COLOUR(0x20, 0x60, 0xd0, 60);
const QColor REFUSED_COLOUR(0xd0, 0x20, 0x20);
const QColor REDUNDANT_COLOUR(0x80, 0x80, 0x80, 150);

// Size is added because % in C++ takes the sign of the dividend: with size 4, -1 stays -1, becomes
// 3 and ends as 3. Size must be above 0.
int wrapped(int i, int size) {
    return ((i % size) + size) % size;
}

}  // namespace

PracticeMapWidget::PracticeMapWidget(QWidget* parent) : KarnaughMapWidget(parent) {
    setObjectName(QStringLiteral("PRACTICE_MAP"));
}

void PracticeMapWidget::set_function(const BooleanFunction& f) {
    function_ = f;
    loops_.clear();
    dragging_ = false;
    drawing_rows_ = 0;
    refresh();
}

void PracticeMapWidget::restart() {
    loops_.clear();
    dragging_ = false;
    drawing_rows_ = 0;
    refresh();
}

// floor is needed because a bare cast rounds towards zero: with cells 40 wide, a point 10 left of
// the map gives -0.25, so column -1, not 0.
MapCell PracticeMapWidget::unbounded_cell(QPointF point) const {
    const QRectF first = cell_rect(0, 0);
    return {static_cast<int>(std::floor((point.y() - first.top()) / first.height())),
            static_cast<int>(std::floor((point.x() - first.left()) / first.width()))};
}

// The rectangle from the anchor to the cell to, each side at most the map's
// size, taken round the edges.
uint16_t PracticeMapWidget::dragged_rows(MapCell to) const {
    const KarnaughLayout& map = model().layout;
    if (map.cell_rows.empty()) return 0;
    const int lines = static_cast<int>(map.cell_rows.size());
    const int columns = static_cast<int>(map.cell_rows.front().size());
    const int line_step = to.line >= anchor_.line ? 1 : -1;
    const int column_step = to.column >= anchor_.column ? 1 : -1;
    // Capped so that a long drag goes round no more than once. On 4 columns, a drag from column 3
    // to 4 has width 2 and takes columns 3 and 0; one from 0 to 6 is cut from 7 to 4.
    const int height = std::min(std::abs(to.line - anchor_.line) + 1, lines);
    const int width = std::min(std::abs(to.column - anchor_.column) + 1, columns);
    uint16_t rows = 0;
    for (int i = 0; i < height; ++i) {
        for (int j = 0; j < width; ++j) {
            const int l = wrapped(anchor_.line + i * line_step, lines);
            const int c = wrapped(anchor_.column + j * column_step, columns);
            rows |= static_cast<uint16_t>(1u << map.cell_rows[l][c]);
        }
    }
    return rows;
}

void PracticeMapWidget::mousePressEvent(QMouseEvent* event) {
    const KarnaughLayout& map = model().layout;
    const MapCell cell = unbounded_cell(event->position());
    const bool inside = !map.cell_rows.empty() && cell.line >= 0 && cell.column >= 0 &&
                        cell.line < static_cast<int>(map.cell_rows.size()) &&
                        cell.column < static_cast<int>(map.cell_rows.front().size());
    event->accept();
    if (!inside) return;
    const int row = map.cell_rows[cell.line][cell.column];
    if (event->button() == Qt::RightButton) {
        // The latest loop over the cell goes.
        for (std::size_t i = loops_.size(); i-- > 0;) {
            if ((loops_[i].rows >> row) & 1) {
                loops_.erase(loops_.begin() + static_cast<std::ptrdiff_t>(i));
                refresh();
                return;
            }
        }
        return;
    }
    if (event->button() != Qt::LeftButton) return;
    // With nothing drawn yet Ctrl starts a new loop, since finish_loop takes off the last loop
    // when adding_ is set.
    adding_ = (event->modifiers() & Qt::ControlModifier) && !loops_.empty();
    // A copy, to which a move joins the drag's cells afresh, so cells drop out again when the
    // pointer comes back.
    base_rows_ = adding_ ? loops_.back().rows : 0;
    // A loop refused goes once a new one begins.
    if (!adding_ && !loops_.empty() && !loops_.back().accepted()) loops_.pop_back();
    anchor_ = cell;
    moved_ = false;
    dragging_ = true;
    drawing_rows_ = static_cast<uint16_t>(base_rows_ | dragged_rows(cell));
    refresh();
}

void PracticeMapWidget::mouseMoveEvent(QMouseEvent* event) {
    KarnaughMapWidget::mouseMoveEvent(event);
    if (!dragging_) return;
    const MapCell cell = unbounded_cell(event->position());
    // Stays true when the pointer returns to the anchor, so a Ctrl drag out and back does not
    // count as a click.
    if (cell != anchor_) moved_ = true;
    const uint16_t rows = static_cast<uint16_t>(base_rows_ | dragged_rows(cell));
    if (rows == drawing_rows_) return;
    drawing_rows_ = rows;
    update();
}

void PracticeMapWidget::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    if (!dragging_ || event->button() != Qt::LeftButton) return;
    dragging_ = false;
    uint16_t rows = drawing_rows_;
    // A Ctrl+click on a cell of the loop being drawn takes it out.
    if (adding_ && !moved_) {
        // Gives the bit of the pressed cell alone. From base 0b0111, cell 0b0010 leaves 0b0101; a
        // cell outside the base stays joined, as the press made it. Taking out the only cell
        // leaves 0, and the loop goes.
        const uint16_t cell = dragged_rows(anchor_);
        if (base_rows_ & cell) rows = static_cast<uint16_t>(base_rows_ & ~cell);
    }
    drawing_rows_ = 0;
    finish_loop(rows);
}

void PracticeMapWidget::cell_key(bool enter) {
    if (enter) {
        const uint16_t rows = key_rows_;
        key_rows_ = 0;
        drawing_rows_ = 0;
        // A Ctrl drag leaves this set after its release, and finish_loop would then take off a
        // loop the keys never touched.
        adding_ = false;
        if (!loops_.empty() && !loops_.back().accepted()) loops_.pop_back();
        finish_loop(rows);
        return;
    }
    const int row = cell_row(cell_cursor());
    if (row < 0) return;
    // Exclusive or, so a second Space on the same cell undoes the first.
    key_rows_ = static_cast<uint16_t>(key_rows_ ^ (1u << row));
    drawing_rows_ = key_rows_;
    update();
}

// An extended loop is replaced, so check_loop judges the joined cells as a whole. Zero rows add
// nothing, yet refresh must still run, because a loop may have been taken off.
void PracticeMapWidget::finish_loop(uint16_t rows) {
    if (adding_) loops_.pop_back();
    if (rows != 0) loops_.push_back(check_loop(function_, rows));
    refresh();
}

void PracticeMapWidget::recheck() {
    for (LoopCheck& loop : loops_) loop = check_loop(function_, loop.rows);
    refresh();
}

void PracticeMapWidget::refresh() {
    KarnaughMapModel model = karnaugh_map_model(function_);
    std::vector<LoopCheck> accepted;
    for (const LoopCheck& loop : loops_) {
        if (!loop.accepted()) continue;
        model.loops.push_back(
            {static_cast<int>(model.loops.size()), loop.text, loop.rows, loop_pieces(model.layout, loop.rows)});
    }
    // Given the refused loop too, because cover_.redundant is looked up by the index in loops_.
    cover_ = check_cover(function_, loops_);
    // The last loop: refused, it is drawn dashed with its 0 marked; able to
    // grow, the larger loop is drawn dashed, showing the way.
    if (const LoopCheck* last = last_check()) {
        if (!last->accepted()) {
            model.extra_loop.rows = last->rows;
            model.extra_loop.pieces = loop_pieces(model.layout, last->rows);
            model.marked_row = last->zero_row;
        } else if (!last->growths.empty()) {
            const uint16_t larger = static_cast<uint16_t>(last->rows | last->growths.front().added);
            model.extra_loop.rows = larger;
            model.extra_loop.pieces = loop_pieces(model.layout, larger);
        }
    }
    // Must come before the signal, whose listener reads the model and the cover.
    set_model(std::move(model));
    emit loops_changed();
}

void PracticeMapWidget::paintEvent(QPaintEvent* event) {
    KarnaughMapWidget::paintEvent(event);
    const KarnaughLayout& map = model().layout;
    if (map.cell_rows.empty()) return;
    QPainter painter(this);
    const double s = cell_rect(0, 0).width();
    for (std::size_t l = 0; l < map.cell_rows.size(); ++l) {
        for (std::size_t c = 0; c < map.cell_rows[l].size(); ++c) {
            const int row = map.cell_rows[l][c];
            const QRectF cell = cell_rect(static_cast<int>(l), static_cast<int>(c));
            if ((drawing_rows_ >> row) & 1) painter.fillRect(cell, DRAWING_COLOUR);
            // A redundant loop's cells hatched.
            for (std::size_t i = 0; i < loops_.size() && i < cover_.redundant.size(); ++i) {
                if (cover_.redundant[i] && ((loops_[i].rows >> row) & 1)) {
                    painter.fillRect(cell.adjusted(s * 0.1, s * 0.1, -s * 0.1, -s * 0.1),
                                     QBrush(REDUNDANT_COLOUR, Qt::BDiagPattern));
                }
            }
        }
    }
    // Left out during a drag, when Ctrl may be extending this very loop and the crosses would lie
    // over the shading.
    if (const LoopCheck* last = last_check(); last != nullptr && !last->accepted() && !dragging_) {
        painter.setPen(QPen(REFUSED_COLOUR, std::max(2.0, s * 0.05)));
        for (std::size_t l = 0; l < map.cell_rows.size(); ++l) {
            for (std::size_t c = 0; c < map.cell_rows[l].size(); ++c) {
                if (!((last->rows >> map.cell_rows[l][c]) & 1)) continue;
                const QRectF cell =
                    cell_rect(static_cast<int>(l), static_cast<int>(c)).adjusted(s * 0.2, s * 0.2, -s * 0.2, -s * 0.2);
                painter.drawLine(cell.topLeft(), cell.bottomRight());
                painter.drawLine(cell.topRight(), cell.bottomLeft());
            }
        }
    }
}

}  // namespace logikon
