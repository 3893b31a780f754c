/*
 * Drives the truth table command with a scripted modal runner and checks what its window shows,
 * how it is laid out, what it copies and which circuits it refuses. The fixture's show() queues an
 * action, runs the command, and the action gets the open dialog, copies its grid into plain values
 * and then runs the test's own inspection. Checks that need live widgets therefore go in the
 * inspection, while those on texts and widths can follow show(). Circuits come from the sketch
 * helpers or small builders, and messages land in a recording sink. The centring of texts is also
 * tested alone, with made-up character widths.
 */
#include "side_windows/truth_table_dialog.h"

#include <gtest/gtest.h>

#include <QTest>

#include <QApplication>
#include <QClipboard>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QImage>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableWidget>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "circuit/message_sink.h"
#include "circuit/solver.h"
#include "support/circuit_builder.h"
#include "support/circuit_sketch.h"
#include "support/recording_sink.h"
#include "support/scripted_toolkit.h"

namespace logikon {
namespace {

using Strings = std::vector<std::string>;

// What the window showed, read while it was open.
struct Shown {
    // In both text fields "?" stands for a cell without an item, which keeps it apart from the
    // separator column, whose items exist but are empty.
    Strings headers;             // row 0, without padding
    std::vector<Strings> cells;  // rows 1 and on, without padding
    std::vector<int> widths;
};

// Copies texts and widths by value, so that the result holds no pointer into the dialog. Trimming
// takes off the spaces that centre each text, which depend on the font, so tests can compare bare
// texts.
Shown read_grid(const QTableWidget& grid) {
    Shown shown;
    for (int c = 0; c < grid.columnCount(); ++c) {
        const QTableWidgetItem* header = grid.horizontalHeaderItem(c);
        shown.headers.push_back(header ? header->text().trimmed().toStdString() : "?");
        shown.widths.push_back(grid.columnWidth(c));
    }
    for (int r = 0; r < grid.rowCount(); ++r) {
        Strings row;
        for (int c = 0; c < grid.columnCount(); ++c) {
            const QTableWidgetItem* item = grid.item(r, c);
            row.push_back(item ? item->text().trimmed().toStdString() : "?");
        }
        shown.cells.push_back(row);
    }
    return shown;
}

// Runs the command with a runner that inspects the window instead of waiting.
class TruthTableWindow : public ::testing::Test {
protected:
    // Shows circuit and hands the open window to inspect; false when no
    // window opened.
    bool show(const CIRCUIT_DATA& circuit, const std::function<void(TruthTableDialog&)>& inspect = {}) {
        // The action captures by reference, inspect included, so it must not outlive this call;
        // the clear() below drops it when no window took it.
        runner.actions.push_back([&](QDialog& dialog) {
            // The runner deals in plain QDialogs, so the cast also checks the type. The
            // expectation does not stop the action, hence the test of the pointer before it is
            // used.
            auto* window = dynamic_cast<TruthTableDialog*>(&dialog);
            EXPECT_NE(window, nullptr);
            if (window) {
                // Read before inspect runs, so selections or resizes made by a test do not show in
                // the copied grid.
                grid = read_grid(*window->grid());
                if (inspect) inspect(*window);
            }
            return static_cast<int>(QDialog::Accepted);
        });
        // The last argument stands in for repainting the main canvas and only counts its calls.
        show_truth_table(nullptr, circuit, solver_failed, sink, runner, [&] { ++repaints; });
        // The runner takes an action off its queue when it runs a dialog, so an empty queue means
        // a window opened. This relies on show() having queued exactly one action.
        const bool opened = runner.actions.empty();
        // Without this, an action left over from a refused circuit would make the next show() in
        // the same test report wrongly.
        runner.actions.clear();
        return opened;
    }

    RecordingSink sink;
    ScriptedModalRunner runner;
    // Handed to the command as it stands; a test that solves the circuit first sets it from the
    // status of that solve.
    bool solver_failed = false;
    // Adds up over all calls of show() in one test, so comparing it with a row count needs a
    // single call.
    int repaints = 0;
    Shown grid;
};

TEST_F(TruthTableWindow, TypicalCircuitShowsFourRowsOfXAndYWithOut1) {
    // A failed ASSERT in the inspection returns from the lambda only; the checks after show()
    // still run.
    ASSERT_TRUE(show(typical_circuit(), [](TruthTableDialog& window) {
        EXPECT_EQ(window.windowTitle().toStdString(), "ΠΙΝΑΚΑΣ ΑΛΗΘΕΙΑΣ");
        EXPECT_TRUE(window.isModal());
        // The positions below follow from this size: the grid is 557 - 31 = 526 by 358 - 57 = 301,
        // and the button sits at 557 - 82 = 475, 358 - 38 = 320. The test that resizes the window
        // uses the same margins.
        EXPECT_EQ(window.size(), QSize(557, 358));
        const Qt::WindowFlags flags = window.windowFlags();
        EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
        EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
        EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
        EXPECT_NE(window.minimumSize(), window.maximumSize()) << "the border is resizable";

        // The widgets are found by object name, so renaming one in the dialog breaks these
        // lookups.
        QTableWidget* grid = window.findChild<QTableWidget*>("FLEX");
        ASSERT_EQ(grid, window.grid());
        EXPECT_EQ(grid->geometry(), QRect(15, 10, 526, 301));
        // The first column numbers the rows: the minterm index.
        EXPECT_FALSE(grid->verticalHeader()->isHidden());
        ASSERT_EQ(grid->rowCount(), 4);
        for (int r = 0; r < 4; ++r) {
            ASSERT_NE(grid->verticalHeaderItem(r), nullptr);
            EXPECT_EQ(grid->verticalHeaderItem(r)->text(), QString::number(r));
        }

        auto* ok_button = window.findChild<QPushButton*>("Command1");
        ASSERT_NE(ok_button, nullptr);
        EXPECT_EQ(ok_button->text(), "OK");
        EXPECT_EQ(ok_button->geometry(), QRect(475, 320, 66, 26));
        EXPECT_TRUE(ok_button->font().bold());

        // The label stays hidden and serves for its font: widths measured in another font than the
        // grid's would give the wrong number of padding spaces.
        auto* measure_label = window.findChild<QWidget*>("PV");
        ASSERT_NE(measure_label, nullptr);
        EXPECT_TRUE(measure_label->isHidden());
        EXPECT_EQ(measure_label->geometry(), QRect(15, 330, 31, 16));
        EXPECT_EQ(measure_label->font(), grid->font()) << "PV measures in the grid's font";
    }));
    EXPECT_EQ(grid.headers, (Strings{"X", "Y", "", "OUT1"}));
    // Rows count upwards in binary with the leftmost variable as the highest bit, so row 2 is X=1
    // Y=0. The empty third text is the separator between variables and outputs.
    EXPECT_EQ(grid.cells, (std::vector<Strings>{
                              {"0", "0", "", "0"}, {"0", "1", "", "0"}, {"1", "0", "", "0"}, {"1", "1", "", "1"}}));
    EXPECT_TRUE(sink.messages.empty());
}

// One circuit and the grid it must give. build is a plain function pointer, so only lambdas
// without captures fit. rows is two to the number of variables.
struct GridCase {
    const char* name;
    CIRCUIT_DATA (*build)();
    Strings headers;
    std::size_t rows;  // below the header
    Strings first_column;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// GridCase. Without it a failure would print the raw bytes of the struct.
void PrintTo(const GridCase& c, std::ostream* os) {
    *os << c.name;
}

// Takes the parameter through WithParamInterface because TruthTableWindow already derives from
// Test; TestWithParam would bring in a second Test base.
class TruthTableWindowGrid : public TruthTableWindow, public ::testing::WithParamInterface<GridCase> {};

TEST_P(TruthTableWindowGrid, HeadersAndRows) {
    const GridCase& param = GetParam();
    ASSERT_TRUE(show(param.build()));
    EXPECT_EQ(grid.headers, param.headers);
    ASSERT_EQ(grid.cells.size(), param.rows);
    Strings first;
    // The first column is the highest bit, so it shows both the order of the variables and the
    // order of the rows.
    for (const Strings& row : grid.cells) first.push_back(row[0]);
    EXPECT_EQ(first, param.first_column);
    EXPECT_EQ(repaints, static_cast<int>(param.rows)) << "the main canvas is repainted before every row";
}

// The case names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, TruthTableWindowGrid,
                         ::testing::Values(GridCase{"x_not_out", x_not_out, {"X", "", "OUT1"}, 2, {"0", "1"}},
                                           GridCase{"z_then_w",
                                                    [] {
                                                        // Z is placed before W, yet W must head the first
                                                        // column: columns follow the names, not the order of
                                                        // placing. With two variables W reads 0 0 1 1.
                                                        CircuitSketch s;
                                                        const int z = s.add(KIND_Z);
                                                        s.add(KIND_W);
                                                        s.out_of(z);
                                                        return s.c;
                                                    },
                                                    {"W", "Z", "", "OUT1"},
                                                    4,
                                                    {"0", "0", "1", "1"}},
                                           GridCase{"four_variables",
                                                    [] {
                                                        // Placed in mixed order again; W is the highest of
                                                        // four bits, so it is 0 for the first eight rows and
                                                        // 1 for the last eight.
                                                        CircuitSketch s;
                                                        for (ElementKind kind : {KIND_Z, KIND_X, KIND_W, KIND_Y})
                                                            s.add(kind);
                                                        s.out_of(0);
                                                        return s.c;
                                                    },
                                                    {"W", "X", "Y", "Z", "", "OUT1"},
                                                    16,
                                                    {"0", "0", "0", "0", "0", "0", "0", "0", "1", "1", "1", "1", "1",
                                                     "1", "1", "1"}},
                                           GridCase{"outputs_5_2_9",
                                                    [] {
                                                        CircuitSketch s;
                                                        const int x = s.add(KIND_X);
                                                        // out_of returns the index of the new output, whose
                                                        // number is then overwritten. The numbers are out of
                                                        // order on purpose: the columns must come sorted as
                                                        // OUT2, OUT5, OUT9.
                                                        for (int16_t number : {5, 2, 9})
                                                            s.c.elem_number[s.out_of(x)] = number;
                                                        return s.c;
                                                    },
                                                    {"X", "", "OUT2", "OUT5", "OUT9"},
                                                    2,
                                                    {"0", "1"}}),
                         [](const ::testing::TestParamInfo<GridCase>& info) { return std::string(info.param.name); });

TEST_F(TruthTableWindow, XThroughNotShowsOneThenZero) {
    ASSERT_TRUE(show(x_not_out()));
    EXPECT_EQ(grid.cells, (std::vector<Strings>{{"0", "", "1"}, {"1", "", "0"}}));
}

TEST_F(TruthTableWindow, SeparatorIsOneTwentiethOfAColumn) {
    ASSERT_TRUE(show(typical_circuit()));
    ASSERT_EQ(grid.widths.size(), 4u);
    EXPECT_EQ(grid.widths[0], grid.widths[1]);
    EXPECT_EQ(grid.widths[3], grid.widths[1]);
    // Rounded to the nearest pixel: a column 64 wide would give 3.2, so 3. Below a width of 10 the
    // result would be 0 and the separator would vanish, which the next check excludes.
    EXPECT_EQ(grid.widths[2], static_cast<int>(std::lround(grid.widths[1] / 20.0)));
    EXPECT_GT(grid.widths[2], 0);
}

TEST_F(TruthTableWindow, TextsArePaddedWithTheGridsFont) {
    ASSERT_TRUE(show(typical_circuit(), [](TruthTableDialog& window) {
        const QTableWidget* grid = window.grid();
        const QFontMetricsF metrics(grid->font());
        // The same font and column width as the grid go into center_text, so the expected padding
        // is worked out anew on whatever font the platform supplies.
        auto measure = [&](const QString& s) { return metrics.horizontalAdvance(s); };
        const double w = grid->columnWidth(0);
        EXPECT_EQ(grid->item(3, 3)->text(), center_text("1", w, measure));
        EXPECT_EQ(grid->horizontalHeaderItem(3)->text(), center_text("OUT1", w, measure));
        // Keeps the two comparisons above from passing emptily: in a column too narrow for
        // padding, center_text returns the text unchanged.
        EXPECT_NE(grid->item(3, 3)->text(), "1") << "an ordinary column leaves room to pad a digit";
    }));
}

TEST_F(TruthTableWindow, MoreThanFiftyOneOutputsAllGetColumns) {
    CircuitSketch s;
    const int x = s.add(KIND_X);
    for (int i = 0; i < 60; ++i) s.out_of(x);
    ASSERT_TRUE(show(s.c));
    // One variable, the separator and sixty outputs make 62 columns, so the outputs fill indices 2
    // to 61.
    ASSERT_EQ(grid.headers.size(), 62u);
    EXPECT_EQ(grid.headers[2], "OUT1");
    EXPECT_EQ(grid.headers[61], "OUT60");
    // Row 1 is X=1 and each output hangs directly on X, so even the last column must hold a
    // computed value.
    EXPECT_EQ(grid.cells[1][61], "1");
}

TEST_F(TruthTableWindow, TheGridGrowsWithTheWindowAndF1OpensTheHelpAtItsSection) {
    CircuitSketch s;
    const int x = s.add(KIND_X);
    s.add(KIND_Y);
    s.add(KIND_Z);
    s.add(KIND_W);
    s.out_of(x);
    ASSERT_TRUE(show(s.c, [](TruthTableDialog& window) {
        window.show();
        window.resize(900, 700);
        EXPECT_EQ(window.grid()->geometry(), QRect(15, 10, 900 - 31, 700 - 57));
        EXPECT_EQ(window.findChild<QPushButton*>("Command1")->geometry(), QRect(900 - 82, 700 - 38, 66, 26));
        // Tall enough, every one of the sixteen rows is in view.
        window.resize(700, 700);
        QTableWidget* grid = window.grid();
        // Row 15 is the last of the sixteen that four variables give; its top plus its height is
        // its lower edge, in the viewport's coordinates.
        EXPECT_LE(grid->rowViewportPosition(15) + grid->rowHeight(15), grid->viewport()->height());

        bool asked = false;
        window.help_requested = [&] { asked = true; };
        window.activateWindow();
        // Activation depends on the window system and may come later than the call, so the key is
        // sent only once the window is active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        QTest::keyClick(&window, Qt::Key_F1);
        EXPECT_TRUE(asked);
    }));
}

TEST_F(TruthTableWindow, OkClosesTheWindow) {
    ASSERT_TRUE(show(typical_circuit(), [](TruthTableDialog& window) {
        window.show();
        // click() runs the button's handler before it returns, so visibility and result can be
        // read at once. They come from the dialog itself, not from the value the action returns
        // afterwards.
        window.findChild<QPushButton*>("Command1")->click();
        EXPECT_FALSE(window.isVisible());
        EXPECT_EQ(window.result(), QDialog::Accepted);
    }));
}

TEST_F(TruthTableWindow, InsetGridLinesLookSunken) {
    ASSERT_TRUE(show(typical_circuit(), [](TruthTableDialog& window) {
        window.show();
        QTableWidget* grid = window.grid();
        // Grabbing the viewport rather than the grid leaves out the headers, so the image has the
        // same origin as visualItemRect.
        const QImage image = grid->viewport()->grab().toImage();
        const QRect cell = grid->visualItemRect(grid->item(1, 0));
        // Half way down the cell, clear of the horizontal lines, so the samples differ only by the
        // vertical edges.
        const int mid_y = cell.center().y();
        const QColor top_left = image.pixelColor(cell.left(), mid_y);
        const QColor inside = image.pixelColor(cell.left() + 3, mid_y);
        // QRect::right() is left + width - 1, the last pixel column that still belongs to the
        // cell.
        const QColor bottom_right = image.pixelColor(cell.right(), mid_y);
        EXPECT_LT(top_left.lightness(), inside.lightness()) << "shadow on the left edge";
        EXPECT_GT(bottom_right.lightness(), top_left.lightness()) << "light on the right edge";
    }));
}

// A circuit that must be refused, with the full text of the one message. message is a std::string
// because one case joins it from two parts.
struct NoWindowCase {
    const char* name;
    CIRCUIT_DATA (*build)();
    std::string message;
};
void PrintTo(const NoWindowCase& c, std::ostream* os) {
    *os << c.name;
}

class TruthTableNoWindow : public TruthTableWindow, public ::testing::WithParamInterface<NoWindowCase> {};

TEST_P(TruthTableNoWindow, OneMessageAndNoWindow) {
    const NoWindowCase& param = GetParam();
    EXPECT_FALSE(show(param.build()));
    // Checked beside the untouched action: the runner must not have been asked for any dialog.
    EXPECT_TRUE(runner.titles.empty());
    // Compares the whole list, so a second message fails too. It is an ASSERT because the next
    // line reads the first message.
    ASSERT_EQ(sink.texts(), Strings{param.message});
    EXPECT_EQ(sink.messages[0].icon, Icon::Warning);
    // A refusal must not be taken for a failed solver, so the flag keeps its starting value.
    EXPECT_FALSE(solver_failed);
}

INSTANTIATE_TEST_SUITE_P(Cases, TruthTableNoWindow,
                         ::testing::Values(NoWindowCase{"empty", [] { return CIRCUIT_DATA{}; }, MSG_NO_INPUTS_OUTPUTS},
                                           NoWindowCase{"outputs_only",
                                                        [] {
                                                            CircuitSketch s;
                                                            s.add(KIND_OUT);
                                                            return s.c;
                                                        },
                                                        MSG_NO_INPUTS_OUTPUTS},
                                           NoWindowCase{"variables_only",
                                                        [] {
                                                            // Two variables but no output: a missing side on its
                                                            // own gives the same message as an empty circuit.
                                                            CircuitSketch s;
                                                            s.add(KIND_X);
                                                            s.add(KIND_W);
                                                            return s.c;
                                                        },
                                                        MSG_NO_INPUTS_OUTPUTS},
                                           NoWindowCase{"output_heading_no_link",
                                                        [] {
                                                            // Both sides are present here, so the check goes on
                                                            // to the output's link, and the message names the
                                                            // output that has none.
                                                            CircuitSketch s;
                                                            s.add(KIND_X);
                                                            s.add(KIND_OUT);
                                                            return s.c;
                                                        },
                                                        std::string(MSG_PROBLEM_AT) + "OUT1"},
                                           NoWindowCase{"unwired_output",
                                                        [] {
                                                            // The output does have a link, to a NOT that is
                                                            // given no input here, so the fault lies deeper and
                                                            // the message is a different one.
                                                            CircuitSketch s;
                                                            s.add(KIND_X);
                                                            const int n = s.add(KIND_NOT);
                                                            s.out_of(n);
                                                            return s.c;
                                                        },
                                                        MSG_NOT_COMBINATIONAL}),
                         [](const ::testing::TestParamInfo<NoWindowCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(TruthTableWindow, UsersCircuitValuesAndExpressionsStayAsTheyWere) {
    CIRCUIT_DATA user = typical_circuit();
    set_variable_value(user, KIND_X, 1);
    set_variable_value(user, KIND_Y, 1);
    // Solved first, so that values, expressions and used marks hold real results; on an unsolved
    // circuit the comparison below would prove little.
    solver_failed = solve_circuit(user, sink) == SolveStatus::stopped;
    ASSERT_FALSE(solver_failed);
    // Taken after the solve, as the solve itself fills these fields. Building the table goes
    // through all four rows of X and Y, and none of that may reach the user's X=1 Y=1.
    const CIRCUIT_DATA before = user;
    ASSERT_TRUE(show(user));
    for (int i = 0; i < SLOT_COUNT; ++i) {
        EXPECT_EQ(user.elem_value[i], before.elem_value[i]) << i;
        EXPECT_EQ(user.expr[i], before.expr[i]) << i;
        EXPECT_EQ(user.elem_used[i], before.elem_used[i]) << i;
    }
}

// ---------------------------------------------------------------- centring

TEST(CenterText, PadsByAThirdOfTheFreeWidthInSpaces) {
    // Every character 7 wide, a space 3: p = floor((W - 7 len) / 9).
    auto measure = [](const QString& s) {
        double w = 0;
        for (QChar c : s) w += c == QLatin1Char(' ') ? 3 : 7;
        return w;
    };
    struct Case {
        const char* text;
        double width;
        const char* expected;
    };
    // The 9 is three times the width of a space: each side gets a third of the free width. For X
    // in 64 that is 6 spaces a side, taking 7 + 36 = 43, so some slack remains. OUT10000 is 56
    // wide in 40; the negative result must count as no padding.
    const Case cases[] = {
        {"X", 64, "      X      "},    // (64 - 7) / 9 = 6.3
        {"OUT12", 64, "   OUT12   "},  // (64 - 35) / 9 = 3.2
        {"OUT1", 37, " OUT1 "},        // (37 - 28) / 9 = 1 exactly
        {"OUT1", 36.9, "OUT1"},        // just below one space each side
        {"OUT10000", 40, "OUT10000"},  // wider than the column
        {"", 3, ""},                   // the separator's empty header
    };
    for (const Case& c : cases) {
        EXPECT_EQ(center_text(QString::fromUtf8(c.text), c.width, measure).toStdString(), c.expected)
            << c.text << " in " << c.width;
    }
    // Here a space measures 0 as well, which would make the divisor zero; the text must come back
    // unpadded.
    EXPECT_EQ(center_text("0", 64, [](const QString&) { return 0.0; }), "0") << "no width to measure with";
}

// ---------------------------------------------------------------- copying

class TruthTableCopy : public TruthTableWindow {};

// Delivered as the application delivers a key: to the widget, then up to
// its parents while nobody accepts it.
void press_ctrl_c(QWidget* target) {
    // sendEvent delivers before it returns and does not take ownership, so the event can live on
    // the stack and the clipboard can be read straight afterwards.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_C, Qt::ControlModifier, QStringLiteral("c"));
    QApplication::sendEvent(target, &press);
}

TEST_F(TruthTableCopy, WholeTableWhenNothingIsSelected) {
    ASSERT_TRUE(show(typical_circuit(), [](TruthTableDialog& window) {
        // The separator is copied as an empty field, hence the two tabs in a row. Padding is left
        // out, and the last row ends with a line break like the others.
        EXPECT_EQ(window.clipboard_text().toStdString(),
                  "X\tY\t\tOUT1\n"
                  "0\t0\t\t0\n"
                  "0\t1\t\t0\n"
                  "1\t0\t\t0\n"
                  "1\t1\t\t1\n");
    }));
}

TEST_F(TruthTableCopy, SelectedBlockWithGapsLeftEmpty) {
    ASSERT_TRUE(show(typical_circuit(), [](TruthTableDialog& window) {
        QTableWidget* grid = window.grid();
        // The range is top, left, bottom, right: rows 2 and 3 of column Y. With a selection the
        // headers are not copied.
        grid->setRangeSelected(QTableWidgetSelectionRange(2, 1, 3, 1), true);
        EXPECT_EQ(window.clipboard_text().toStdString(), "0\n1\n");
        // Adds to the selection instead of replacing it. The copied block now spans rows 2 to 3
        // and columns 1 to 3, and cells in it that are not selected stay empty: OUT1 in row 2
        // holds 0 but is copied as nothing.
        grid->setRangeSelected(QTableWidgetSelectionRange(3, 3, 3, 3), true);
        EXPECT_EQ(window.clipboard_text().toStdString(), "0\t\t\n1\t\t1\n");
    }));
}

TEST_F(TruthTableCopy, CtrlCFromTheGridOrTheButtonFillsTheClipboard) {
    ASSERT_TRUE(show(typical_circuit(), [](TruthTableDialog& window) {
        window.show();
        QClipboard* clipboard = QApplication::clipboard();
        // A known text first, so that a key press that copies nothing cannot pass on what an
        // earlier test left in the clipboard.
        clipboard->setText("before");
        window.grid()->setRangeSelected(QTableWidgetSelectionRange(3, 0, 3, 3), true);
        press_ctrl_c(window.grid());
        EXPECT_EQ(clipboard->text().toStdString(), "1\t1\t\t1\n");

        // With the selection gone the next copy is the whole table, so its header line tells it
        // apart from the single row copied above.
        window.grid()->clearSelection();
        press_ctrl_c(window.findChild<QPushButton*>("Command1"));
        EXPECT_TRUE(clipboard->text().startsWith("X\tY\t\tOUT1\n"));
        EXPECT_TRUE(window.isVisible()) << "copying does not close the window";
    }));
}

}  // namespace
}  // namespace logikon
