/*
 * Turns a circuit, a one-line function exercise or an assignment into a CircuitReport, then lays
 * that report out on a paged device or into PDF bytes. The building functions fill a local report
 * and move it to the caller as their last step, so a failure leaves the caller's report untouched.
 * Painting hands the report's parts in a fixed order to ReportPainter, whose blocks share one
 * vertical position y_ in points: each block makes sure it has room, draws at y_ and moves it on.
 * ReportParts decides whether a block shows its answers or leaves blank lines and cells, so the
 * answer sheet and the worksheet share one layout.
 */
#include "report/report.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPen>
#include <QString>
#include <algorithm>
#include <array>
#include <span>
#include <sstream>

#include "circuit/circuit_function.h"
#include "circuit/gate.h"
#include "circuit/grading.h"
#include "circuit/kinds.h"
#include "circuit/message_sink.h"
#include "circuit/result_text.h"
#include "circuit/solver.h"
#include "drawing/geometry.h"
#include "drawing/wires.h"
#include "logic/karnaugh.h"
#include "raster/image_canvas.h"
#include "raster/vector_canvas.h"
#include "texts/texts.h"

namespace logikon {

namespace {

// Strings marked with N_ are stored as they stand here and go through tr_text where they are used;
// a new label needs both steps.
constexpr const char* HEADING_CIRCUIT = N_("ΚΥΚΛΩΜΑ");
constexpr const char* HEADING_RESULTS = N_("ΕΚΦΡΑΣΕΙΣ");
constexpr const char* HEADING_TABLE = N_("ΠΙΝΑΚΑΣ ΑΛΗΘΕΙΑΣ");
constexpr const char* HEADING_OUTPUT = N_("ΕΞΟΔΟΣ ");
constexpr const char* LABEL_MINTERMS = N_("ΕΛΑΧΙΣΤΟΡΟΙ");
constexpr const char* LABEL_MAXTERMS = N_("ΜΕΓΙΣΤΟΡΟΙ");
constexpr const char* LABEL_SOP = N_("ΕΛΑΧΙΣΤΟ ΑΘΡΟΙΣΜΑ ΓΙΝΟΜΕΝΩΝ");
constexpr const char* LABEL_POS = N_("ΕΛΑΧΙΣΤΟ ΓΙΝΟΜΕΝΟ ΑΘΡΟΙΣΜΑΤΩΝ");
constexpr const char* LABEL_MAP = N_("ΧΑΡΤΗΣ KARNAUGH");
constexpr const char* LABEL_PAGE = N_("ΣΕΛΙΔΑ ");
constexpr const char* PROGRAM_NAME = "LOGIKON";
constexpr const char* LABEL_NAME = N_("ΟΝΟΜΑ");
constexpr const char* LABEL_CLASS = N_("ΤΜΗΜΑ");
constexpr const char* LABEL_DATE = N_("ΗΜΕΡΟΜΗΝΙΑ");
constexpr const char* HEADING_TASK = N_("ΕΚΦΩΝΗΣΗ");
constexpr const char* EXERCISE_TITLE = N_("ΑΣΚΗΣΗ");
constexpr const char* EXERCISE_STATEMENT_HEAD = N_("Η συνάρτηση F");
constexpr const char* EXERCISE_STATEMENT_TAIL =
    N_(": συμπληρώστε τον χάρτη Karnaugh, βρείτε το ελάχιστο άθροισμα γινομένων και το ελάχιστο γινόμενο αθροισμάτων.");
constexpr const char* EXERCISE_OUTPUT = "F";
constexpr const char* LABEL_OUTPUTS = N_("ΕΞΟΔΟΙ: ");
constexpr const char* LABEL_POINT = N_(" μονάδα");
constexpr const char* LABEL_POINTS = N_(" μονάδες");
constexpr const char* LABEL_GATES = N_("ΕΠΙΤΡΕΠΟΜΕΝΕΣ ΠΥΛΕΣ: ");
constexpr const char* LABEL_AT_MOST = N_(" έως ");
constexpr const char* LABEL_MINIMAL = N_("ΖΗΤΕΙΤΑΙ ΕΛΑΧΙΣΤΗ ΜΟΡΦΗ: ");
constexpr const char* MINIMAL_SOP = N_("άθροισμα γινομένων");
constexpr const char* MINIMAL_POS = N_("γινόμενο αθροισμάτων");
constexpr const char* MINIMAL_EITHER = N_("άθροισμα γινομένων ή γινόμενο αθροισμάτων");
// The answer sheet's loops, one colour each, in turn.
const QColor LOOP_COLOURS[] = {QColor(200, 30, 30), QColor(30, 90, 200),  QColor(20, 140, 60),
                               QColor(190, 110, 0), QColor(140, 40, 170), QColor(0, 140, 150)};

// The circuit's picture: the main canvas drawn at half its usual size, so
// that its labels, whose size does not follow the canvas's, stay legible
// once the picture is scaled to the page.
constexpr int PICTURE_WIDTH = 768;
// picture() takes the block's height from this ratio: on a paintable width of 510 points the
// picture is 510 * 324 / 768, about 215 points high.
constexpr int PICTURE_HEIGHT = 324;

// Sizes in points.
constexpr double POINTS_PER_INCH = 72;
constexpr double TITLE_SIZE = 14;
constexpr double HEADING_SIZE = 10;
constexpr double TEXT_SIZE = 8.5;
constexpr double FOOTER_SIZE = 7;
constexpr double GAP = 10;
constexpr double CELL_WIDTH = 20;
// This is also the line pitch of the values in output(), so it has to stay above TEXT_SIZE with
// room for accents and descenders.
constexpr double CELL_HEIGHT = 12;
constexpr double MAP_CELL = 20;
constexpr double PDF_MARGIN_MM = 15;
constexpr int PDF_RESOLUTION = 300;

const QColor RULE_COLOUR(120, 120, 120);
const QColor FRAME_COLOUR(170, 170, 170);

QString text(const std::string& s) {
    return QString::fromUtf8(s);
}

// An expression cut into lines no wider than width: a line breaks only
// after a term of the outermost sum ("XY'+") or after a parenthesised sum
// of the outermost product ("(X+Y)"), never inside a term; a term wider
// than the line keeps a line of its own.
std::vector<std::string> wrapped_expression(const std::string& expression, double width, const QFontMetricsF& metrics) {
    // First cuts the expression into pieces that may not be broken, then fills lines with them
    // greedily. "XY'+(X+Y)Z" gives the pieces "XY'+", "(X+Y)" and "Z": the inner plus is met at
    // depth 1 and so cuts nothing.
    std::vector<std::string> pieces;
    std::string piece;
    int depth = 0;
    for (char c : expression) {
        piece += c;
        if (c == '(') ++depth;
        if (c == ')') --depth;
        // The depth has already been lowered for a closing parenthesis, so the one that ends an
        // outermost sum is seen at depth 0 and stays at the end of its piece.
        if (depth == 0 && (c == '+' || c == ')')) {
            pieces.push_back(piece);
            piece.clear();
        }
    }
    if (!piece.empty()) pieces.push_back(piece);
    std::vector<std::string> lines;
    for (const std::string& p : pieces) {
        // The joined text is measured as a whole rather than by adding up piece widths. The first
        // piece starts a line without being measured, which is how an overlong one gets a line of
        // its own.
        if (!lines.empty() && metrics.horizontalAdvance(text(lines.back() + p)) <= width) {
            lines.back() += p;
        } else {
            lines.push_back(p);
        }
    }
    // Only an empty expression leaves no pieces; it still yields one empty line, so the result is
    // never an empty list.
    if (lines.empty()) lines.push_back(expression);
    return lines;
}

// Empty lines in the middle are kept, a final newline adds no extra line, and an empty string
// gives no lines.
std::vector<std::string> split_lines(const std::string& s) {
    std::vector<std::string> lines;
    std::istringstream in(s);
    std::string line;
    while (std::getline(in, line)) lines.push_back(line);
    return lines;
}

// Lays the report out top to bottom in points, from the top-left corner of
// the device's paintable area, starting a new page when a block does not fit.
class ReportPainter {
public:
    ReportPainter(QPainter& painter, QPagedPaintDevice& device) : p_(painter), device_(device) {
        // A device that reports no resolution is treated as 72 dots per inch, which makes the page
        // scale 1 and keeps the later divisions by dpi_ away from zero.
        dpi_ = device.logicalDpiY() > 0 ? device.logicalDpiY() : POINTS_PER_INCH;
        const QRectF area = device.pageLayout().paintRect(QPageLayout::Point);
        width_ = area.width();
        height_ = area.height();
        // Needs dpi_ to be set already, since the page's scale is worked out from it.
        start_page();
    }

    int pages() const { return pages_; }

    // Makes no check for room, because it is meant to be the first block on the first page. It
    // moves y_ on by 14 * 1.6 + 10 = 32.4 points.
    void title(const std::string& name) {
        set_font(TITLE_SIZE, true);
        p_.drawText(QRectF(0, y_, width_, TITLE_SIZE * 2), Qt::AlignLeft | Qt::AlignTop, text(name));
        y_ += TITLE_SIZE * 1.6;
        p_.setPen(QPen(RULE_COLOUR, 0.5));
        p_.drawLine(QPointF(0, y_), QPointF(width_, y_));
        y_ += GAP;
    }

    // A line for the student to fill in: name, class and date.
    void header_line() {
        set_font(TEXT_SIZE, true);
        const double h = CELL_HEIGHT * 1.5;
        // Shares of the page width for the three fields; they have to add up to 1 for the line to
        // end at the right margin.
        const double widths[] = {0.5, 0.2, 0.3};
        const char* labels[] = {tr_text(LABEL_NAME), tr_text(LABEL_CLASS), tr_text(LABEL_DATE)};
        double x = 0;
        for (int k = 0; k < 3; ++k) {
            const double w = width_ * widths[k];
            const QString label = text(std::string(labels[k]) + ":");
            p_.drawText(QRectF(x, y_, w, h), Qt::AlignLeft | Qt::AlignBottom, label);
            const double start = x + metrics().horizontalAdvance(label) + 4;
            p_.setPen(QPen(RULE_COLOUR, 0.5));
            p_.drawLine(QPointF(start, y_ + h - 1), QPointF(x + w - GAP, y_ + h - 1));
            // The rule just drawn left a grey pen behind; set_font puts back the black one for the
            // next label.
            set_font(TEXT_SIZE, true);
            x += w;
        }
        y_ += h + GAP;
    }

    // The height in following is reserved together with the heading, so a heading does not end up
    // alone at the foot of a page. A caller that passes its block's full height also keeps that
    // block in one piece, as long as it fits on a page at all.
    void heading(const std::string& heading, double following) {
        ensure(HEADING_SIZE * 1.6 + following);
        set_font(HEADING_SIZE, true);
        p_.drawText(QPointF(0, y_ + ascent()), text(heading));
        y_ += HEADING_SIZE * 1.6;
    }

    // Draws through a VectorCanvas in canvas pixels. The height comes from the canvas's own ratio,
    // so both scale factors are equal and the picture is not distorted.
    void picture(const CIRCUIT_DATA& circuit) {
        const double h = width_ * PICTURE_HEIGHT / PICTURE_WIDTH;
        heading(tr_text(HEADING_CIRCUIT), h);
        p_.save();
        p_.translate(0, y_);
        p_.scale(width_ / PICTURE_WIDTH, h / PICTURE_HEIGHT);
        {
            // The canvas saves the painter's state when made and restores it when destroyed, so it
            // must go at the end of this block, before p_.restore() below, for the saves and
            // restores to pair up.
            VectorCanvas canvas(p_, PICTURE_WIDTH, PICTURE_HEIGHT);
            canvas.SetAutoRedraw(true);
            // Cls paints the whole canvas white, so it has to come before the grid and the
            // circuit.
            canvas.Cls();
            draw_grid(canvas);
            draw_circuit(canvas, circuit, true, false);
        }
        p_.restore();
        p_.setPen(QPen(FRAME_COLOUR, 0.5));
        // With a brush set, drawRect would fill the frame and hide the picture under it.
        p_.setBrush(Qt::NoBrush);
        p_.drawRect(QRectF(0, y_, width_, h));
        y_ += h + GAP;
    }

    // Lines of text, each wrapped at the width where it is too long.
    void lines(const std::vector<std::string>& lines) {
        set_font(TEXT_SIZE, false);
        for (const std::string& line : lines) {
            const QRectF box = p_.boundingRect(QRectF(0, 0, width_, height_), Qt::TextWrapAnywhere, text(line));
            ensure(box.height());
            // ensure() may have drawn a footer and left its small font and grey pen, so the text
            // font is set again before drawing. The one set before the loop is what boundingRect
            // measures the first line with.
            set_font(TEXT_SIZE, false);
            p_.drawText(QRectF(0, y_, width_, box.height()), Qt::TextWrapAnywhere, text(line));
            y_ += box.height();
        }
        y_ += GAP;
    }

    // The result lines with the expressions left to write: the element's
    // name, the arrow and a line to write on.
    void lines_to_fill(const std::vector<std::string>& lines) {
        set_font(TEXT_SIZE, false);
        for (const std::string& line : lines) {
            const std::size_t arrow = line.find("->");
            // Keeps the text up to and including the arrow and drops the expression behind it. A
            // line with no arrow is shown whole and still gets its rule to write on.
            const std::string head = arrow == std::string::npos ? line : line.substr(0, arrow + 2);
            ensure(CELL_HEIGHT * 1.4);
            set_font(TEXT_SIZE, false);
            const QString shown = text(head);
            p_.drawText(QRectF(0, y_, width_, CELL_HEIGHT * 1.4), Qt::AlignLeft | Qt::AlignBottom, shown);
            const double start = metrics().horizontalAdvance(shown) + 6;
            p_.setPen(QPen(RULE_COLOUR, 0.5));
            p_.drawLine(QPointF(start, y_ + CELL_HEIGHT * 1.4 - 2), QPointF(width_ * 0.75, y_ + CELL_HEIGHT * 1.4 - 2));
            y_ += CELL_HEIGHT * 1.4;
        }
        y_ += GAP;
    }

    // Columns come in the order of the row values: the variables first, then the outputs. Widths
    // are fixed before any row is drawn, so header and rows line up.
    void truth_table(const TruthTable& table, bool output_values) {
        const TruthTableColumns& columns = table.columns;
        const double table_height = CELL_HEIGHT * (1 + static_cast<double>(table.rows.size()));
        // The full height, header row included, is reserved here because the rows below make no
        // check of their own. Sixteen rows need 12 * 17 = 204 points besides the heading.
        heading(tr_text(HEADING_TABLE), table_height);
        set_font(TEXT_SIZE, true);
        std::vector<double> widths;
        for (std::size_t i = 0; i < columns.var_names.size(); ++i) widths.push_back(CELL_WIDTH);
        for (const std::string& label : columns.out_labels) {
            // Measured in bold, the font the header is drawn in, with 4 points to spare on each
            // side; short labels keep the variables' cell width.
            widths.push_back(std::max(CELL_WIDTH, metrics().horizontalAdvance(text(label)) + 8));
        }
        std::vector<std::string> header = columns.var_names;
        header.insert(header.end(), columns.out_labels.begin(), columns.out_labels.end());
        const std::size_t variables = columns.var_names.size();
        double total = 0;
        for (double w : widths) total += w;

        // Draws one row at y_ and moves y_ down by one cell. Setting the font here also gives each
        // row a black pen.
        auto row_of = [&](const std::vector<std::string>& fields, bool bold) {
            set_font(TEXT_SIZE, bold);
            double x = 0;
            for (std::size_t i = 0; i < fields.size() && i < widths.size(); ++i) {
                p_.drawText(QRectF(x, y_, widths[i], CELL_HEIGHT), Qt::AlignCenter, text(fields[i]));
                x += widths[i];
            }
            y_ += CELL_HEIGHT;
        };
        const double top = y_;
        row_of(header, true);
        for (const std::vector<int>& row : table.rows) {
            std::vector<std::string> fields;
            // A worksheet's output cells stay empty, to be filled in.
            for (std::size_t i = 0; i < row.size(); ++i) {
                fields.push_back(i < variables || output_values ? std::to_string(row[i]) : std::string());
            }
            row_of(fields, false);
        }
        if (!output_values) {
            p_.setPen(QPen(FRAME_COLOUR, 0.3));
            // Rule r runs under data row r: the first lies at top + 24, below the header and one
            // row.
            for (std::size_t r = 1; r <= table.rows.size(); ++r) {
                const double line_y = top + CELL_HEIGHT * (1 + static_cast<double>(r));
                p_.drawLine(QPointF(0, line_y), QPointF(total, line_y));
            }
        }
        p_.setPen(QPen(RULE_COLOUR, 0.5));
        p_.drawLine(QPointF(0, top + CELL_HEIGHT), QPointF(total, top + CELL_HEIGHT));
        double x = 0;
        for (std::size_t i = 0; i < variables; ++i) x += widths[i];
        p_.setPen(QPen(RULE_COLOUR, 1));
        // The heavier rule parts the variables from the outputs and is left out when either side
        // has no columns. It can be drawn only after the rows, when y_ marks the table's bottom.
        if (variables > 0 && variables < widths.size()) p_.drawLine(QPointF(x, top), QPointF(x, y_));
        p_.setPen(QPen(FRAME_COLOUR, 0.5));
        p_.drawRect(QRectF(0, top, total, y_ - top));
        y_ += GAP;
    }

    // Works in two passes. The first wraps the values and adds up their height, so that the
    // heading can reserve room for the whole block; the second draws the text on the left and the
    // map on the right from the same top edge. An empty string among the values stands for a line
    // to write on, which is how a worksheet gets its blanks.
    void output(const OutputReport& out, const ReportParts& parts) {
        const bool answers = parts.answers;
        const BooleanFunction& f = out.minimal.function;
        const KarnaughLayout map = karnaugh_layout(f.vars);
        std::vector<std::pair<std::string, std::vector<std::string>>> entries = {
            {tr_text(LABEL_MINTERMS), {parts.canonical ? out.minterms : std::string()}},
            {tr_text(LABEL_MAXTERMS), {parts.canonical ? out.maxterms : std::string()}},
        };
        // An answer sheet lists each text of the minimal form as a value of its own; a worksheet
        // gets a single empty one.
        entries.push_back({tr_text(LABEL_SOP), answers ? out.minimal.sop.texts : std::vector<std::string>{""}});
        entries.push_back({tr_text(LABEL_POS), answers ? out.minimal.pos.texts : std::vector<std::string>{""}});
        // The label column and the width left for the values beside the map.
        set_font(TEXT_SIZE, true);
        double label_column = 0;
        for (const auto& entry : entries) {
            label_column = std::max(label_column, metrics().horizontalAdvance(text(entry.first)) + GAP);
        }
        // The grid's columns plus one for the row labels, 100 points for four columns, or more
        // where the map's caption is wider. The caption is measured in the bold font that
        // karnaugh() draws it in.
        const double map_width = std::max(MAP_CELL * (1 + static_cast<double>(map.col_labels.size())),
                                          metrics().horizontalAdvance(text(tr_text(LABEL_MAP))));
        // The 2 * GAP left free is 20 points, just the MAP_CELL by which karnaugh() lets the
        // corner label reach out to the left of the map, so changing either size affects the
        // other.
        const double text_width = std::max(label_column * 2, width_ - map_width - 2 * GAP);
        // A value too long for its place goes on as many lines as it needs,
        // those after the first indented, so that nothing runs under the map.
        set_font(TEXT_SIZE, false);
        const double value_width = text_width - label_column;
        std::vector<std::vector<std::vector<std::string>>> value_lines;
        double text_height = 0;
        for (const auto& entry : entries) {
            std::vector<std::vector<std::string>> lines_of_values;
            for (const std::string& value : entry.second) {
                // Wrapped GAP narrower than the column, so that continuation lines, which are
                // indented by GAP, still fit. metrics() reads the painter's current font, so the
                // regular font has to be set before this.
                lines_of_values.push_back(value.empty() ? std::vector<std::string>{""}
                                                        : wrapped_expression(value, value_width - GAP, metrics()));
                text_height += CELL_HEIGHT * static_cast<double>(lines_of_values.back().size());
            }
            if (lines_of_values.empty()) text_height += CELL_HEIGHT;
            value_lines.push_back(std::move(lines_of_values));
        }
        // One and a half text lines for the caption, then a row of column labels and the grid: 18
        // + 20 * 5 = 118 points for four rows. karnaugh() uses the same offsets, so the two have
        // to change together.
        const double map_height =
            map.cell_rows.empty() ? 0 : CELL_HEIGHT * 1.5 + MAP_CELL * (1 + static_cast<double>(map.cell_rows.size()));
        const std::string vars = variable_letters(f.vars);
        std::string heading_text = tr_text(HEADING_OUTPUT) + out.name;
        if (!vars.empty()) {
            heading_text += " (";
            for (std::size_t i = 0; i < vars.size(); ++i) {
                if (i > 0) heading_text += ' ';
                heading_text += vars[i];
            }
            heading_text += ")";
        }
        // Text and map stand side by side, so the taller one decides the room. Nothing after this
        // call starts a new page, which keeps both on the same one.
        heading(heading_text, std::max(text_height, map_height));
        // Read after the heading, which may have moved to a new page and changed y_.
        const double top = y_;
        for (std::size_t e = 0; e < entries.size(); ++e) {
            set_font(TEXT_SIZE, true);
            p_.drawText(QRectF(0, y_, label_column, CELL_HEIGHT), Qt::AlignLeft | Qt::AlignVCenter,
                        text(entries[e].first));
            set_font(TEXT_SIZE, false);
            for (const std::vector<std::string>& lines_of_value : value_lines[e]) {
                for (std::size_t k = 0; k < lines_of_value.size(); ++k) {
                    const double indent = k == 0 ? 0 : GAP;
                    const QRectF box(label_column + indent, y_, value_width - indent, CELL_HEIGHT);
                    if (lines_of_value[k].empty()) {
                        // A line to write the answer on.
                        p_.setPen(QPen(RULE_COLOUR, 0.5));
                        p_.drawLine(box.bottomLeft() - QPointF(0, 2), box.bottomRight() - QPointF(0, 2));
                        // Brings back the black pen after the grey rule, for values that follow on
                        // the same entry.
                        set_font(TEXT_SIZE, false);
                    } else {
                        p_.drawText(box, Qt::AlignLeft | Qt::AlignVCenter, text(lines_of_value[k]));
                    }
                    y_ += CELL_HEIGHT;
                }
            }
        }
        if (!map.cell_rows.empty()) karnaugh(map, out.minimal, answers, width_ - map_width, top);
        // y_ has followed the text only; the next block must start below whichever of text and map
        // reaches lower.
        y_ = std::max(y_, top + map_height) + GAP;
    }

    // ensure() draws a footer only on a page it is leaving, so the last page gets its footer here.
    // Call it once, after the last block.
    void finish() { footer(); }

private:
    // x0 is the left edge of the row-label column, so the grid itself begins one MAP_CELL further
    // right and, below the caption, one further down. Leaves y_ alone; output() moves it.
    void karnaugh(const KarnaughLayout& map, const Minimisation& minimal, bool answers, double x0, double top) {
        const BooleanFunction& f = minimal.function;
        set_font(TEXT_SIZE, true);
        p_.drawText(QRectF(x0, top, width_ - x0, CELL_HEIGHT), Qt::AlignLeft | Qt::AlignVCenter,
                    text(tr_text(LABEL_MAP)));
        const double y0 = top + CELL_HEIGHT * 1.5;
        set_font(TEXT_SIZE * 0.85, false);
        // A map of one row has no side variables, so the corner names only those across the top.
        const std::string corner = map.row_vars.empty() ? map.col_vars : map.row_vars + "\\" + map.col_vars;
        // The box starts one cell left of the map and ends at x0 + 18, 2 points short of the grid,
        // so a long corner label grows to the left and not into the column labels.
        p_.drawText(QRectF(x0 - MAP_CELL, y0, 2 * MAP_CELL - 2, MAP_CELL), Qt::AlignRight | Qt::AlignVCenter,
                    text(corner));
        for (std::size_t c = 0; c < map.col_labels.size(); ++c) {
            p_.drawText(QRectF(x0 + MAP_CELL * (1 + c), y0, MAP_CELL, MAP_CELL), Qt::AlignCenter,
                        text(map.col_labels[c]));
        }
        for (std::size_t r = 0; r < map.row_labels.size(); ++r) {
            p_.drawText(QRectF(x0, y0 + MAP_CELL * (1 + r), MAP_CELL, MAP_CELL), Qt::AlignCenter,
                        text(map.row_labels[r]));
        }
        set_font(TEXT_SIZE, false);
        p_.setPen(QPen(Qt::black, 0.6));
        for (std::size_t r = 0; r < map.cell_rows.size(); ++r) {
            for (std::size_t c = 0; c < map.cell_rows[r].size(); ++c) {
                const QRectF cell(x0 + MAP_CELL * (1 + c), y0 + MAP_CELL * (1 + r), MAP_CELL, MAP_CELL);
                p_.drawRect(cell);
                if (!answers) continue;
                // Cells are in Gray-code order while the function is indexed by truth-table row;
                // cell_rows translates between them.
                const int v = f.value(map.cell_rows[r][c]);
                // A value below zero is printed as a dash, neither 0 nor 1.
                p_.drawText(cell, Qt::AlignCenter, v < 0 ? QStringLiteral("-") : QString::number(v));
            }
        }
        // Drawn last so that the loops lie over the cell frames. loops() takes the first cover
        // without checking, so the test for an empty list has to stay here.
        if (answers && !minimal.sop.covers.empty()) loops(map, minimal.sop, x0 + MAP_CELL, y0 + MAP_CELL);
    }

    // The loops of the first minimal cover, each a rounded frame of its own
    // colour, inset by its place in the cover so that overlapping loops stay
    // apart; a loop that wraps around an edge is open where it goes on.
    void loops(const KarnaughLayout& map, const MinimalForm& form, double left, double top) {
        // The cover holds indices into form.primes, not the primes themselves.
        const std::vector<int>& cover = form.covers.front();
        for (std::size_t k = 0; k < cover.size(); ++k) {
            const QColor colour = LOOP_COLOURS[k % std::size(LOOP_COLOURS)];
            p_.setPen(QPen(colour, 0.9));
            p_.setBrush(Qt::NoBrush);
            // Insets go 1.5, 2.7, 3.9 and then start over, so the fourth loop shares the first
            // one's inset and is told apart by its colour. Colours repeat from the seventh loop
            // on.
            const double inset = 1.5 + static_cast<double>(k % 3) * 1.2;
            for (const LoopPiece& piece : loop_pieces(map, form.primes[cover[k]].rows)) {
                // A closed side lies inset inside the cells, an open one runs 2 points past them.
                // A piece in column 3, one column wide and open on the right, spans from left +
                // 61.5 to left + 82 with the smallest inset.
                const double x1 = left + MAP_CELL * piece.column + (piece.open_left ? -2 : inset);
                const double y1 = top + MAP_CELL * piece.line + (piece.open_top ? -2 : inset);
                const double x2 = left + MAP_CELL * (piece.column + piece.columns) - (piece.open_right ? -2 : inset);
                const double y2 = top + MAP_CELL * (piece.line + piece.lines) - (piece.open_bottom ? -2 : inset);
                // A loop side can be rounded into its neighbours only when the piece is closed all
                // round; otherwise the closed sides are drawn one by one.
                if (!piece.open_left && !piece.open_right && !piece.open_top && !piece.open_bottom) {
                    p_.drawRoundedRect(QRectF(QPointF(x1, y1), QPointF(x2, y2)), 5, 5);
                    continue;
                }
                // The sides that close the piece.
                if (!piece.open_left) p_.drawLine(QPointF(x1, y1), QPointF(x1, y2));
                if (!piece.open_right) p_.drawLine(QPointF(x2, y1), QPointF(x2, y2));
                if (!piece.open_top) p_.drawLine(QPointF(x1, y1), QPointF(x2, y1));
                if (!piece.open_bottom) p_.drawLine(QPointF(x1, y2), QPointF(x2, y2));
            }
        }
    }

    // Also resets the pen to black. The blocks count on that, so a coloured pen has to be set
    // after this call, and text drawn after a rule needs the call again.
    void set_font(double points, bool bold) {
        QFont font(QString::fromUtf8(SANS_FACE));
        // The painter's scale already turns points into device units.
        font.setPointSizeF(points * POINTS_PER_INCH / dpi_);
        font.setBold(bold);
        p_.setFont(font);
        p_.setPen(Qt::black);
    }

    // Built anew from the painter's font, so it follows the last set_font. Measured against the
    // device, widths come out in the layout's points because set_font has divided the size by the
    // same scale.
    QFontMetricsF metrics() const { return QFontMetricsF(p_.font(), p_.device()); }
    double ascent() const { return metrics().ascent(); }

    void start_page() {
        // Without the reset the scale would multiply page after page: 4.17 at 300 dots per inch
        // would become 17.4 on the second page.
        p_.resetTransform();
        p_.scale(dpi_ / POINTS_PER_INCH, dpi_ / POINTS_PER_INCH);
        y_ = 0;
    }

    // Placed from the page's bottom edge and without touching y_. It leaves the small font and a
    // grey pen behind, so whatever draws next has to set its own.
    void footer() {
        set_font(FOOTER_SIZE, false);
        p_.setPen(RULE_COLOUR);
        p_.drawText(QRectF(0, height_ - FOOTER_SIZE * 1.5, width_, FOOTER_SIZE * 1.5), Qt::AlignRight | Qt::AlignBottom,
                    text(std::string(PROGRAM_NAME) + "  " + tr_text(LABEL_PAGE) + std::to_string(pages_)));
    }

    // Starts a new page unless the next h points fit on this one (or the
    // page is still empty).
    void ensure(double h) {
        // Blocks stop 14 points above the bottom, clear of the 10.5-point footer. On an empty page
        // a block taller than the page is drawn anyway, since a further page would give it no more
        // room.
        if (y_ == 0 || y_ + h <= height_ - FOOTER_SIZE * 2) return;
        // The footer must come before newPage() and the increment, so that it lands on the page
        // being left and carries that page's number.
        footer();
        device_.newPage();
        ++pages_;
        start_page();
    }

    QPainter& p_;
    // Has to be the device p_ is painting on, as newPage() here turns the page for the painter
    // too.
    QPagedPaintDevice& device_;
    double dpi_ = POINTS_PER_INCH;
    double width_ = 0;
    double height_ = 0;
    // The top of the next block, in points from the top of the paintable area; 0 means that
    // nothing has been placed on this page yet.
    double y_ = 0;
    int pages_ = 1;
};

}  // namespace

namespace {

// The expressions of a circuit whose values solve, each as far as it fits:
// an element whose expression would pass MAX_EXPRESSION_LENGTH (or that is
// fed by one) gets the solver's message in its place. The values come from
// the values-only solve.
void fill_expressions(CIRCUIT_DATA& record) {
    // The solve runs on a copy and only its values are taken over, so the rest of the record stays
    // as it was. Its messages go to a log that is dropped.
    CIRCUIT_DATA values = record;
    MessageLog quiet;
    solve_values(values, quiet);
    record.elem_value = values.elem_value;
    // An element is in at most one of these two states. One in neither is still waiting for its
    // inputs or has no expression to give.
    std::array<bool, SLOT_COUNT> known{};
    std::array<bool, SLOT_COUNT> too_long{};
    for (int i = 0; i < SLOT_COUNT; ++i) {
        record.expr[i].clear();
        // The variables are the starting points: the expression of each is its own name.
        if (record.elem_used[i] && element_class(record.kind[i]) == ElementClass::variable) {
            record.expr[i] = kind_name(record.kind[i]);
            known[i] = true;
        }
    }
    // Sweeps over the links until a sweep settles nothing, since a gate may sit in an earlier slot
    // than those feeding it. Each sweep that goes on settles at least one more gate, so the loop
    // ends even when gates feed each other in a ring; those are never ready and keep an empty
    // expression.
    for (bool progress = true; progress;) {
        progress = false;
        for (int s = 0; s < SLOT_COUNT; ++s) {
            const int g = record.link_gate[s];
            if (!record.link_used[s] || !valid_element(g) || !record.elem_used[g] || known[g] || too_long[g]) continue;
            const KindInfo& info = kind_info(record.kind[g]);
            if (info.expression == nullptr) continue;
            std::array<std::string, MAX_INPUT_COUNT> inputs;
            bool ready = true;
            bool fed_too_long = false;
            for (int j = 0; j < info.inputs && ready; ++j) {
                const int src = record.link_in[s][j];
                // A source that is too long counts as ready, so that its mark can pass on to the
                // gates it feeds. The index is checked before it is used on the two arrays.
                ready = valid_element(src) && (known[src] || too_long[src]);
                if (!ready) break;
                fed_too_long = fed_too_long || too_long[src];
                if (known[src]) inputs[j] = record.expr[src];
            }
            if (!ready) continue;
            progress = true;
            const std::span<const std::string> in(inputs.data(), static_cast<std::size_t>(info.inputs));
            // The fed_too_long test must come first: the text of a too-long source was not copied
            // into inputs, so the length worked out from them would be too small. The length is
            // tested before the expression is built.
            if (fed_too_long || gate_expression_length(record.kind[g], in) > MAX_EXPRESSION_LENGTH) {
                too_long[g] = true;
                continue;
            }
            record.expr[g] = gate_expression(record.kind[g], in, quiet);
            known[g] = true;
        }
    }
    // Messages are written only now, after the sweeps, so that none of them could be taken for an
    // expression on the way.
    for (int i = 0; i < SLOT_COUNT; ++i) {
        if (!too_long[i]) continue;
        record.expr[i] = std::string(MSG_EXPRESSION_TOO_LONG_PREFIX) + kind_name(record.kind[i]) +
                         std::to_string(record.elem_number[i]) + MSG_EXPRESSION_TOO_LONG_SUFFIX;
    }
}

}  // namespace

bool gather_report(const CIRCUIT_DATA& record, const std::string& title, MessageSink& sink, CircuitReport& report) {
    CircuitReport r;
    r.title = title;
    bool solver_failed = false;
    // Comes first because the rest relies on a circuit whose values can be solved; on failure the
    // reason has gone to sink.
    if (!compute_truth_table(record, solver_failed, sink, r.table)) return false;
    r.circuit = record;
    // The table solved the values: only an expression too long can stop
    // the solve now, and the report then says which.
    MessageLog long_ones;
    if (solve_circuit(r.circuit, long_ones) == SolveStatus::stopped) fill_expressions(r.circuit);
    // Has to follow the solve and fill_expressions, since the lines are made from the expressions
    // they leave in r.circuit.
    r.result_lines = split_lines(result_text(r.circuit, true, "\n"));
    std::vector<OutputFunction> functions;
    if (!circuit_output_functions(record, sink, functions)) return false;
    for (const OutputFunction& f : functions) {
        OutputReport out;
        out.name = f.name;
        out.minimal = minimise(f.function);
        out.minterms = minterm_list(f.function);
        out.maxterms = maxterm_list(f.function);
        r.outputs.push_back(std::move(out));
    }
    report = std::move(r);
    return true;
}

// With answers, the defaults of ReportParts are taken as they stand. Without them the expressions,
// output columns and both canonical forms are left to fill in, and the name line is added.
ReportParts report_parts(bool answers) {
    ReportParts parts;
    if (answers) return parts;
    parts.answers = false;
    parts.expressions = false;
    parts.output_columns = false;
    parts.canonical = false;
    parts.header_line = true;
    return parts;
}

bool exercise_report(const std::string& line, CircuitReport& report, std::string& message) {
    GradeTarget target;
    // The line is parsed as the expectation for output 1, so a name and an equals sign are put in
    // front of it. That shifts the columns in the parser's messages, which is undone below.
    if (!add_expectation(std::string(kind_name(KIND_OUT)) + "1=" + line, target, message)) {
        // The column counts in the line as given.
        const std::string column = "column ";
        // True only when the message begins with the word; other messages go through unchanged.
        if (message.rfind(column, 0) == 0) {
            const std::size_t colon = message.find(':');
            // Takes the message to read "column N: ...", and the 5 has to match the length of the
            // prefix added above. "column 9:" becomes "column 4:", and a column inside the prefix
            // becomes 1.
            const int at = std::stoi(message.substr(column.size(), colon - column.size())) - 5;
            message = column + std::to_string(std::max(at, 1)) + message.substr(colon);
        }
        return false;
    }
    // The one expectation added above is the first output. The reference points into target, which
    // lives to the end of the function.
    const BooleanFunction& f = target.outputs.front().function;
    CircuitReport r;
    r.title = tr_text(EXERCISE_TITLE);
    r.statement.push_back(tr_text(EXERCISE_STATEMENT_HEAD) + std::string(" (") + variable_letters(f.vars) +
                          ") = " + minterm_list(f) + tr_text(EXERCISE_STATEMENT_TAIL));
    // With no circuit and no table, paint_report goes from the task straight to the output block
    // with its map.
    r.has_circuit = false;
    r.has_table = false;
    OutputReport out;
    out.name = EXERCISE_OUTPUT;
    out.minimal = minimise(f);
    out.minterms = minterm_list(f);
    out.maxterms = maxterm_list(f);
    r.outputs.push_back(std::move(out));
    report = std::move(r);
    return true;
}

// Writes the assignment's rules as further lines of the statement, after its text: the outputs
// with their points, then the allowed gates and the minimal form where those are asked for. Cannot
// fail, and fills no outputs, so no answers reach the sheet.
void assignment_report(const Assignment& assignment, CircuitReport& report) {
    CircuitReport r;
    r.title = assignment.title;
    r.statement = split_lines(assignment.text);
    std::string outputs = tr_text(LABEL_OUTPUTS);
    for (std::size_t k = 0; k < assignment.outputs.size(); ++k) {
        const int points = assignment.outputs[k].points;
        if (k > 0) outputs += ", ";
        // Only exactly 1 takes the singular label; 0 and 2 take the plural.
        outputs += kind_name(KIND_OUT) + std::to_string(assignment.outputs[k].number) + " (" + std::to_string(points) +
                   tr_text(points == 1 ? LABEL_POINT : LABEL_POINTS) + ")";
    }
    r.statement.push_back(outputs);
    if (assignment.options.kinds_limited) {
        std::string gates = tr_text(LABEL_GATES);
        for (std::size_t k = 0; k < assignment.options.allowed.size(); ++k) {
            const GateLimit& limit = assignment.options.allowed[k];
            if (k > 0) gates += ", ";
            gates += kind_name(limit.kind);
            // A negative count means that the kind has no upper limit; 0 is a real limit and is
            // printed.
            if (limit.most >= 0) gates += tr_text(LABEL_AT_MOST) + std::to_string(limit.most);
        }
        r.statement.push_back(gates);
    }
    switch (assignment.options.minimal) {
        case MinimalRule::None:
            break;
        case MinimalRule::Sop:
            r.statement.push_back(std::string(tr_text(LABEL_MINIMAL)) + tr_text(MINIMAL_SOP));
            break;
        case MinimalRule::Pos:
            r.statement.push_back(std::string(tr_text(LABEL_MINIMAL)) + tr_text(MINIMAL_POS));
            break;
        case MinimalRule::Either:
            r.statement.push_back(std::string(tr_text(LABEL_MINIMAL)) + tr_text(MINIMAL_EITHER));
            break;
    }
    r.has_circuit = assignment.has_start;
    r.circuit = assignment.start;
    r.has_table = false;
    report = std::move(r);
}

int paint_report(QPainter& painter, QPagedPaintDevice& device, const CircuitReport& report, bool answers) {
    return paint_report(painter, device, report, report_parts(answers));
}

int paint_report(QPainter& painter, QPagedPaintDevice& device, const CircuitReport& report, const ReportParts& parts) {
    // ReportPainter resets the transform and changes font and pen, so the caller's state is saved
    // before it is made and restored after the last footer.
    painter.save();
    ReportPainter layout(painter, device);
    layout.title(report.title);
    if (parts.header_line) layout.header_line();
    if (!report.statement.empty()) {
        // Reserves only one line after the heading, so that a long text may run on to the next
        // page; lines() checks the room line by line.
        layout.heading(tr_text(HEADING_TASK), CELL_HEIGHT);
        layout.lines(report.statement);
    }
    if (report.has_circuit) layout.picture(report.circuit);
    if (report.has_circuit && !report.result_lines.empty()) {
        layout.heading(tr_text(HEADING_RESULTS), CELL_HEIGHT);
        if (parts.expressions) {
            layout.lines(report.result_lines);
        } else {
            layout.lines_to_fill(report.result_lines);
        }
    }
    if (report.has_table) layout.truth_table(report.table, parts.output_columns);
    for (const OutputReport& out : report.outputs) layout.output(out, parts);
    layout.finish();
    painter.restore();
    // Read at the end, when the count includes the pages begun along the way.
    return layout.pages();
}

QByteArray report_pdf(const CircuitReport& report, bool answers) {
    return report_pdf(report, report_parts(answers));
}

QByteArray report_pdf(const CircuitReport& report, const ReportParts& parts) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        // The block makes the painter and then the writer go before bytes is returned, so that the
        // document has been written out to the buffer by then.
        QPdfWriter writer(&buffer);
        // Set before painting, as ReportPainter reads the resolution once, in its constructor.
        writer.setResolution(PDF_RESOLUTION);
        writer.setTitle(text(report.title));
        writer.setCreator(QString::fromUtf8(PROGRAM_NAME));
        // A4 less 15 mm on each side leaves 180 x 267 mm, about 510 x 757 points, for the layout
        // to fill.
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                         QMarginsF(PDF_MARGIN_MM, PDF_MARGIN_MM, PDF_MARGIN_MM, PDF_MARGIN_MM),
                                         QPageLayout::Millimeter));
        QPainter painter;
        // An empty array tells the caller that the PDF could not be started.
        if (!painter.begin(&writer)) return {};
        paint_report(painter, writer, report, parts);
        painter.end();
    }
    return bytes;
}

}  // namespace logikon
