// The truth table window.
#pragma once

#include <QDialog>
#include <QString>
#include <functional>

#include "circuit/circuit.h"
#include "circuit/truth_table.h"

class QKeyEvent;
class QPushButton;
class QTableWidget;
class QWidget;

namespace logikon {

class MessageSink;
class ModalRunner;

// The truth table command: computes the table of circuit on a private copy and shows it
// modally through runner. redraw_canvas repaints the main canvas before every
// row. The circuit itself is never changed. When the table cannot be made the
// message has been shown and no window opens.
void show_truth_table(QWidget* parent, const CIRCUIT_DATA& circuit, bool& solver_failed, MessageSink& sink,
                      ModalRunner& runner, const std::function<void()>& redraw_canvas);

// t padded with p spaces on each side, p = floor((column_width - w(t)) /
// (3 w(" "))), when p > 0; t itself otherwise. text_width measures in the
// unit of the column widths.
QString center_text(const QString& t, double column_width, const std::function<double(const QString&)>& text_width);

// The window over a computed table. The grid has n + 1 + m columns:
// the variables, a narrow empty separator, the outputs. Its fixed header row
// (row 0 of the table) is the grid's horizontal header, which stays in place
// when the rows scroll; combination r is therefore the grid's row r. Every
// text is padded by center_text, measured in the grid's font on a hidden label.
class TruthTableDialog : public QDialog {
public:
    explicit TruthTableDialog(const TruthTable& table, QWidget* parent = nullptr);

    QTableWidget* grid() const { return grid_; }
    // The selected cells as tab-separated lines (the bounding block, cells
    // outside the selection empty), or the header and every row when nothing
    // is selected; texts without their padding, each line ended by "\n".
    QString clipboard_text() const;
    // Puts clipboard_text() on the clipboard (Ctrl+C).
    void copy_to_clipboard() const;
    // Run by F1: the help at this window's section.
    std::function<void()> help_requested;

protected:
    // The grid grows with the window; the OK button keeps to the lower right.
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void set_up_header(const TruthTableColumns& columns);
    void fill_rows(const TruthTable& table);
    QString centred(const QString& t) const;

    QTableWidget* grid_ = nullptr;
    QPushButton* ok_button_ = nullptr;
    QWidget* measure_widget_ = nullptr;
    // Width of an ordinary column, read before the separator is narrowed.
    double column_width_ = 0;
};

}  // namespace logikon
