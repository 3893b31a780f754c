// Practice in the simplification window: loops drawn on the map with a real
// pointer (events go to the window and Qt routes them, the drag following
// the mouse grab), checked at once; the derivation box; a new exercise.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QWindow>
#include <string>

#include "circuit/circuit.h"
#include "side_windows/practice_map_widget.h"
#include "side_windows/practice_panel.h"
#include "side_windows/simplification_window.h"
#include "support/circuit_builder.h"

namespace logikon {
namespace {

// X'Z' over W X Y Z: Σm(0,2,8,10), the four corners of the map.
CIRCUIT_DATA corners_circuit() {
    CIRCUIT_DATA r;
    // W and Y feed no gate. They are placed so that the function is over four variables: with X
    // and Z alone the map would shrink to 2 by 2 and X'Z' to a single cell.
    place(r, KIND_W, 0, 0, 0);
    const int x = place(r, KIND_X, 0, 1, 0);
    place(r, KIND_Y, 0, 2, 0);
    const int z = place(r, KIND_Z, 0, 3, 0);
    const int not1 = place(r, KIND_NOT, 1, 1, 0);
    const int not2 = place(r, KIND_NOT, 1, 3, 0);
    const int and1 = place(r, KIND_AND, 2, 2, 0);
    const int out1 = place(r, KIND_OUT, 3, 2, 0);
    wire(r, x, not1, 0);
    wire(r, z, not2, 0);
    wire(r, not1, and1, 0);
    wire(r, not2, and1, 1);
    wire(r, and1, out1, 0);
    return r;
}

class Practice : public ::testing::Test {
protected:
    // The order matters. The window must be shown and exposed before the first click, because
    // clicks go to its native handle, and practice must be on before its map is fetched. A failed
    // assertion here also skips the test body, which uses map without checking it.
    void SetUp() override {
        window.follow(corners_circuit());
        window.resize(1400, 900);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        click(window.practice_button());
        ASSERT_TRUE(window.practising());
        map = window.practice()->map();
        ASSERT_TRUE(map->isVisible());
    }

    QWindow* handle() { return window.windowHandle(); }
    // Events are sent to the window, so a point inside a widget has to be turned into window
    // coordinates first.
    QPoint at(QWidget* w, QPointF p) { return w->mapTo(&window, p.toPoint()); }
    // The centre of a cell, lines and columns counted on past the edges.
    QPoint cell(double line, double column) {
        // Positions are extrapolated from the top-left cell, which relies on cells of equal size.
        // cell(-1, -1) is therefore half a cell above and left of the grid, a point that no real
        // cell_rect could give.
        const QRectF first = map->cell_rect(0, 0);
        return at(map,
                  QPointF(first.left() + (column + 0.5) * first.width(), first.top() + (line + 0.5) * first.height()));
    }
    void click(QWidget* w) { QTest::mouseClick(handle(), Qt::LeftButton, {}, at(w, w->rect().center())); }
    // The moves between press and release pass through the midpoint, so the map sees a drag under
    // way and not just its two ends. The keys go with the press and the release.
    void drag(QPoint from, QPoint to, Qt::KeyboardModifiers keys = {}) {
        QTest::mousePress(handle(), Qt::LeftButton, keys, from);
        QTest::mouseMove(handle(), (from + to) / 2);
        QTest::mouseMove(handle(), to);
        QTest::mouseRelease(handle(), Qt::LeftButton, keys, to);
    }
    // Dereferences the last check without testing it, so call it only after a gesture that has
    // been judged.
    const LoopCheck& last() { return *map->last_check(); }
    std::string loop_message() { return window.practice()->loop_message_label()->text().toStdString(); }
    std::string cover_message() { return window.practice()->cover_label()->text().toStdString(); }

    // The argument is the exam mode flag. With true there would be no practice button for SetUp to
    // click.
    SimplificationWindow window{false};
    PracticeMapWidget* map = nullptr;
};

TEST_F(Practice, FourCornersByDraggingPastTwoEdges) {
    // Bit n of the mask stands for row n: 0x0505 has bits 0, 2, 8 and 10 set.
    EXPECT_EQ(map->function().on, 0x0505);
    // From the top-left cell up and left past the edges: the map wraps.
    drag(cell(0, 0), cell(-1, -1));
    ASSERT_EQ(map->loops().size(), 1u);
    EXPECT_EQ(last().verdict, LoopVerdict::Prime);
    EXPECT_EQ(last().rows, 0x0505);
    EXPECT_EQ(last().text, "X'Z'");
    EXPECT_NE(loop_message().find("X'Z'"), std::string::npos) << loop_message();
    EXPECT_TRUE(map->cover().complete);
    EXPECT_TRUE(map->cover().minimal);
    EXPECT_NE(cover_message().find("F = X'Z'"), std::string::npos) << cover_message();
    EXPECT_EQ(map->model().loops.size(), 1u);
}

TEST_F(Practice, FourCornersByCtrlClicks) {
    QTest::mouseClick(handle(), Qt::LeftButton, {}, cell(0, 0));
    // Row 0 alone is a legal loop of one cell, but it has neighbouring 1s to grow into.
    EXPECT_EQ(last().verdict, LoopVerdict::CanGrow);
    // Ctrl adds rows 2 and 8 to the same loop instead of starting new ones. Three cells are not a
    // power of two, hence BadSize until row 10 joins them.
    for (auto [l, c] : {std::pair{0, 3}, {3, 0}})
        QTest::mouseClick(handle(), Qt::LeftButton, Qt::ControlModifier, cell(l, c));
    ASSERT_EQ(map->loops().size(), 1u);
    EXPECT_EQ(last().verdict, LoopVerdict::BadSize) << loop_message();
    QTest::mouseClick(handle(), Qt::LeftButton, Qt::ControlModifier, cell(3, 3));
    ASSERT_EQ(map->loops().size(), 1u);
    EXPECT_EQ(last().text, "X'Z'");
    // A Ctrl+click on a cell of the loop takes it out again.
    QTest::mouseClick(handle(), Qt::LeftButton, Qt::ControlModifier, cell(3, 3));
    // Bits 0, 2 and 8 are left: only row 10 went.
    EXPECT_EQ(last().rows, 0x0105);
}

TEST_F(Practice, RefusedLoopNamesItsZeroAndGoesWithTheNextLoop) {
    // Takes rows 0 and 1. Row 1 has Z=1, so X'Z' is 0 there, and that is the cell to be marked and
    // named.
    drag(cell(0, 0), cell(0, 1));
    ASSERT_EQ(map->loops().size(), 1u);
    EXPECT_EQ(last().verdict, LoopVerdict::ContainsZero);
    EXPECT_EQ(map->model().marked_row, 1);
    EXPECT_NE(loop_message().find("κελί 1"), std::string::npos) << loop_message();
    // A refused loop stays in loops() with its verdict but is kept out of the loops drawn by the
    // model, and it covers nothing.
    EXPECT_TRUE(map->model().loops.empty());
    EXPECT_FALSE(map->cover().complete);
    drag(cell(0, 0), cell(0, -1));
    // Still one loop: the pair of rows 0 and 2 took the refused loop's place instead of joining
    // it.
    ASSERT_EQ(map->loops().size(), 1u);
    EXPECT_EQ(last().verdict, LoopVerdict::CanGrow);
    EXPECT_NE(loop_message().find(TEXT_CAN_GROW), std::string::npos) << loop_message();
    // The way it can grow is drawn: the larger loop, dashed.
    EXPECT_EQ(map->model().extra_loop.rows, 0x0505);
    EXPECT_NE(cover_message().find("ακάλυπτοι"), std::string::npos) << cover_message();
}

TEST_F(Practice, RightPressRemovesALoopAndRestartRemovesAll) {
    // Three loops: W'X'Z' on rows 0 and 2, WX'Z' on rows 8 and 10, then X'Z' on all four.
    drag(cell(0, 0), cell(0, -1));
    drag(cell(3, 0), cell(3, -1));
    drag(cell(0, 0), cell(-1, -1));
    ASSERT_EQ(map->loops().size(), 3u);
    // Each loop's 1s lie in the other two.
    EXPECT_EQ(map->cover().redundant, (std::vector<bool>{true, true, true}));
    EXPECT_NE(window.practice()->loops_label()->text().toStdString().find("περιττός"), std::string::npos);
    // Row 0 lies in both W'X'Z' and X'Z', but one press removes one loop, the later one. The two
    // pairs that remain share no row, so neither is redundant any more.
    QTest::mouseClick(handle(), Qt::RightButton, {}, cell(0, 0));
    ASSERT_EQ(map->loops().size(), 2u);
    EXPECT_EQ(map->loops().back().text, "WX'Z'");
    EXPECT_EQ(map->cover().redundant, (std::vector<bool>{false, false}));
    click(window.practice()->restart_button());
    EXPECT_TRUE(map->loops().empty());
    EXPECT_TRUE(map->model().loops.empty());
}

TEST_F(Practice, DerivationMarksTheFirstWrongLine) {
    QPlainTextEdit* box = window.practice()->derivation_box();
    box->setPlainText(QStringLiteral("W'X'Z'+WX'Z'\nX'Z'(W'+W)\nX'Z'\nX'"));
    // Read straight after the text is set, so the lines must be checked as part of the text change
    // and not on a later timer.
    const std::string result = window.practice()->derivation_result_label()->text().toStdString();
    EXPECT_NE(result.find("γραμμή 2: ✓"), std::string::npos) << result;
    EXPECT_NE(result.find("γραμμή 3: ✓"), std::string::npos) << result;
    EXPECT_NE(result.find("γραμμή 4: ✗"), std::string::npos) << result;
    EXPECT_EQ(box->extraSelections().size(), 3);
}

// A derivation can start from the circuit's own expression for the output.
TEST_F(Practice, DerivationStartsFromTheCircuitsExpression) {
    QPushButton* from_circuit = window.practice()->from_circuit_button();
    ASSERT_TRUE(from_circuit->isEnabled());
    QPlainTextEdit* box = window.practice()->derivation_box();
    box->setPlainText(QStringLiteral("X'Z'(W+W')"));
    click(from_circuit);
    EXPECT_EQ(box->toPlainText(), QStringLiteral("(X')(Z')\nX'Z'(W+W')"));
    const std::string result = window.practice()->derivation_result_label()->text().toStdString();
    EXPECT_NE(result.find("γραμμή 2: ✓"), std::string::npos) << result;
    // An exercise has no circuit behind it.
    click(window.new_exercise_button());
    EXPECT_FALSE(from_circuit->isEnabled());
}

TEST_F(Practice, NewExerciseFillsTheMapAndLeavingPracticeShowsTheFormsAgain) {
    click(window.new_exercise_button());
    EXPECT_TRUE(window.practising());
    EXPECT_EQ(map->function().var_count(), 4);
    EXPECT_NE(map->function().on, 0);
    EXPECT_EQ(window.practice()->function_label()->text().left(6), QStringLiteral("ΑΣΚΗΣΗ"));
    // Taken by value, since the next click replaces the map's function and a reference could then
    // be compared with itself.
    const BooleanFunction first = map->function();
    click(window.new_exercise_button());
    EXPECT_NE(map->function(), first);
    // The same button switches practice off and on. The later click must bring back the circuit's
    // own function, not the last exercise.
    click(window.practice_button());
    EXPECT_FALSE(window.practising());
    EXPECT_FALSE(window.practice()->isVisible());
    EXPECT_TRUE(window.map()->isVisible());
    // Back to practice: the output's map again.
    click(window.practice_button());
    EXPECT_EQ(map->function().on, 0x0505);
}

// Outside the fixture, because SetUp clicks a button that is null here. Asking for practice
// directly must also be harmless when there is no panel to show.
TEST(PracticeExam, NoPracticeInExamMode) {
    SimplificationWindow window(true);
    EXPECT_EQ(window.practice(), nullptr);
    EXPECT_EQ(window.practice_button(), nullptr);
    window.set_practising(true);
    EXPECT_FALSE(window.practising());
}

}  // namespace
}  // namespace logikon

namespace logikon {
namespace {

// The same loop with the keys alone: the arrows carry the cell cursor
// (round the map's edges), Space takes cells in, Enter ends the loop; the
// map reads as an accessible table whose focused cell follows the cursor.
TEST_F(Practice, KeysDrawALoopOnTheMapAndTheMapIsAnAccessibleTable) {
    map->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(map->hasFocus());
    auto key = [this](Qt::Key k) { QTest::keyClick(handle(), k); };
    key(Qt::Key_Space);  // m0 at the top left
    key(Qt::Key_Left);   // round to the last column: m2
    key(Qt::Key_Space);
    key(Qt::Key_Up);  // round to the last line: m10
    key(Qt::Key_Space);
    key(Qt::Key_Right);  // m8
    key(Qt::Key_Space);
    key(Qt::Key_Return);
    ASSERT_EQ(map->loops().size(), 1u);
    EXPECT_EQ(last().rows, 0x0505);
    EXPECT_EQ(last().text, "X'Z'");

    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(map);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->role(), QAccessible::Table);
    ASSERT_NE(table->tableInterface(), nullptr);
    EXPECT_EQ(table->tableInterface()->rowCount(), 4);
    EXPECT_EQ(table->tableInterface()->columnCount(), 4);
    EXPECT_EQ(table->tableInterface()->columnDescription(1), "YZ = 01");
    ASSERT_NE(table->focusChild(), nullptr);
    EXPECT_EQ(table->focusChild()->text(QAccessible::Name), "m8, W=1 X=0 Y=0 Z=0: 1");
    QAccessibleInterface* cell = table->tableInterface()->cellAt(0, 1);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->role(), QAccessible::Cell);
    EXPECT_EQ(cell->text(QAccessible::Name), "m1, W=0 X=0 Y=0 Z=1: 0");
}

}  // namespace
}  // namespace logikon
