/*
 * Shows a computed truth table in a modal window and copies it as tab-separated text. The table is
 * computed first, and the window is made only when that succeeds. The constructor builds the
 * controls, then the header, which fixes the column width used for padding, and then the rows.
 * Cell texts are padded with spaces for display, so the copying code trims them again. Ctrl+C
 * leads to the same copy whether the grid or another control of the window has the focus.
 */
#include "side_windows/truth_table_dialog.h"

#include <QApplication>
#include <QClipboard>
#include <QFont>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>
#include <QStringList>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <algorithm>
#include <cmath>
#include <exception>

#include "circuit/message_sink.h"
#include "raster/image_canvas.h"
#include "side_windows/help_dialog.h"
#include "texts/texts.h"
#include "toolkit/modal_runner.h"

namespace logikon {

namespace {

constexpr const char* WINDOW_CAPTION = N_("ΠΙΝΑΚΑΣ ΑΛΗΘΕΙΑΣ");
constexpr const char* OK_CAPTION = "OK";

// Client area and controls, in pixels.
constexpr int CLIENT_WIDTH = 557;
constexpr int CLIENT_HEIGHT = 358;
// These rectangles hold for the first client size. resizeEvent() takes from them the distances to
// the right and bottom edges that it keeps.
constexpr QRect FLEX_RECT{15, 10, 526, 301};
constexpr QRect COMMAND1_RECT{475, 320, 66, 26};
constexpr QRect PV_RECT{15, 330, 31, 16};
constexpr double COMMAND1_POINT_SIZE = 8.25;
// Width of an ordinary column; the header texts OUT10 and up fit it.
constexpr int DEFAULT_COLUMN_WIDTH = 64;

// The grid hands Ctrl+C to its window instead of copying one cell.
class TruthGrid : public QTableWidget {
public:
    // The callback captures the dialog, which is also the parent of the grid, so the two go away
    // together.
    TruthGrid(std::function<void()> copy, QWidget* parent) : QTableWidget(parent), copy_(std::move(copy)) {}

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (event->matches(QKeySequence::Copy)) {
            // Returning without the base class matters, as its own handling of Ctrl+C would put
            // the current cell on the clipboard over this text.
            copy_();
            event->accept();
            return;
        }
        QTableWidget::keyPressEvent(event);
    }

private:
    std::function<void()> copy_;
};

// Inset grid lines: every cell looks pressed in, shadow on its top and left
// edge, light on its bottom and right edge.
class InsetGridDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        // The cell is painted first so that its background does not cover the edge lines.
        QStyledItemDelegate::paint(painter, option, index);
        const QRect r = option.rect;
        painter->save();
        painter->setPen(option.palette.color(QPalette::Dark));
        painter->drawLine(r.topLeft(), r.topRight());
        painter->drawLine(r.topLeft(), r.bottomLeft());
        // The light lines come second and so take the two corners they share with the dark ones.
        painter->setPen(option.palette.color(QPalette::Light));
        painter->drawLine(r.bottomLeft(), r.bottomRight());
        painter->drawLine(r.topRight(), r.bottomRight());
        painter->restore();
    }
};

// Makes a cell that can be selected but not edited. The item has no owner until it is set in the
// grid, which then deletes it.
QTableWidgetItem* cell_item(const QString& text) {
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(Qt::AlignCenter);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

QString cell_text(const QTableWidget& grid, int row, int column) {
    const QTableWidgetItem* item = grid.item(row, column);
    // A cell without an item counts as empty. Trimming takes off the spaces added by
    // center_text().
    return item ? item->text().trimmed() : QString();
}

}  // namespace

QString center_text(const QString& t, double column_width, const std::function<double(const QString&)>& text_width) {
    const double space = text_width(QStringLiteral(" "));
    // Avoids a division by zero when the font reports no width for a space.
    if (space <= 0) return t;
    // With a column of 64, a text of 8 and a space of 4, p = floor(56 / 12) = 4, and the padded
    // text is 40 wide. Dividing by 3 and not by 2 leaves part of the column free. A text wider
    // than the column gives a negative p and is returned as it is.
    const double p = std::floor((column_width - text_width(t)) / (3 * space));
    if (p <= 0) return t;
    const QString pad(static_cast<int>(p), QLatin1Char(' '));
    return pad + t + pad;
}

TruthTableDialog::TruthTableDialog(const TruthTable& table, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TruthTableDialog"));
    setWindowTitle(QString::fromUtf8(tr_text(WINDOW_CAPTION)));
    setModal(true);
    // A resizable border with a close box and no minimise or maximise box.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    // Qt holds back the resize event of a hidden widget until it is shown, so resizeEvent() finds
    // the grid and the button already made.
    resize(CLIENT_WIDTH, CLIENT_HEIGHT);

    grid_ = new TruthGrid([this] { copy_to_clipboard(); }, this);
    grid_->setObjectName(QStringLiteral("FLEX"));
    grid_->setGeometry(FLEX_RECT);
    // The row numbers, the minterm index of each combination, stand in the
    // grid's vertical header.
    grid_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid_->verticalHeader()->setHighlightSections(false);
    grid_->horizontalHeader()->setDefaultSectionSize(DEFAULT_COLUMN_WIDTH);
    // Lets the separator column be only a few pixels wide.
    grid_->horizontalHeader()->setMinimumSectionSize(1);
    grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid_->horizontalHeader()->setHighlightSections(false);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setWordWrap(false);

    ok_button_ = new QPushButton(QString::fromUtf8(OK_CAPTION), this);
    ok_button_->setObjectName(QStringLiteral("Command1"));
    ok_button_->setGeometry(COMMAND1_RECT);
    QFont button_font(QString::fromUtf8(SANS_FACE));
    button_font.setPointSizeF(COMMAND1_POINT_SIZE);
    button_font.setBold(true);
    ok_button_->setFont(button_font);
    connect(ok_button_, &QPushButton::clicked, this, &QDialog::accept);

    // Never shown: it only carries the font that centred() measures with.
    measure_widget_ = new QWidget(this);
    measure_widget_->setObjectName(QStringLiteral("PV"));
    measure_widget_->setGeometry(PV_RECT);
    measure_widget_->hide();

    // The header comes first because it sets the column count, the measuring font and
    // column_width_, all of which fill_rows() relies on.
    set_up_header(table.columns);
    fill_rows(table);
    grid_->setFocus();

    auto* help_key = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(help_key, &QShortcut::activated, this, [this] {
        // Checked when the key is pressed, since the callback is assigned only after the
        // constructor has finished. Without one F1 does nothing.
        if (help_requested) help_requested();
    });
}

void TruthTableDialog::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // The lower limits, 66 + 30 = 96 wide and 26 + 40 = 66 high, keep the size of the grid
    // positive in a very small window: it is then still 65 by 9.
    const int w = std::max(width(), COMMAND1_RECT.width() + 2 * FLEX_RECT.left());
    const int h = std::max(height(), COMMAND1_RECT.height() + 4 * FLEX_RECT.top());
    // The grid gives up a fixed 557 - 526 = 31 pixels of width and 358 - 301 = 57 of height. In a
    // client area of 900 by 600 it measures 869 by 543, and the button stands at 818, 562.
    grid_->setGeometry(FLEX_RECT.left(), FLEX_RECT.top(), w - (CLIENT_WIDTH - FLEX_RECT.width()),
                       h - (CLIENT_HEIGHT - FLEX_RECT.height()));
    ok_button_->setGeometry(w - (CLIENT_WIDTH - COMMAND1_RECT.left()), h - (CLIENT_HEIGHT - COMMAND1_RECT.top()),
                            COMMAND1_RECT.width(), COMMAND1_RECT.height());
}

QString TruthTableDialog::centred(const QString& t) const {
    const QFontMetricsF metrics(measure_widget_->font());
    return center_text(t, column_width_, [&](const QString& s) { return metrics.horizontalAdvance(s); });
}

void TruthTableDialog::set_up_header(const TruthTableColumns& columns) {
    const int n = static_cast<int>(columns.var_names.size());
    const int m = static_cast<int>(columns.out_labels.size());
    // Must come before the first call of centred(), which measures with this font.
    measure_widget_->setFont(grid_->font());
    grid_->setColumnCount(n + 1 + m);
    // Read while all columns still have the default width. With a single variable, column 1 is the
    // separator itself, so reading it after the narrowing would give the wrong width.
    column_width_ = grid_->columnWidth(1);
    for (int k = 0; k < n; ++k) {
        grid_->setHorizontalHeaderItem(k, cell_item(centred(QString::fromStdString(columns.var_names[k]))));
    }
    grid_->setHorizontalHeaderItem(n, cell_item(centred(QString())));
    // A twentieth of an ordinary column: 64 / 20 = 3.2, rounded to 3 pixels.
    grid_->setColumnWidth(n, static_cast<int>(std::lround(grid_->columnWidth(n - 1) / 20.0)));
    // The delegate draws the cell edges itself, so the lines of the grid are turned off.
    grid_->setShowGrid(false);
    grid_->setItemDelegate(new InsetGridDelegate(grid_));
    for (int o = 0; o < m; ++o) {
        grid_->setHorizontalHeaderItem(n + 1 + o, cell_item(centred(QString::fromStdString(columns.out_labels[o]))));
    }
    grid_->setRowCount(1 << n);
    QStringList numbers;
    // Numbered from 0 so that the label equals the index of the combination. The header would
    // count from 1 on its own.
    for (int r = 0; r < (1 << n); ++r) numbers << QString::number(r);
    grid_->setVerticalHeaderLabels(numbers);
    grid_->viewport()->update();
}

void TruthTableDialog::fill_rows(const TruthTable& table) {
    const int n = static_cast<int>(table.columns.var_names.size());
    for (int r = 0; r < static_cast<int>(table.rows.size()); ++r) {
        // A row holds the values of the variables first and then those of the outputs. With 3
        // variables, row[3] is the first output and goes to column 4.
        const std::vector<int>& row = table.rows[r];
        for (int c = 0; c < static_cast<int>(row.size()); ++c) {
            // The separator column sits between the variables and the outputs.
            const int column = c < n ? c : c + 1;
            grid_->setItem(r, column, cell_item(centred(QString::number(row[c]))));
        }
        auto* separator = cell_item(QString());
        // Enabled but not selectable, so a selection drawn across the separator leaves it out and
        // it copies as an empty field.
        separator->setFlags(Qt::ItemIsEnabled);
        grid_->setItem(r, n, separator);
    }
}

QString TruthTableDialog::clipboard_text() const {
    const QModelIndexList selected = grid_->selectionModel()->selectedIndexes();
    QString text;
    // Adds one line for the columns first to last, where row -1 stands for the header. Tabs are
    // written for skipped cells too, which keeps the columns aligned. The selection is looked up
    // only when only_selected is set, so the header row never reaches the model.
    auto add_line = [&](int row, int first, int last, bool only_selected) {
        for (int c = first; c <= last; ++c) {
            if (c > first) text += QLatin1Char('\t');
            if (!only_selected || grid_->selectionModel()->isSelected(grid_->model()->index(row, c))) {
                text += row < 0 ? grid_->horizontalHeaderItem(c)->text().trimmed() : cell_text(*grid_, row, c);
            }
        }
        text += QLatin1Char('\n');
    };
    if (selected.isEmpty()) {
        // The separator is copied as an empty field, so with two variables the header reads X, Y,
        // an empty field and then the outputs.
        for (int r = -1; r < grid_->rowCount(); ++r) add_line(r, 0, grid_->columnCount() - 1, false);
        return text;
    }
    // The bounds start outside the grid on the opposite sides, so the first selected cell sets all
    // four.
    int top = grid_->rowCount();
    int bottom = -1;
    int left = grid_->columnCount();
    int right = -1;
    for (const QModelIndex& index : selected) {
        top = std::min(top, index.row());
        bottom = std::max(bottom, index.row());
        left = std::min(left, index.column());
        right = std::max(right, index.column());
    }
    // If only row 1, column 0 and row 2, column 2 are selected, the block is 2 lines of 3 fields
    // with 4 of them empty. The header is not part of such a copy.
    for (int r = top; r <= bottom; ++r) add_line(r, left, right, true);
    return text;
}

void TruthTableDialog::copy_to_clipboard() const {
    QApplication::clipboard()->setText(clipboard_text());
}

void TruthTableDialog::keyPressEvent(QKeyEvent* event) {
    // Reached from the OK button, which leaves Ctrl+C to its window.
    if (event->matches(QKeySequence::Copy)) {
        copy_to_clipboard();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void show_truth_table(QWidget* parent, const CIRCUIT_DATA& circuit, bool& solver_failed, MessageSink& sink,
                      ModalRunner& runner, const std::function<void()>& redraw_canvas) {
    try {
        TruthTable table;
        // A false result ends the command before any window is made.
        if (!compute_truth_table(circuit, solver_failed, sink, table, redraw_canvas)) return;
        TruthTableDialog window(table, parent);
        // The references stay valid because the window lives on this stack frame and run_modal()
        // is called within it. The callback is set before the window runs, so F1 works from the
        // start.
        window.help_requested = [&window, &sink] {
            show_help_window(&window, help_file_path(), sink, HELP_SECTION_TRUTH_TABLE);
        };
        runner.run_modal(window);
    } catch (const std::exception&) {
        // A failure while the window is made or shown ends the command
        // without a word; the user's circuit was never touched.
    }
}

}  // namespace logikon
