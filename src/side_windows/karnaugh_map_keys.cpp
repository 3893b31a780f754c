// The Karnaugh map with the keyboard and for assistive technology: the cell
// cursor, and the map as an accessible table of its cells.
#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QPainter>
#include <map>

#include "side_windows/karnaugh_map_widget.h"
#include "texts/texts.h"
#include "toolkit/leaf_accessible.h"

namespace logikon {

namespace {

const char* const MAP_NAME = N_("ΧΑΡΤΗΣ KARNAUGH");

// Brings an index back into 0 to size - 1 from either side. In C++ -1 % 4 is -1, so size is added
// and the remainder taken again: (-1 + 4) % 4 = 3, while 4 gives 0. A size of 0 gives 0 and avoids
// a division by zero.
int wrap(int i, int size) {
    return size <= 0 ? 0 : ((i % size) + size) % size;
}

// One cell of a map, by its place; what it reads follows the map's model.
class MapCellAccessible : public LeafAccessible, public QAccessibleTableCellInterface {
public:
    MapCellAccessible(KarnaughMapWidget* map, MapCell cell) : LeafAccessible(map), cell_(cell) {}

    // The object can outlive the layout it was made for. When a new model has no such cell,
    // cell_row gives -1 and the object reports itself invalid, which also empties its text and
    // rectangle.
    bool isValid() const override { return LeafAccessible::isValid() && map()->cell_row(cell_) >= 0; }
    QString text(QAccessible::Text t) const override {
        return isValid() && t == QAccessible::Name ? map()->cell_text(cell_) : QString();
    }
    QRect rect() const override {
        if (!isValid()) return {};
        // cell_rect works in fractions of a pixel within the widget. toAlignedRect takes the
        // smallest whole-pixel rectangle around it, and assistive technology wants screen
        // coordinates.
        const QRect r = map()->cell_rect(cell_.line, cell_.column).toAlignedRect();
        return QRect(map()->mapToGlobal(r.topLeft()), r.size());
    }
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QAccessible::State state() const override {
        QAccessible::State s;
        s.focusable = true;
        // The cursor keeps its place while the map lacks the keyboard focus, so both conditions
        // are needed before a cell may claim it.
        if (isValid() && map()->hasFocus() && map()->cell_cursor() == cell_) s.focused = true;
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType t) override {
        // The result travels as void*, and with two base classes the table part lies at another
        // address than the object. The static_cast moves the pointer there; returning plain this
        // would give the caller a wrong address.
        return t == QAccessible::TableCellInterface ? static_cast<QAccessibleTableCellInterface*>(this) : nullptr;
    }

    bool isSelected() const override { return false; }
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return cell_.column; }
    int rowIndex() const override { return cell_.line; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

private:
    KarnaughMapWidget* map() const { return static_cast<KarnaughMapWidget*>(owner()); }
    MapCell cell_;
};

// Presents the map to assistive technology as a table, read from the widget's current model on
// each call, so a new model needs no message to this object. Only the cell objects are stored:
// they are created on first request and belong to this table until it is destroyed. The number of
// columns comes from the first line, so the lines are taken to be equally long.
class MapAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit MapAccessible(KarnaughMapWidget* map) : QAccessibleWidget(map, QAccessible::Table) {}
    ~MapAccessible() override {
        // The cells were registered with QAccessible by hand, so they are removed by hand too;
        // deleteAccessibleInterface both unregisters and deletes them.
        for (const auto& [key, id] : cells_) QAccessible::deleteAccessibleInterface(id);
    }
    KarnaughMapWidget* map() const { return static_cast<KarnaughMapWidget*>(widget()); }
    int lines() const { return static_cast<int>(map()->model().layout.cell_rows.size()); }
    int columns() const {
        const auto& rows = map()->model().layout.cell_rows;
        return rows.empty() ? 0 : static_cast<int>(rows.front().size());
    }

    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) return QString::fromUtf8(tr_text(MAP_NAME));
        return QAccessibleWidget::text(t);
    }
    int childCount() const override { return lines() * columns(); }
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= childCount()) return nullptr;
        return cell(index / columns(), index % columns());
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        for (int i = 0; i < childCount(); ++i) {
            // Comparing pointers works because cell() hands out the same object each time for the
            // same place.
            if (this->child(i) == child) return i;
        }
        return -1;
    }
    QAccessibleInterface* focusChild() const override {
        if (!map()->hasFocus()) return nullptr;
        const MapCell at = map()->cell_cursor();
        // The cursor may lie outside a map that has become smaller, and then no child has the
        // focus.
        return map()->cell_row(at) >= 0 ? cell(at.line, at.column) : nullptr;
    }

    QAccessibleInterface* cell(int line, int column) const {
        const int key = line * 16 + column;
        auto at = cells_.find(key);
        if (at == cells_.end()) {
            auto* iface = new MapCellAccessible(map(), {line, column});
            at = cells_.emplace(key, QAccessible::registerAccessibleInterface(iface)).first;
        }
        return QAccessible::accessibleInterface(at->second);
    }

    QAccessibleInterface* cellAt(int row, int column) const override {
        if (row < 0 || column < 0 || row >= lines() || column >= columns()) return nullptr;
        return cell(row, column);
    }
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QString columnDescription(int column) const override {
        const KarnaughLayout& m = map()->model().layout;
        if (column < 0 || column >= static_cast<int>(m.col_labels.size())) return {};
        // Variables "CD" with the label "10" read "CD = 10".
        return QString::fromStdString(m.col_vars + " = " + m.col_labels[column]);
    }
    QString rowDescription(int row) const override {
        const KarnaughLayout& m = map()->model().layout;
        if (row < 0 || row >= static_cast<int>(m.row_labels.size())) return {};
        return QString::fromStdString(m.row_vars + " = " + m.row_labels[row]);
    }
    int columnCount() const override { return columns(); }
    int rowCount() const override { return lines(); }
    // The map has a cell cursor but no selection. The table interface requires these functions, so
    // they report nothing selected and refuse each request to select.
    int selectedCellCount() const override { return 0; }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    QList<QAccessibleInterface*> selectedCells() const override { return {}; }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent*) override {}

private:
    // Mutable because the const functions of the interface create cells on demand. It keeps ids,
    // which QAccessible turns back into objects.
    mutable std::map<int, QAccessible::Id> cells_;
};

QAccessibleInterface* map_factory(const QString& class_name, QObject* object) {
    // Qt asks with the class name from the meta-object, namespace included, so this text must
    // follow a renaming of the class. A null result lets Qt try its other factories.
    if ((class_name == QLatin1String("logikon::KarnaughMapWidget")) && object != nullptr && object->isWidgetType()) {
        return new MapAccessible(static_cast<KarnaughMapWidget*>(object));
    }
    return nullptr;
}

}  // namespace

void install_map_accessibility() {
    // Each map widget's constructor calls this, but the factory needs installing once for the
    // whole program.
    static bool installed = false;
    if (installed) return;
    installed = true;
    QAccessible::installFactory(map_factory);
}

// Gives the row number held by a cell, or -1 outside the map. Drawing the cursor, the cell text
// and the accessible cells rely on that -1 to notice a place that the current model no longer has.
int KarnaughMapWidget::cell_row(MapCell cell) const {
    const auto& rows = model_.layout.cell_rows;
    if (cell.line < 0 || cell.line >= static_cast<int>(rows.size())) return -1;
    if (cell.column < 0 || cell.column >= static_cast<int>(rows[cell.line].size())) return -1;
    return rows[cell.line][cell.column];
}

// Builds the sentence read out for a cell. Row 6 with variables "AB" and "CD", labels "01" and
// "10" and the value 1 gives "m6, A=0 B=1 C=1 D=0: 1". Names and values are paired character by
// character, so a variable's name must be a single byte. The model must hold a label for each line
// and column.
QString KarnaughMapWidget::cell_text(MapCell cell) const {
    const int row = cell_row(cell);
    if (row < 0) return {};
    const KarnaughLayout& m = model_.layout;
    std::string text = "m" + std::to_string(row) + ", ";
    std::string names = m.row_vars + m.col_vars;
    std::string values = m.row_labels[cell.line] + m.col_labels[cell.column];
    for (std::size_t i = 0; i < names.size() && i < values.size(); ++i) {
        text += names[i];
        text += '=';
        text += values[i];
        text += i + 1 < names.size() ? " " : "";
    }
    const auto& shown = model_.values;
    // A cell for which the model has no value yet is still read out, without the part after the
    // colon.
    if (cell.line < static_cast<int>(shown.size()) && cell.column < static_cast<int>(shown[cell.line].size())) {
        text += ": " + shown[cell.line][cell.column];
    }
    return QString::fromStdString(text);
}

// Moves the cursor and wraps it at the edges, as opposite edges of a Karnaugh map are neighbours:
// in a map of 4 columns, one step left of column 0 lands on column 3. An empty map leaves the
// cursor where it was.
void KarnaughMapWidget::set_cell_cursor(MapCell cell) {
    const auto& rows = model_.layout.cell_rows;
    if (rows.empty()) return;
    cell_cursor_ = {wrap(cell.line, static_cast<int>(rows.size())),
                    wrap(cell.column, static_cast<int>(rows[0].size()))};
    update();
    if (auto* iface = QAccessible::queryAccessibleInterface(this)) {
        // focusChild gives null while the map lacks the focus, so a cursor moved by other means is
        // not announced over whatever the user is working in.
        if (QAccessibleInterface* focused = iface->focusChild()) {
            QAccessibleEvent focus(focused, QAccessible::Focus);
            QAccessible::updateAccessibility(&focus);
        }
    }
}

bool KarnaughMapWidget::cell_cursor_key(const QKeyEvent& event) {
    // Keys held with Ctrl or Alt are left for shortcuts. The result tells keyPressEvent whether
    // the key is used up; false lets it try the zoom keys.
    if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
    const MapCell at = cell_cursor_;
    switch (event.key()) {
        case Qt::Key_Left:
            set_cell_cursor({at.line, at.column - 1});
            return true;
        case Qt::Key_Right:
            set_cell_cursor({at.line, at.column + 1});
            return true;
        case Qt::Key_Up:
            set_cell_cursor({at.line - 1, at.column});
            return true;
        case Qt::Key_Down:
            set_cell_cursor({at.line + 1, at.column});
            return true;
        case Qt::Key_Space:
            // Space passes false and Enter true, which is how the receiver tells the two apart.
            // Returning true keeps Enter from reaching a default button of the surrounding window.
            cell_key(false);
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            cell_key(true);
            return true;
        default:
            return false;
    }
}

void KarnaughMapWidget::paint_cell_cursor(QPainter& painter) const {
    if (!hasFocus() || cell_row(cell_cursor_) < 0) return;
    const QRectF cell = cell_rect(cell_cursor_.line, cell_cursor_.column);
    painter.setBrush(Qt::NoBrush);
    // A solid black frame lies under yellow dashes, so the cursor shows on light and dark colours
    // alike. Set 2 pixels in with a pen 3 wide, it covers from 0.5 to 3.5 pixels inside the cell
    // and does not touch its neighbours.
    painter.setPen(QPen(QColor(0, 0, 0), 3));
    painter.drawRect(cell.adjusted(2, 2, -2, -2));
    painter.setPen(QPen(QColor(255, 200, 0), 3, Qt::DashLine));
    painter.drawRect(cell.adjusted(2, 2, -2, -2));
}

}  // namespace logikon
