#include "side_windows/simplification_window.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>
#include <string>
#include <vector>

#include "circuit/circuit.h"
#include "logic/karnaugh.h"
#include "side_windows/karnaugh_map_widget.h"
#include "support/circuit_builder.h"

namespace logikon {
namespace {

using Lines = std::vector<std::vector<std::string>>;

// X'Z+YZ' over X Y Z: Σm(1,2,3,6). The slots of its parts, for edits.
struct SopCircuit {
    CIRCUIT_DATA record;
    // Slots stay -1 until sop_circuit fills them. They index the record in the same struct, so the
    // two must be kept together.
    int x = -1, z = -1, and1 = -1, or1 = -1, out1 = -1;
};

SopCircuit sop_circuit() {
    SopCircuit c;
    CIRCUIT_DATA& r = c.record;
    c.x = place(r, KIND_X, 0, 0, 0);
    const int y = place(r, KIND_Y, 0, 1, 0);
    c.z = place(r, KIND_Z, 0, 2, 0);
    // NOT1 and AND1 make X'Z, NOT2 and AND2 make YZ', and OR1 joins them. Parts that no test edits
    // have their slots in local variables only.
    const int not1 = place(r, KIND_NOT, 1, 0, 0);
    c.and1 = place(r, KIND_AND, 1, 1, 0);
    const int not2 = place(r, KIND_NOT, 1, 2, 0);
    const int and2 = place(r, KIND_AND, 2, 1, 0);
    c.or1 = place(r, KIND_OR, 2, 2, 0);
    c.out1 = place(r, KIND_OUT, 3, 2, 0);
    wire(r, c.x, not1, 0);
    wire(r, not1, c.and1, 0);
    wire(r, c.z, c.and1, 1);
    wire(r, c.z, not2, 0);
    wire(r, y, and2, 0);
    wire(r, not2, and2, 1);
    wire(r, c.and1, c.or1, 0);
    wire(r, and2, c.or1, 1);
    wire(r, c.or1, c.out1, 0);
    return c;
}

// A two-input gate of kind on a and b into a new output; the output's slot.
int gate_into_output(CIRCUIT_DATA& r, ElementKind kind, int a, int b, int col, int row) {
    const int gate = place(r, kind, col, row, 0);
    const int out = place(r, KIND_OUT, 3, row, 0);
    wire(r, a, gate, 0);
    wire(r, b, gate, 1);
    wire(r, gate, out, 0);
    return out;
}

// (X XNOR Y) + (Y XOR Z) = Σm(0,1,2,5,6,7): a cyclic core with two minimal
// sums of products, X'Y'+YZ'+XZ and X'Z'+Y'Z+XY.
CIRCUIT_DATA two_cover_circuit() {
    CIRCUIT_DATA r;
    const int x = place(r, KIND_X, 0, 0, 0);
    const int y = place(r, KIND_Y, 0, 1, 0);
    const int z = place(r, KIND_Z, 0, 2, 0);
    // The XNOR gives rows 0, 1, 6 and 7 and the XOR rows 1, 2, 5 and 6; the OR of the two has 1s
    // everywhere but rows 3 and 4.
    const int xnor1 = place(r, KIND_XNOR, 1, 0, 0);
    const int xor1 = place(r, KIND_XOR, 1, 2, 0);
    wire(r, x, xnor1, 0);
    wire(r, y, xnor1, 1);
    wire(r, y, xor1, 0);
    wire(r, z, xor1, 1);
    gate_into_output(r, KIND_OR, xnor1, xor1, 2, 1);
    return r;
}

// All the texts a user can see in the window and its children, rich text
// read as plain text, the places where long forms may break taken out.
std::vector<std::string> visible_texts(const QWidget& window) {
    std::vector<QString> texts{window.windowTitle()};
    // Goes through a text document so that tags inside a formula cannot split it and hide a match.
    const auto plain = [](const QString& html) {
        QTextDocument d;
        d.setHtml(html);
        return d.toPlainText();
    };
    // The walk does not ask whether a widget is visible, so a text held by a hidden widget counts
    // too. A check that something is absent is the stricter for it; a check that something is
    // present does not prove it is on screen.
    for (const QWidget* w : window.findChildren<QWidget*>()) {
        if (const auto* label = qobject_cast<const QLabel*>(w)) texts.push_back(plain(label->text()));
        if (const auto* edit = qobject_cast<const QLineEdit*>(w)) texts.push_back(edit->text());
        if (const auto* button = qobject_cast<const QAbstractButton*>(w)) texts.push_back(button->text());
        if (const auto* browser = qobject_cast<const QTextBrowser*>(w)) texts.push_back(browser->toPlainText());
        if (const auto* list = qobject_cast<const QComboBox*>(w)) {
            // Takes the whole list, not just the chosen entry, since the user can open it.
            for (int i = 0; i < list->count(); ++i) texts.push_back(list->itemText(i));
        }
        texts.push_back(w->toolTip());
    }
    std::vector<std::string> result;
    // Removes the zero-width spaces in place. With one left after the plus sign, a search for
    // "X'Z+YZ'" would fail although the user sees exactly that.
    for (QString& t : texts) result.push_back(t.remove(QChar(0x200B)).toStdString());
    return result;
}

// Matches parts of a text, so a form is found inside a longer sentence. A short form such as X'Z
// is also found inside X'Z+YZ', which matters when checking that it is absent.
bool any_contains(const std::vector<std::string>& texts, const std::string& what) {
    for (const std::string& t : texts) {
        if (t.find(what) != std::string::npos) return true;
    }
    return false;
}

std::string plain(const QLabel* label) {
    QTextDocument d;
    d.setHtml(label->text());
    return d.toPlainText().remove(QChar(0x200B)).toStdString();
}

// Keeps the order of the map's loops. Tests compare it with the order of the terms in the cover,
// so a reordering counts as a failure.
std::vector<std::string> loop_texts(const SimplificationWindow& w) {
    std::vector<std::string> texts;
    for (const MapLoop& loop : w.map()->model().loops) texts.push_back(loop.text);
    return texts;
}

class SimplificationWindowTest : public ::testing::Test {
protected:
    // Types text into the answer box and presses Enter; the verdict.
    static std::string answer(SimplificationWindow& w, const QString& text) {
        w.answer_box()->setFocus();
        // Without clearing, the new keys would be added to the previous answer, as several tests
        // give more than one answer to the same window.
        w.answer_box()->clear();
        QTest::keyClicks(w.answer_box(), text);
        QTest::keyClick(w.answer_box(), Qt::Key_Return);
        // Enter is handled before keyClick returns, so the verdict can be read at once.
        return plain(w.verdict_label());
    }
};

TEST_F(SimplificationWindowTest, FollowsAnEditAndAValueChange) {
    SopCircuit c = sop_circuit();
    SimplificationWindow w(false);
    w.follow(c.record);
    ASSERT_EQ(w.output_list()->count(), 1);
    EXPECT_EQ(w.output_list()->currentText().toStdString(), "OUT1");
    const std::vector<std::string> texts = visible_texts(w);
    EXPECT_TRUE(any_contains(texts, "Σm(1,2,3,6)"));
    EXPECT_TRUE(any_contains(texts, "ΠM(0,4,5,7)"));
    EXPECT_TRUE(any_contains(texts, "X'Y'Z+X'YZ'+X'YZ+XYZ'"));
    EXPECT_EQ(plain(w.cover_label(false)), "X'Z+YZ'");
    EXPECT_EQ(plain(w.cover_label(true)), "(Y+Z)(X'+Z')");
    EXPECT_EQ(loop_texts(w), (std::vector<std::string>{"X'Z", "YZ'"}));
    EXPECT_EQ(w.map()->model().current_row, 0);

    // The output now takes AND1 alone: X'Z.
    c.record.link_in[find_link_slot(c.record, c.out1)][0] = static_cast<int16_t>(c.and1);
    w.follow(c.record);
    EXPECT_EQ(plain(w.cover_label(false)), "X'Z");
    EXPECT_EQ(w.map()->model().values, (Lines{{"0", "1", "1", "0"}, {"0", "0", "0", "0"}}));
    EXPECT_TRUE(any_contains(visible_texts(w), "Σm(1,3)"));
    EXPECT_FALSE(any_contains(visible_texts(w), "Σm(1,2,3,6)"));

    // X = 1, Z = 1: the present row is 5, marked on the map and named.
    set_variable_value(c.record, KIND_X, 1);
    set_variable_value(c.record, KIND_Z, 1);
    w.follow(c.record);
    EXPECT_EQ(w.map()->model().current_row, 5);
    EXPECT_TRUE(any_contains(visible_texts(w), "X=1 Y=0 Z=1 (γραμμή 5)"));
}

TEST_F(SimplificationWindowTest, AFailedSolveShowsTheSolversMessageInsteadOfStaleResults) {
    SopCircuit c = sop_circuit();
    SimplificationWindow w(false);
    w.show();
    w.follow(c.record);
    ASSERT_TRUE(w.cover_label(false)->isVisibleTo(&w));
    const int16_t kept = c.record.link_in[find_link_slot(c.record, c.and1)][1];
    c.record.link_in[find_link_slot(c.record, c.and1)][1] = -1;
    w.follow(c.record);
    EXPECT_TRUE(w.message_label()->isVisibleTo(&w));
    EXPECT_EQ(w.message_label()->text().toStdString(), "ΠΡΟΒΛΗΜΑ ΣΤΗΝ AND1");
    EXPECT_FALSE(w.cover_label(false)->isVisibleTo(&w));
    EXPECT_FALSE(w.map()->isVisibleTo(&w));
    EXPECT_EQ(w.shown(), nullptr);
    EXPECT_EQ(w.copied_text().toStdString(), "ΑΠΛΟΠΟΙΗΣΗ\nΠΡΟΒΛΗΜΑ ΣΤΗΝ AND1\n");

    c.record.link_in[find_link_slot(c.record, c.and1)][1] = kept;
    w.follow(c.record);
    EXPECT_FALSE(w.message_label()->isVisibleTo(&w));
    EXPECT_EQ(plain(w.cover_label(false)), "X'Z+YZ'");

    w.follow(CIRCUIT_DATA{});
    EXPECT_EQ(w.message_label()->text().toStdString(), "ΔΕΝ ΒΡΕΘΗΚΑΝ ΕΙΣΟΔΟΙ - ΕΞΟΔΟΙ");
}

// The map of each output, in the truth table's order of outputs. (Circuits
// have no don't-cares: the model's own test covers the map's '-'.)
TEST_F(SimplificationWindowTest, MapCellsForTwoThreeAndFourVariables) {
    CIRCUIT_DATA r;
    const int w_ = place(r, KIND_W, 0, 0, 0);
    const int x = place(r, KIND_X, 0, 1, 0);
    const int y = place(r, KIND_Y, 0, 2, 0);
    const int z = place(r, KIND_Z, 0, 3, 0);
    gate_into_output(r, KIND_AND, w_, x, 1, 0);  // OUT1 = WX
    gate_into_output(r, KIND_XOR, y, z, 1, 1);   // OUT2 = Y xor Z
    SimplificationWindow w(false);
    w.follow(r);
    ASSERT_EQ(w.output_list()->count(), 2);
    EXPECT_EQ(w.map()->model().layout.row_vars, "WX");
    EXPECT_EQ(w.map()->model().layout.col_vars, "YZ");
    // WX is 1 on rows 12 to 15, the line WX=11. That is the third line, because the lines run 00,
    // 01, 11, 10.
    EXPECT_EQ(w.map()->model().values,
              (Lines{{"0", "0", "0", "0"}, {"0", "0", "0", "0"}, {"1", "1", "1", "1"}, {"0", "0", "0", "0"}}));
    // Choosing another output redraws the map from the circuit already held, with no new follow.
    w.output_list()->setCurrentIndex(1);
    EXPECT_EQ(w.map()->model().values,
              (Lines{{"0", "1", "0", "1"}, {"0", "1", "0", "1"}, {"0", "1", "0", "1"}, {"0", "1", "0", "1"}}));
    // W and X feed only the other output, but they still give this map its four equal lines. The
    // cover drops them.
    EXPECT_EQ(plain(w.cover_label(false)), "Y'Z+YZ'");

    // Two variables: X NAND Y.
    CIRCUIT_DATA two;
    // C++ leaves open which of the two place calls runs first, so X may get either slot. Nothing
    // here depends on it, as the slots are passed straight on to the gate.
    gate_into_output(two, KIND_NAND, place(two, KIND_X, 0, 0, 0), place(two, KIND_Y, 0, 1, 0), 1, 0);
    // The second output was selected, and this circuit has one. The window has to fall back to an
    // output that exists.
    w.follow(two);
    EXPECT_EQ(w.map()->model().layout.row_vars, "X");
    EXPECT_EQ(w.map()->model().layout.col_vars, "Y");
    EXPECT_EQ(w.map()->model().values, (Lines{{"1", "1"}, {"1", "0"}}));

    // Three variables.
    w.follow(sop_circuit().record);
    EXPECT_EQ(w.map()->model().layout.col_labels, (std::vector<std::string>{"00", "01", "11", "10"}));
    // Column 11 comes before 10, so row 3 stands left of row 2. The 1 in the second line is row 6,
    // at YZ=10.
    EXPECT_EQ(w.map()->model().values, (Lines{{"0", "1", "1", "1"}, {"0", "0", "0", "1"}}));
}

// X'Z' over W X Y Z: the four corners, each piece open towards the edges it
// touches, so its border runs along the inner sides only.
TEST_F(SimplificationWindowTest, ACornerLoopIsDrawnAsFourOpenCornerPieces) {
    CIRCUIT_DATA r;
    // W = X = 1: the present row's frame (row 12) stays off the corners.
    place(r, KIND_W, 0, 0, 0, 1);
    place(r, KIND_Y, 0, 1, 0);
    gate_into_output(r, KIND_NOR, place(r, KIND_X, 0, 2, 0, 1), place(r, KIND_Z, 0, 3, 0), 1, 0);
    SimplificationWindow w(false);
    w.follow(r);
    ASSERT_EQ(loop_texts(w), (std::vector<std::string>{"X'Z'"}));
    KarnaughMapWidget& map = *w.map();
    // Room for the map at its normal size (it shrinks to the room it gets).
    w.resize(1400, 1100);
    w.show();
    QCoreApplication::processEvents();
    const QImage image = map.grab().toImage();
    const QColor loop = KarnaughMapWidget::loop_colour(0);
    const auto near_loop_colour = [&](QPoint p) {
        const QColor c = image.pixelColor(p);
        return std::abs(c.red() - loop.red()) < 60 && std::abs(c.green() - loop.green()) < 60 &&
               std::abs(c.blue() - loop.blue()) < 60;
    };
    const auto tinted = [&](QPoint p) {
        const QColor c = image.pixelColor(p);
        return c.red() > 200 && c.green() < 235 && c.green() > 150;
    };
    const double inset = map.cell_rect(0, 0).width() * 0.07;
    struct Corner {
        int line, column;
        int inner_dx, inner_dy;  // towards the map's middle
    };
    for (const Corner& k : {Corner{0, 0, 1, 1}, Corner{0, 3, -1, 1}, Corner{3, 0, 1, -1}, Corner{3, 3, -1, -1}}) {
        const QRectF cell = map.cell_rect(k.line, k.column);
        const QPointF centre = cell.center();
        // The borders on the inner sides, none on the outer sides.
        const double half = cell.width() / 2 - inset;
        const QPoint inner_vertical =
            QPointF(centre.x() + k.inner_dx * half, centre.y() + cell.height() * 0.3 * -k.inner_dy).toPoint();
        const QPoint inner_horizontal =
            QPointF(centre.x() + cell.width() * 0.3 * -k.inner_dx, centre.y() + k.inner_dy * half).toPoint();
        const QPoint outer_vertical = QPointF(centre.x() - k.inner_dx * half, centre.y()).toPoint();
        const QPoint outer_horizontal =
            QPointF(centre.x() + cell.width() * 0.3 * k.inner_dx, centre.y() - k.inner_dy * half).toPoint();
        EXPECT_TRUE(near_loop_colour(inner_vertical)) << k.line << "," << k.column;
        EXPECT_TRUE(near_loop_colour(inner_horizontal)) << k.line << "," << k.column;
        EXPECT_TRUE(tinted(outer_vertical)) << k.line << "," << k.column;
        EXPECT_TRUE(tinted(outer_horizontal)) << k.line << "," << k.column;
    }
    // The middle of the map has no loop.
    EXPECT_EQ(image.pixelColor(map.cell_rect(1, 1).topLeft().toPoint() + QPoint(20, 6)), QColor(Qt::white));
}

TEST_F(SimplificationWindowTest, StepsThroughEveryMinimalCover) {
    SimplificationWindow w(false);
    w.follow(two_cover_circuit());
    // A reference into the window's current result, so the window must not follow another circuit
    // while m is in use.
    const Minimisation& m = *w.shown();
    ASSERT_EQ(m.sop.texts.size(), 2u);
    std::vector<std::string> seen;
    for (int k = 0; k < 2; ++k) {
        EXPECT_EQ(w.cover_count_label(false)->text().toStdString(), std::to_string(k + 1) + " από 2");
        seen.push_back(plain(w.cover_label(false)));
        std::vector<std::string> primes;
        // A cover is a list of indexes into primes, and the map must draw precisely those primes
        // in that order.
        for (int p : m.sop.covers[static_cast<std::size_t>(k)])
            primes.push_back(m.sop.primes[static_cast<std::size_t>(p)].text);
        EXPECT_EQ(loop_texts(w), primes);
        // The button goes grey on the last cover. The second round still clicks it, and
        // shown_cover staying at 1 afterwards shows that stepping neither wraps round nor runs
        // past the end.
        EXPECT_EQ(w.next_cover_button(false)->isEnabled(), k == 0);
        QTest::mouseClick(w.next_cover_button(false), Qt::LeftButton);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"X'Y'+YZ'+XZ", "X'Z'+Y'Z+XY"}));
    EXPECT_EQ(w.shown_cover(false), 1);
    // The steps show the cyclic core and Petrick's product.
    EXPECT_NE(w.steps(false)->toPlainText().toStdString().find("ΜΕΘΟΔΟΣ PETRICK"), std::string::npos);
    EXPECT_NE(w.steps(false)->toPlainText().toStdString().find("ΟΥΣΙΩΔΕΙΣ ΠΡΩΤΟΓΕΝΕΙΣ ΟΡΟΙ"), std::string::npos);
    // The product of sums has its own covers; its loops go on the map.
    QRadioButton* pos_loops = nullptr;
    // The radio button is found by its text, so the wording here must match the window's letter
    // for letter.
    for (QRadioButton* b : w.findChildren<QRadioButton*>()) {
        if (b->text() == QStringLiteral("ΓΙΝΟΜΕΝΟ ΑΘΡΟΙΣΜΑΤΩΝ")) pos_loops = b;
    }
    ASSERT_NE(pos_loops, nullptr);
    QTest::mouseClick(pos_loops, Qt::LeftButton);
    EXPECT_TRUE(w.map_shows_pos());
    // The 0s are rows 3 and 4, which differ in all three variables. They cannot share a loop, so
    // each gives a full sum of three letters and a loop of its own.
    EXPECT_EQ(plain(w.cover_label(true)), "(X+Y'+Z')(X'+Y+Z)");
    EXPECT_EQ(loop_texts(w).size(), 2u);
}

// The product under the pointer lights its loop, the loop under the pointer
// its product, and a prime pointed at in the steps shows its own loop.
TEST_F(SimplificationWindowTest, ProductsLoopsAndStepsPointAtEachOther) {
    SimplificationWindow w(false);
    // Room for the cover on one line (the size is clamped to the small
    // offscreen screen when the window is made).
    w.resize(1180, 780);
    w.show();
    w.follow(sop_circuit().record);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    QLabel* label = w.cover_label(false);
    std::vector<int> lit;
    for (int x = 0; x < label->width(); x += 3) {
        QTest::mouseMove(label, QPoint(x, label->height() / 2));
        const int loop = w.map()->model().highlighted_loop;
        if (loop >= 0 && (lit.empty() || lit.back() != loop)) lit.push_back(loop);
    }
    EXPECT_EQ(lit, (std::vector<int>{0, 1}));  // X'Z, then YZ'

    // The pointer on row 6's cell (X=1, YZ=10): inside YZ' alone.
    KarnaughMapWidget* map = w.map();
    QTest::mouseMove(map, map->cell_rect(1, 3).center().toPoint());
    EXPECT_EQ(map->model().highlighted_loop, 1);
    EXPECT_NE(label->text().indexOf(QStringLiteral("underline")), -1);
    QTest::mouseMove(map, map->cell_rect(1, 0).center().toPoint());
    EXPECT_EQ(map->model().highlighted_loop, -1);
    EXPECT_EQ(label->text().indexOf(QStringLiteral("underline")), -1);

    // P2 = X'Y (rows 2 and 3) in the steps.
    const Minimisation& m = *w.shown();
    ASSERT_EQ(m.sop.primes.at(1).text, "X'Y");
    emit w.steps(false)->highlighted(QUrl(QStringLiteral("prime:1")));
    EXPECT_EQ(map->model().extra_loop.rows, (1 << 2) | (1 << 3));
    EXPECT_EQ(map->model().extra_loop.pieces, (std::vector<LoopPiece>{{0, 2, 1, 2}}));
    emit w.steps(false)->highlighted(QUrl());
    EXPECT_TRUE(map->model().extra_loop.pieces.empty());
}

TEST_F(SimplificationWindowTest, EachVerdictOfCheckMyAnswer) {
    SimplificationWindow w(false);
    w.show();
    w.follow(sop_circuit().record);
    EXPECT_EQ(answer(w, QStringLiteral("X'+YZ'")), "ΔΕΝ ΕΙΝΑΙ ΙΣΟΔΥΝΑΜΗ: X=0 Y=0 Z=0: ΚΥΚΛΩΜΑ 0, ΕΣΥ 1");
    EXPECT_EQ(w.map()->model().marked_row, 0);
    // An equivalent answer is checked for static hazards as it is written.
    EXPECT_EQ(answer(w, QStringLiteral("X'Z+YZ'")),
              "ΙΣΟΔΥΝΑΜΗ ΚΑΙ ΕΛΑΧΙΣΤΗ (ΑΘΡΟΙΣΜΑ ΓΙΝΟΜΕΝΩΝ): 2 όροι / 4 γράμματα. ΣΤΑΤΙΚΟΙ ΚΙΝΔΥΝΟΙ: Z: 0→1 με X=0 Y=1");
    EXPECT_EQ(w.map()->model().marked_row, -1);
    EXPECT_EQ(answer(w, QStringLiteral("(Z+Y)(Z'+X')")),
              "ΙΣΟΔΥΝΑΜΗ ΚΑΙ ΕΛΑΧΙΣΤΗ (ΓΙΝΟΜΕΝΟ ΑΘΡΟΙΣΜΑΤΩΝ): 2 όροι / 4 γράμματα. ΣΤΑΤΙΚΟΙ ΚΙΝΔΥΝΟΙ: Z: 0→1 με X=1 "
              "Y=0");
    // Not minimal: the costs, and no minimal expression in the verdict.
    const std::string dear = answer(w, QStringLiteral("X'Z+YZ'+X'Y"));
    EXPECT_EQ(dear, "ΙΣΟΔΥΝΑΜΗ, ΑΛΛΑ ΟΧΙ ΕΛΑΧΙΣΤΗ: 3 όροι / 6 γράμματα, το ελάχιστο 2 / 4. ΧΩΡΙΣ ΣΤΑΤΙΚΟΥΣ ΚΙΝΔΥΝΟΥΣ.");
    for (const char* form : {"X'Z", "YZ'", "Y+Z", "X'+Z'"}) EXPECT_EQ(dear.find(form), std::string::npos);
    const std::string unreadable = answer(w, QStringLiteral("X'Z+*Y"));
    EXPECT_EQ(unreadable.rfind("ΛΑΘΟΣ ΣΤΗΝ ΕΚΦΡΑΣΗ, στήλη 5: ", 0), 0u) << unreadable;
    EXPECT_NE(unreadable.find("X'Z+*Y\n    ^"), std::string::npos) << unreadable;
    EXPECT_EQ(w.answer_box()->cursorPosition(), 4);
    // The check button does what Enter does.
    w.answer_box()->setText(QStringLiteral("X'Z+YZ'"));
    QTest::mouseClick(w.check_button(), Qt::LeftButton);
    EXPECT_EQ(plain(w.verdict_label()).rfind("ΙΣΟΔΥΝΑΜΗ ΚΑΙ ΕΛΑΧΙΣΤΗ", 0), 0u);
}

TEST_F(SimplificationWindowTest, ExamModeHidesTheMinimalFormsLoopsAndSteps) {
    const CIRCUIT_DATA circuit = sop_circuit().record;
    // The minimal forms and the hazard-free ones.
    const std::vector<std::string> minimal = {"X'Z+YZ'", "(Y+Z)(X'+Z')", "X'Z+X'Y+YZ'", "(Y+Z)(X'+Y)(X'+Z')"};
    {
        // The search finds them where they are shown.
        SimplificationWindow normal(false);
        normal.follow(circuit);
        normal.set_showing_hazards(true);
        for (const std::string& form : minimal) {
            EXPECT_TRUE(any_contains(visible_texts(normal), form)) << form;
            EXPECT_NE(normal.copied_text().toStdString().find(form), std::string::npos) << form;
        }
    }
    SimplificationWindow w(true);
    w.show();
    w.follow(circuit);
    const std::vector<std::string> texts = visible_texts(w);
    EXPECT_TRUE(any_contains(texts, "Σm(1,2,3,6)"));
    EXPECT_TRUE(any_contains(texts, "X'Y'Z+X'YZ'+X'YZ+XYZ'"));
    const std::string copied = w.copied_text().toStdString();
    for (const std::string& form : minimal) {
        EXPECT_FALSE(any_contains(texts, form)) << form;
        EXPECT_EQ(copied.find(form), std::string::npos) << form;
    }
    EXPECT_FALSE(any_contains(texts, "ΕΛΑΧΙΣΤΟ ΑΘΡΟΙΣΜΑ ΓΙΝΟΜΕΝΩΝ"));
    EXPECT_FALSE(any_contains(texts, "ΠΡΩΤΟΓΕΝΕΙΣ"));
    EXPECT_TRUE(w.map()->model().loops.empty());
    EXPECT_TRUE(w.map()->model().hazard_pairs.empty());
    EXPECT_EQ(w.hazards_button(), nullptr);
    EXPECT_FALSE(any_contains(texts, "ΚΙΝΔΥΝ"));
    EXPECT_EQ(w.map()->model().values, (Lines{{"0", "1", "1", "1"}, {"0", "0", "0", "1"}}));
    // Equivalent or not, with the row, and nothing about minimality.
    EXPECT_EQ(answer(w, QStringLiteral("X'Z+YZ'+X'Y")), "ΙΣΟΔΥΝΑΜΗ.");
    EXPECT_EQ(answer(w, QStringLiteral("X'Z")), "ΔΕΝ ΕΙΝΑΙ ΙΣΟΔΥΝΑΜΗ: X=0 Y=1 Z=0: ΚΥΚΛΩΜΑ 1, ΕΣΥ 0");
    EXPECT_EQ(w.map()->model().marked_row, 2);
    for (const std::string& form : minimal) EXPECT_FALSE(any_contains(visible_texts(w), form)) << form;
}

TEST_F(SimplificationWindowTest, CopiesPlainTextAndRemembersItsSize) {
    {
        SimplificationWindow w(false);
        w.follow(sop_circuit().record);
        w.copy_to_clipboard();
        const std::string copied = QApplication::clipboard()->text().toStdString();
        EXPECT_NE(copied.find("ΕΛΑΧΙΣΤΟ ΑΘΡΟΙΣΜΑ ΓΙΝΟΜΕΝΩΝ: X'Z+YZ'  (2 όροι / 4 γράμματα, 1 από 1)"),
                  std::string::npos)
            << copied;
        EXPECT_NE(copied.find("X\\YZ 00 01 11 10\n0     0  1  1  1\n1     0  0  0  1\n"), std::string::npos) << copied;
        EXPECT_EQ(copied.find(QString(QChar(0x200B)).toStdString()), std::string::npos);
        EXPECT_EQ(copied.find("<"), std::string::npos);
        w.show();
        w.resize(900, 640);
        w.close();
    }
    // Remembered, but never larger than the screen's free area.
    SimplificationWindow again(false);
    EXPECT_EQ(again.size(), QSize(900, 640).boundedTo(again.screen()->availableGeometry().size()));
}

// The window stands at the right of the screen's free area, as tall as it
// and at most MAX_WIDTH_SHARE of its width, whatever width was remembered;
// a 4-variable map fits the room it gets, its last row included.
TEST_F(SimplificationWindowTest, FitsBesideTheMainWindowAndShowsTheWholeMap) {
    {
        SimplificationWindow w(false);
        w.show();
        w.resize(3000, 2000);  // remembered from a larger screen
        w.close();
    }
    SimplificationWindow w(false);
    for (const QRect available : {QRect(0, 0, 1920, 1040), QRect(0, 0, 1366, 728), QRect(60, 30, 1400, 700)}) {
        const QRect r = w.placement(available);
        EXPECT_EQ(r.right(), available.right());
        EXPECT_EQ(r.top(), available.top());
        EXPECT_EQ(r.height(), available.height());
        EXPECT_LE(r.width(), std::max<double>(available.width() * MAX_WIDTH_SHARE, w.minimumSizeHint().width()));
        EXPECT_LE(r.width(), available.width() - MAIN_WINDOW_ROOM);
        EXPECT_GT(r.width(), 0);
    }

    CIRCUIT_DATA r;
    const int w_ = place(r, KIND_W, 0, 0, 0);
    const int x = place(r, KIND_X, 0, 1, 0);
    const int y = place(r, KIND_Y, 0, 2, 0);
    const int z = place(r, KIND_Z, 0, 3, 0);
    const int left = place(r, KIND_AND, 1, 0, 0);
    wire(r, w_, left, 0);
    wire(r, x, left, 1);
    const int right = place(r, KIND_AND, 1, 1, 0);
    wire(r, y, right, 0);
    wire(r, z, right, 1);
    gate_into_output(r, KIND_OR, left, right, 2, 0);
    w.follow(r);
    w.resize(w.placement(QRect(0, 0, 1366, 728)).size());
    w.show();
    QCoreApplication::processEvents();
    const KarnaughMapWidget* map = w.map();
    ASSERT_EQ(map->model().layout.cell_rows.size(), 4u);
    const QRectF last = map->cell_rect(3, 3);
    EXPECT_LE(last.bottom(), map->height()) << "the last row is on the map";
    EXPECT_LE(last.right(), map->width());
    EXPECT_TRUE(map->visibleRegion().boundingRect().contains(last.toAlignedRect().adjusted(0, 0, -1, -1)))
        << map->width() << "x" << map->height() << " visible " << map->visibleRegion().boundingRect().width() << "x"
        << map->visibleRegion().boundingRect().height() << " window " << w.width() << "x" << w.height() << " cell "
        << last.width();
}

}  // namespace
}  // namespace logikon

namespace logikon {
namespace {

// Beside the main window on a 1920 × 1080 screen the window is about 800
// pixels wide: the hazards' box takes no width from the map, whose last
// column stays in view with the bars.
TEST_F(SimplificationWindowTest, TheHazardsBoxLeavesTheWholeMapInView) {
    SopCircuit c = sop_circuit();
    SimplificationWindow w(false);
    w.follow(c.record);
    w.resize(806, 1040);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    KarnaughMapWidget* map = w.map();
    // QRegion::contains(QRect) asks only for an overlap: the whole cell.
    const auto whole_in_view = [map] {
        const QRegion cell(map->cell_rect(1, 3).toAlignedRect());
        return map->visibleRegion().intersected(cell) == cell;
    };
    ASSERT_TRUE(whole_in_view());
    w.set_showing_hazards(true);
    ASSERT_TRUE(w.hazards_box()->isVisible());
    QApplication::processEvents();
    EXPECT_TRUE(whole_in_view());
}

}  // namespace
}  // namespace logikon
