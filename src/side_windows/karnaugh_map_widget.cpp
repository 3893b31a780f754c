/*
 * Draws a Karnaugh map with its loops, labels and values, and lets the user zoom it and point at
 * loops. The setters change the stored model or zoom and ask for a repaint; paintEvent then draws
 * everything from that state. Positions come from cell_size through origin to cell_rect, which
 * painting, the mouse and the accessible cells share, so they agree at any size. A mouse move
 * finds the loop under the pointer and passes it to hover, which highlights it and emits
 * loop_hovered. Keys go to the cell cursor first and to the zoom afterwards.
 */
#include "side_windows/karnaugh_map_widget.h"

#include <QFont>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWheelEvent>
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>

namespace logikon {

namespace {

// The cell's side at zoom 1, in device-independent pixels.
constexpr double BASE_CELL = 64.0;
// The smallest cell the map is shrunk to, to fit its room, at the normal zoom.
constexpr double SMALLEST_FITTED_CELL = 22.0;
constexpr double MIN_ZOOM = 0.5;
constexpr double MAX_ZOOM = 4.0;
// A factor and not an amount, so a step looks alike at each size; five steps in about double the
// cells, as 1.15 to the fifth is 2.01.
constexpr double ZOOM_STEP = 1.15;
const char* const FACE = "DejaVu Sans";

// Distinct colours that stay apart when drawn over each other and read on
// a projector.
constexpr std::array<QRgb, 8> LOOP_COLOURS = {0xD62728, 0x1F77B4, 0x2CA02C, 0xFF7F0E,
                                              0x9467BD, 0x8C564B, 0xE377C2, 0x17BECF};
const QColor MARKED_COLOUR(0xFF, 0xE0, 0x60);
const QColor CURRENT_COLOUR(0x1F, 0x4E, 0xA0);

}  // namespace

KarnaughMapWidget::KarnaughMapWidget(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("KARNAUGH_MAP"));
    // The arrow keys need the focus, which the map takes by Tab and by click.
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, Qt sends mouse moves only while a button is held, and pointing at a loop
    // would not highlight it.
    setMouseTracking(true);
    // It may shrink to its minimum: the cells then get smaller (cell_size).
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    install_map_accessibility();
}

void KarnaughMapWidget::set_model(KarnaughMapModel model) {
    model_ = std::move(model);
    // The index comes from the caller and may belong to a longer list of loops; -1 means that none
    // is highlighted.
    if (model_.highlighted_loop >= static_cast<int>(model_.loops.size())) model_.highlighted_loop = -1;
    // The size hints depend on the number of lines and columns, so the surrounding layout has to
    // ask for them again.
    updateGeometry();
    update();
}

void KarnaughMapWidget::set_highlighted_loop(int loop) {
    if (loop >= static_cast<int>(model_.loops.size())) loop = -1;
    // Saves a repaint when nothing changes. The index is brought into range first, so that one too
    // large counts as the same as -1.
    if (model_.highlighted_loop == loop) return;
    model_.highlighted_loop = loop;
    update();
}

// A loop without pieces takes the extra loop away again, since paintEvent draws it only when it
// has some.
void KarnaughMapWidget::set_extra_loop(MapLoop loop) {
    model_.extra_loop = std::move(loop);
    update();
}

void KarnaughMapWidget::set_zoom(double zoom) {
    zoom_ = std::clamp(zoom, MIN_ZOOM, MAX_ZOOM);
    updateGeometry();
    // The two limits together give the size hint itself: with a hint of 400 and a width of 700,
    // the larger is 700 and the bound brings it back to 400. zoom_ must be set before, as the hint
    // is worked out from it.
    resize(sizeHint().expandedTo(size()).boundedTo(sizeHint()));
    update();
}

void KarnaughMapWidget::zoom_in() {
    set_zoom(zoom_ * ZOOM_STEP);
}

void KarnaughMapWidget::zoom_out() {
    set_zoom(zoom_ / ZOOM_STEP);
}

QColor KarnaughMapWidget::loop_colour(int i) {
    // The colours repeat after eight loops: loop 8 has the colour of loop 0.
    return QColor(LOOP_COLOURS[static_cast<std::size_t>(i) % LOOP_COLOURS.size()]);
}

double KarnaughMapWidget::cell_size() const {
    const double wanted = BASE_CELL * zoom_;
    // At the normal zoom the whole map fits the room it is given: smaller
    // cells rather than a row behind a scroll bar.
    if (zoom_ != 1.0 || width() <= 0 || height() <= 0) return wanted;
    const int lines = std::max<int>(1, static_cast<int>(model_.layout.cell_rows.size()));
    const int columns = model_.layout.cell_rows.empty() ? 1 : static_cast<int>(model_.layout.cell_rows.front().size());
    // The extra 1.7 is the 1.3 cells of labels on the left plus a margin of 0.4 on the right; 1.5
    // is 1.1 above plus 0.4 below. A 4 x 4 map in 342 x 330 gets min(342 / 5.7, 330 / 5.5) = 60.
    const double fit = std::min(width() / (columns + 1.7), height() / (lines + 1.5));
    // The cell never grows past its normal size of 64 here, however large the room. Below 22 it
    // stops shrinking and the map runs past the widget's edge.
    return std::clamp(fit, SMALLEST_FITTED_CELL, wanted);
}

// The top-left corner of the cells: room for the labels above and left.
QPointF KarnaughMapWidget::origin() const {
    const double s = cell_size();
    // These shares are also contained in the 1.7 and 1.5 of cell_size and minimumSizeHint, and
    // paintEvent fits its labels into them; change them together.
    return {s * 1.3, s * 1.1};
}

QRectF KarnaughMapWidget::cell_rect(int line, int column) const {
    const double s = cell_size();
    return {origin().x() + column * s, origin().y() + line * s, s, s};
}

QSize KarnaughMapWidget::sizeHint() const {
    const double s = BASE_CELL * zoom_;
    const int lines = std::max<int>(1, static_cast<int>(model_.layout.cell_rows.size()));
    const int columns = model_.layout.cell_rows.empty() ? 1 : static_cast<int>(model_.layout.cell_rows.front().size());
    // At zoom 2 a map of 4 columns has cells of 128 and asks for 166.4 + 512 + 51.2 = 729.6,
    // rounded up to 730 so that no fraction is cut off. An empty map is measured as one cell.
    return {static_cast<int>(std::ceil(origin().x() + columns * s + s * 0.4)),
            static_cast<int>(std::ceil(origin().y() + lines * s + s * 0.4))};
}

QSize KarnaughMapWidget::minimumSizeHint() const {
    // At other zooms the cells keep their size, so the map cannot do with less than its full hint.
    // At zoom 1 a 4 x 4 map may go down to 126 x 121.
    if (zoom_ != 1.0) return sizeHint();
    const int lines = std::max<int>(1, static_cast<int>(model_.layout.cell_rows.size()));
    const int columns = model_.layout.cell_rows.empty() ? 1 : static_cast<int>(model_.layout.cell_rows.front().size());
    return {static_cast<int>(std::ceil(SMALLEST_FITTED_CELL * (columns + 1.7))),
            static_cast<int>(std::ceil(SMALLEST_FITTED_CELL * (lines + 1.5)))};
}

// Draws one loop piece by piece. The map must not be empty, since the first line is read to
// measure it; paintEvent returns before calling this in that case.
void KarnaughMapWidget::paint_loop(QPainter& painter, const MapLoop& loop, QColor colour, double inset, bool bold,
                                   bool dashed) const {
    const double s = cell_size();
    const int lines = static_cast<int>(model_.layout.cell_rows.size());
    const int columns = static_cast<int>(model_.layout.cell_rows.front().size());
    const QRectF grid(cell_rect(0, 0).topLeft(), cell_rect(lines - 1, columns - 1).bottomRight());
    // A loop that wraps round the map consists of separate pieces: one over the first and last
    // column has a piece open to the left and another open to the right.
    for (const LoopPiece& piece : loop.pieces) {
        QRectF r(cell_rect(piece.line, piece.column).topLeft(),
                 cell_rect(piece.line + piece.lines - 1, piece.column + piece.columns - 1).bottomRight());
        r.adjust(inset, inset, -inset, -inset);
        // A piece that goes on across an edge runs past it and is cut there.
        const double past = s * 0.45;
        // Replaces the inset on the open sides, so it has to follow the adjustment above. The edge
        // moves 0.45 of a cell beyond the grid, further than the corner radius of 0.3, so the
        // rounded end is clipped away whole and the loop looks open there.
        if (piece.open_top) r.setTop(grid.top() - past);
        if (piece.open_bottom) r.setBottom(grid.bottom() + past);
        if (piece.open_left) r.setLeft(grid.left() - past);
        if (piece.open_right) r.setRight(grid.right() + past);
        QPainterPath path;
        const double radius = s * 0.3;
        path.addRoundedRect(r, radius, radius);
        // save and restore keep the clip and the pen of this piece from affecting whatever is
        // painted next.
        painter.save();
        painter.setClipRect(grid.adjusted(-1, -1, 1, 1));
        QColor fill = colour;
        // The fill is faint so that values, marks and other loops show through: of 255, a plain
        // loop gets 28, a highlighted one 70 and the dashed one 40.
        fill.setAlpha(bold ? (dashed ? 40 : 70) : 28);
        painter.fillPath(path, fill);
        // At a cell of 60 the outline is 2.4 wide, or 4.5 when bold; 1.5 is the least, so that it
        // stays visible on small cells.
        QPen pen(colour, std::max(1.5, s * (bold ? 0.075 : 0.04)));
        if (dashed) pen.setStyle(Qt::DashLine);
        painter.setPen(pen);
        painter.drawPath(path);
        painter.restore();
    }
}

// Paints from back to front, later steps lying over earlier ones, so their order matters. An empty
// map is just a white area. Otherwise the model must hold a value for each cell and a label for
// each line and column, as they are read here without a check.
void KarnaughMapWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.fillRect(rect(), Qt::white);
    const KarnaughLayout& map = model_.layout;
    if (map.cell_rows.empty()) return;
    const double s = cell_size();
    const int lines = static_cast<int>(map.cell_rows.size());
    const int columns = static_cast<int>(map.cell_rows.front().size());

    // Marked cells under everything else.
    for (int l = 0; l < lines; ++l) {
        for (int c = 0; c < columns; ++c) {
            if (map.cell_rows[l][c] == model_.marked_row) painter.fillRect(cell_rect(l, c), MARKED_COLOUR);
        }
    }

    // Loops: each a little further in, so that loops over the same cells stay apart.
    const int count = static_cast<int>(model_.loops.size());
    for (int i = 0; i < count; ++i) {
        // The insets run through 0.07, 0.12, 0.17 and 0.22 of a cell, then start again. Loops 0
        // and 4 thus share an inset but still differ in colour.
        const double inset = s * (0.07 + 0.05 * (i % 4));
        paint_loop(painter, model_.loops[i], loop_colour(i), inset, i == model_.highlighted_loop, false);
    }
    if (!model_.extra_loop.pieces.empty()) {
        paint_loop(painter, model_.extra_loop, QColor(0x40, 0x40, 0x40), s * 0.04, true, true);
    }

    // The grid.
    painter.setPen(QPen(Qt::black, std::max(1.0, s * 0.025)));
    painter.setBrush(Qt::NoBrush);
    for (int l = 0; l < lines; ++l) {
        for (int c = 0; c < columns; ++c) painter.drawRect(cell_rect(l, c));
    }
    // A second pass, so that the grid lines of neighbouring cells cannot cover the frame of the
    // current one.
    for (int l = 0; l < lines; ++l) {
        for (int c = 0; c < columns; ++c) {
            if (map.cell_rows[l][c] != model_.current_row) continue;
            painter.setPen(QPen(CURRENT_COLOUR, std::max(2.0, s * 0.06)));
            painter.drawRect(cell_rect(l, c).adjusted(s * 0.03, s * 0.03, -s * 0.03, -s * 0.03));
        }
    }

    // The values, large, and the row numbers, small in the corner.
    QFont value_font(QString::fromLatin1(FACE));
    // The lower limits keep the text from vanishing: in the smallest fitted cell, 22, the row
    // number would come to 4 pixels and gets 5.
    value_font.setPixelSize(std::max(6, static_cast<int>(s * 0.42)));
    QFont number_font(QString::fromLatin1(FACE));
    number_font.setPixelSize(std::max(5, static_cast<int>(s * 0.19)));
    for (int l = 0; l < lines; ++l) {
        for (int c = 0; c < columns; ++c) {
            const QRectF cell = cell_rect(l, c);
            painter.setPen(Qt::black);
            painter.setFont(value_font);
            painter.drawText(cell, Qt::AlignCenter, QString::fromStdString(model_.values[l][c]));
            painter.setPen(QColor(0x60, 0x60, 0x60));
            painter.setFont(number_font);
            painter.drawText(cell.adjusted(s * 0.07, s * 0.03, 0, 0), Qt::AlignLeft | Qt::AlignTop,
                             QString::number(map.cell_rows[l][c]));
        }
    }

    // The axis labels: the values over the columns and beside the lines,
    // and the variables in the corner, split by a diagonal.
    QFont label_font(QString::fromLatin1(FACE));
    label_font.setPixelSize(std::max(6, static_cast<int>(s * 0.3)));
    label_font.setBold(true);
    painter.setFont(label_font);
    painter.setPen(Qt::black);
    const QPointF o = origin();
    for (int c = 0; c < columns; ++c) {
        const QRectF cell = cell_rect(0, c);
        painter.drawText(QRectF(cell.left(), o.y() - s * 0.5, s, s * 0.5), Qt::AlignCenter,
                         QString::fromStdString(map.col_labels[c]));
    }
    for (int l = 0; l < lines; ++l) {
        const QRectF cell = cell_rect(l, 0);
        // The labels are aligned to the right and end 0.05 of a cell before the grid, whatever
        // their length.
        painter.drawText(QRectF(o.x() - s * 0.7, cell.top(), s * 0.65, s), Qt::AlignRight | Qt::AlignVCenter,
                         QString::fromStdString(map.row_labels[l]));
    }
    const QRectF corner(o.x() - s * 1.25, o.y() - s * 1.05, s * 1.2, s * 1.0);
    painter.setPen(QPen(Qt::black, std::max(1.0, s * 0.02)));
    // The diagonal ends at the corner of the cells. The column variables go above it on the right
    // and the row variables below it on the left, each on the side of the labels they belong to.
    painter.drawLine(QPointF(o.x() - s * 1.1, o.y() - s * 0.95), o);
    painter.drawText(corner.adjusted(s * 0.5, 0, 0, -s * 0.55), Qt::AlignRight | Qt::AlignTop,
                     QString::fromStdString(map.col_vars));
    painter.drawText(corner.adjusted(0, s * 0.5, -s * 0.5, 0), Qt::AlignLeft | Qt::AlignBottom,
                     QString::fromStdString(map.row_vars));
    // Last, so that neither loops nor values hide the cursor.
    paint_cell_cursor(painter);
}

void KarnaughMapWidget::wheelEvent(QWheelEvent* event) {
    if (!(event->modifiers() & Qt::ControlModifier)) {
        // An ignored event goes on to the parent widget, so the plain wheel can still scroll the
        // area around the map.
        event->ignore();
        return;
    }
    // Qt reports 120 for one notch of an ordinary wheel. Only the sign is used below: 240 still
    // zooms by one step, and less than 120 in either direction gives 0 and no zoom.
    const int steps = event->angleDelta().y() / 120;
    if (steps > 0) zoom_in();
    if (steps < 0) zoom_out();
    event->accept();
}

void KarnaughMapWidget::keyPressEvent(QKeyEvent* event) {
    if (cell_cursor_key(*event)) return;
    switch (event->key()) {
        case Qt::Key_Plus:
        // On many keyboards + is the shifted = key, so this lets the user zoom in without Shift.
        case Qt::Key_Equal:
            zoom_in();
            return;
        case Qt::Key_Minus:
            zoom_out();
            return;
        default:
            QWidget::keyPressEvent(event);
    }
}

void KarnaughMapWidget::mouseMoveEvent(QMouseEvent* event) {
    const KarnaughLayout& map = model_.layout;
    int found = -1;
    for (std::size_t l = 0; l < map.cell_rows.size() && found < 0; ++l) {
        for (std::size_t c = 0; c < map.cell_rows[l].size() && found < 0; ++c) {
            if (!cell_rect(static_cast<int>(l), static_cast<int>(c)).contains(event->position())) continue;
            // The smallest loop over the cell: the one a reader points at.
            int best_size = 17;
            for (std::size_t i = 0; i < model_.loops.size(); ++i) {
                const uint16_t rows = model_.loops[i].rows;
                const int size = std::popcount(static_cast<unsigned>(rows));
                // Bit n of rows stands for row n: 0x0030 covers rows 4 and 5. Where loops of 4 and
                // 2 cells overlap, the one of 2 wins; among equals the first stays, because only a
                // strictly smaller one replaces it.
                if (((rows >> map.cell_rows[l][c]) & 1) && size < best_size) {
                    best_size = size;
                    found = static_cast<int>(i);
                }
            }
            if (found < 0) found = -2;
        }
    }
    // A negative result, from outside the cells or from a cell without a loop, reaches hover as
    // -1.
    hover(std::max(found, -1));
}

void KarnaughMapWidget::leaveEvent(QEvent*) {
    hover(-1);
}

void KarnaughMapWidget::hover(int loop) {
    // Mouse moves arrive for each small motion; listeners hear of it only when the loop changes.
    // The highlight is set before the signal, so a slot already finds the new state.
    if (loop == hovered_) return;
    hovered_ = loop;
    set_highlighted_loop(loop);
    emit loop_hovered(loop);
}

}  // namespace logikon
