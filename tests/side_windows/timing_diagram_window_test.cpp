// The hazards view of the simplification window and the timing diagram
// window, driven as a user drives them.
#include "side_windows/timing_diagram_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QTextDocument>
#include <string>
#include <vector>

#include "circuit/circuit.h"
#include "side_windows/karnaugh_map_widget.h"
#include "side_windows/simplification_window.h"
#include "support/circuit_builder.h"

namespace logikon {
namespace {
namespace timing_window {

std::string label_text(const QLabel* label) {
    QTextDocument d;
    d.setHtml(label->text());
    return d.toPlainText().remove(QChar(0x200B)).toStdString();
}

// A label of plain text, the places where long forms may break taken out.
std::string plain_text(const QLabel* label) {
    return label->text().remove(QChar(0x200B)).toStdString();
}

// (X+Z)' over X Y Z: X and Z into NOR1, NOR1 into OUT1, Y on its own.
CIRCUIT_DATA wrapped_pair_circuit() {
    CIRCUIT_DATA c;
    const int x = place(c, KIND_X, 0, 0, 0);
    place(c, KIND_Y, 0, 1, 0);
    const int z = place(c, KIND_Z, 0, 2, 0);
    const int nor1 = place(c, KIND_NOR, 1, 1, 0);
    const int out = place(c, KIND_OUT, 2, 1, 0);
    wire(c, x, nor1, 0);
    wire(c, z, nor1, 1);
    wire(c, nor1, out, 0);
    return c;
}

TEST(HazardsView, MarksTheTextbookPairListsItAndOffersTheHazardFreeForms) {
    SimplificationWindow w(false);
    w.show();
    w.follow(hazard_textbook_circuit(false));
    ASSERT_NE(w.hazards_button(), nullptr);
    EXPECT_TRUE(w.map()->model().hazard_pairs.empty());
    EXPECT_FALSE(w.hazards_box()->isVisible());
    QTest::mouseClick(w.hazards_button(), Qt::LeftButton);
    EXPECT_TRUE(w.hazards_box()->isVisible());
    EXPECT_EQ(w.map()->model().hazard_pairs, (std::vector<std::pair<int, int>>{{2, 3}}));
    EXPECT_EQ(plain_text(w.hazard_list_label()),
              "ΣΤΑΤΙΚΟΙ ΚΙΝΔΥΝΟΙ 1 του X'Z+YZ': Z: 0→1 με X=0 Y=1\n"
              "ΣΤΑΤΙΚΟΙ ΚΙΝΔΥΝΟΙ 0 του (Y+Z)(X'+Z'): Z: 0→1 με X=1 Y=0");
    EXPECT_EQ(
        plain_text(w.hazard_free_label()),
        "ΧΩΡΙΣ ΚΙΝΔΥΝΟΥΣ, ΑΘΡΟΙΣΜΑ ΓΙΝΟΜΕΝΩΝ: X'Z+X'Y+YZ'  (3 όροι / 6 γράμματα, επιπλέον +1 όρος / +2 γράμματα)\n"
        "ΧΩΡΙΣ ΚΙΝΔΥΝΟΥΣ, ΓΙΝΟΜΕΝΟ ΑΘΡΟΙΣΜΑΤΩΝ: (Y+Z)(X'+Y)(X'+Z')  (3 όροι / 6 γράμματα, επιπλέον +1 όρος / +2 "
        "γράμματα)");
    // The map's loops of the product of sums bring its own pairs.
    w.set_map_shows_pos(true);
    EXPECT_EQ(w.map()->model().hazard_pairs, (std::vector<std::pair<int, int>>{{4, 5}}));
    w.set_map_shows_pos(false);
    EXPECT_NE(w.copied_text().toStdString().find("X'Z+X'Y+YZ'"), std::string::npos);

    // A press on the bar across the common edge of cells 2 and 3 asks for
    // the timing of that change.
    QSignalSpy chosen(&w, &SimplificationWindow::hazard_pair_chosen);
    const std::vector<QLineF> bar = w.map()->hazard_bar(0);
    ASSERT_EQ(bar.size(), 1u);
    const QRectF a = w.map()->cell_rect(0, 2);
    const QRectF b = w.map()->cell_rect(0, 3);
    EXPECT_TRUE(a.contains(bar[0].p1()) || b.contains(bar[0].p1()));
    EXPECT_NEAR(bar[0].center().x(), a.right(), 0.5);  // across the edge between them
    QTest::mouseClick(w.map(), Qt::LeftButton, {}, bar[0].center().toPoint());
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen.at(0).at(0).toInt(), 2);
    EXPECT_EQ(chosen.at(0).at(1).toInt(), 3);
    // A press elsewhere asks for nothing.
    QTest::mouseClick(w.map(), Qt::LeftButton, {}, w.map()->cell_rect(1, 0).center().toPoint());
    EXPECT_EQ(chosen.count(), 1);

    QTest::mouseClick(w.hazards_button(), Qt::LeftButton);
    EXPECT_TRUE(w.map()->model().hazard_pairs.empty());
}

TEST(HazardsView, APairAcrossTheMapsEdgeIsTwoHalfBarsOutAcrossIt) {
    SimplificationWindow w(false);
    w.show();
    w.follow(wrapped_pair_circuit());
    w.set_showing_hazards(true);
    // (X+Z)' over X Y Z is 1 at rows 0 and 2, the first and the last cell of
    // the map's top line; its one product holds both, so no pair is marked.
    EXPECT_TRUE(w.map()->model().hazard_pairs.empty());
    // Marked all the same, the pair's bar is drawn across the map's edges.
    KarnaughMapModel model = w.map()->model();
    model.hazard_pairs = {{0, 2}};
    w.map()->set_model(model);
    const std::vector<QLineF> bars = w.map()->hazard_bar(0);
    ASSERT_EQ(bars.size(), 2u);
    const QRectF first = w.map()->cell_rect(0, 0);
    const QRectF last = w.map()->cell_rect(0, 3);
    // Each half bar crosses the outer edge of its cell.
    EXPECT_NEAR(bars[0].center().x(), first.left(), 0.5);
    EXPECT_NEAR(bars[1].center().x(), last.right(), 0.5);
    QSignalSpy chosen(&w, &SimplificationWindow::hazard_pair_chosen);
    QTest::mouseClick(w.map(), Qt::LeftButton, {}, bars[1].center().toPoint());
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen.at(0).at(0).toInt(), 0);
    EXPECT_EQ(chosen.at(0).at(1).toInt(), 2);
}

TEST(TimingDiagram, ShowsTheGlitchOfTheTextbookCircuitAndNoneWithTheConsensusTerm) {
    TimingDiagramWindow w;
    w.show();
    w.follow(hazard_textbook_circuit(false));
    EXPECT_EQ(w.windowTitle().toStdString(), "ΧΡΟΝΙΚΟ ΔΙΑΓΡΑΜΜΑ");
    ASSERT_EQ(w.from_list()->count(), 8);
    EXPECT_EQ(w.from_list()->itemText(3).toStdString(), "XYZ = 011");
    // Z falls with X=0 Y=1.
    w.from_list()->setCurrentIndex(3);
    w.to_list()->setCurrentIndex(2);
    EXPECT_EQ(w.run().steps, 4);
    EXPECT_EQ(label_text(w.glitch_label()), "ΣΤΙΓΜΙΑΙΑ ΣΦΑΛΜΑΤΑ: OUT1 (στατικό)");
    // One row per variable, gate and output.
    EXPECT_EQ(w.run().variables.size() + w.run().elements.size(), 9u);
    const std::string copied = w.copied_text().toStdString();
    EXPECT_NE(copied.find("XYZ: 011 -> 010, 4 ΒΗΜΑΤΑ\n"), std::string::npos) << copied;
    EXPECT_NE(copied.find("OUT1  1 1 1 0 1\n"), std::string::npos) << copied;
    const QImage image = w.copied_image();
    EXPECT_EQ(image.size(), w.waveforms()->sizeHint());
    // The glitch is shaded in the picture: OUT1's row at step 3.
    w.copy_image_to_clipboard();
    EXPECT_FALSE(QApplication::clipboard()->image().isNull());
    w.copy_text_to_clipboard();
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), copied);

    // A NOT as quick as a wire: no glitch.
    w.delay_box(KIND_NOT)->setValue(0);
    EXPECT_TRUE(w.run().glitches.empty());
    w.delay_box(KIND_NOT)->setValue(1);
    EXPECT_EQ(w.run().glitches.size(), 1u);

    // It follows the circuit: with X'Y added the output holds, the rows stay.
    w.follow(hazard_textbook_circuit(true));
    EXPECT_EQ(w.from_list()->currentIndex(), 3);
    EXPECT_EQ(w.to_list()->currentIndex(), 2);
    EXPECT_TRUE(w.run().glitches.empty());
    EXPECT_EQ(label_text(w.glitch_label()), "ΚΑΝΕΝΑΣ ΚΙΝΔΥΝΟΣ: ΟΙ ΕΞΟΔΟΙ ΔΕΝ ΑΛΛΑΖΟΥΝ ΠΕΡΙΣΣΟΤΕΡΟ ΑΠΟ ΟΣΟ ΠΡΕΠΕΙ");

    // A circuit the solver refuses: its message, no waveforms.
    CIRCUIT_DATA open = typical_circuit();
    open.link_in[0][1] = -1;
    w.follow(open);
    EXPECT_TRUE(w.message_label()->isVisible());
    EXPECT_EQ(label_text(w.message_label()), "ΠΡΟΒΛΗΜΑ ΣΤΗΝ AND1");
    EXPECT_TRUE(w.waveforms()->run().elements.empty());
    w.follow(hazard_textbook_circuit(false));
    EXPECT_FALSE(w.message_label()->isVisible());
}

TEST(TimingDiagram, HoveringAWaveformNamesItsElement) {
    TimingDiagramWindow w;
    w.show();
    const CIRCUIT_DATA c = hazard_textbook_circuit(false);
    w.follow(c);
    w.show_change(3, 2);
    QSignalSpy hovered(&w, &TimingDiagramWindow::element_hovered);
    WaveformWidget* waves = w.waveforms();
    // The rows: X, Y, Z, then NOT1 ... OUT1; the fourth is NOT1.
    const int y = 8 + 30 * 3 + 15;  // the margin, three rows, half a row
    ASSERT_EQ(waves->row_at(y), 3);
    QTest::mouseMove(waves, QPoint(120, y));
    ASSERT_GE(hovered.count(), 1);
    const int element = hovered.last().at(0).toInt();
    EXPECT_EQ(kind_name(c.kind[element]) + std::to_string(c.elem_number[element]), "NOT1");
}

}  // namespace timing_window
}  // namespace
}  // namespace logikon
