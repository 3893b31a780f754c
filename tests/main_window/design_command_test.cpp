// Building a circuit in the window: the design dialog of ΕΚΤΕΛΕΣΗ and the
// build button beside each minimal form of the simplification window, each
// one undoable step; none of it in exam mode.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "circuit/app_state.h"
#include "circuit/circuit_function.h"
#include "circuit/message_sink.h"
#include "editing/file_commands.h"
#include "main_window/main_window.h"
#include "side_windows/design_dialog.h"
#include "side_windows/simplification_window.h"
#include "support/circuit_builder.h"
#include "support/recording_sink.h"
#include "support/scripted_toolkit.h"
#include "synthesis/synthesis.h"

namespace logikon {
namespace {

// Checks that circuits built from typed functions, or from a cover on show, land in the shared
// state and that undo restores the earlier record. The fixture's window works on the same state,
// sink, runner and dialogs as the tests, so a test sets state.circuit directly and reads the
// outcome there. Answers must be queued before a menu action is triggered, because the dialog runs
// inside trigger(). The last test calls the line reader directly and needs no window.
class DesignCommand : public ::testing::Test {
protected:
    void SetUp() override {
        main_window = std::make_unique<MainWindow>(state, sink, runner, dialogs);
        main_window->show();
        main_window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(main_window.get()));
    }
    QAction* item(const char* name) const { return main_window->action(QString::fromLatin1(name)); }

    // Answers the next dialog: types the lines, picks the gate set, presses build.
    void answer_design(const char* lines, int gates) {
        // The lambda runs later and keeps lines as a bare pointer, so the text must still exist
        // then, as string literals do. Both returns are int so that the return type can be
        // deduced.
        runner.actions.push_back([lines, gates](QDialog& d) {
            auto* dialog = dynamic_cast<DesignDialog*>(&d);
            // ASSERT_NE would need a void function, so a wrong dialog is recorded here and then
            // rejected below.
            EXPECT_NE(dialog, nullptr);
            if (dialog == nullptr) return static_cast<int>(QDialog::Rejected);
            dialog->lines()->setPlainText(QString::fromUtf8(lines));
            dialog->gates()->setCurrentIndex(gates);
            EXPECT_TRUE(dialog->build_button()->isEnabled()) << dialog->summary()->text().toStdString();
            QTest::mouseClick(dialog->build_button(), Qt::LeftButton);
            return dialog->QDialog::result();
        });
    }

    int count_of(ElementKind kind) const {
        int n = 0;
        for (int i = 0; i < SLOT_COUNT; ++i) n += state.circuit.elem_used[i] && state.circuit.kind[i] == kind;
        return n;
    }

    AppState state;
    RecordingSink sink;
    ScriptedModalRunner runner;
    ScriptedFileDialogs dialogs;
    // Declared last, so it is destroyed first, while the state and helpers it was built with still
    // exist.
    std::unique_ptr<MainWindow> main_window;
};

BooleanFunction xz_function() {
    BooleanFunction f;
    f.vars = VAR_X | VAR_Y | VAR_Z;
    // Bit r stands for row r with X as the high bit: X'Z covers rows 1 (001) and 3 (011), YZ'
    // covers rows 2 (010) and 6 (110).
    f.on = (1 << 1) | (1 << 2) | (1 << 3) | (1 << 6);  // X'Z+YZ'
    return f;
}

TEST_F(DesignCommand, TheDialogBuildsTheCircuitUnsolvedAndUndoBringsTheOldOneBack) {
    state.circuit = typical_circuit();
    const CIRCUIT_DATA before = state.circuit;
    answer_design("X'Z+YZ'", 1);  // NAND only
    item("MENU_DESIGN")->trigger();
    ASSERT_EQ(runner.titles.size(), 1u);
    EXPECT_EQ(runner.titles[0], "ΣΧΕΔΙΑΣΗ ΚΥΚΛΩΜΑΤΟΣ");
    // Five gates fit two inverters for X' and Z', one NAND for each product and one that joins
    // them.
    EXPECT_EQ(count_of(KIND_NAND), 5);
    EXPECT_EQ(count_of(KIND_AND), 0);
    EXPECT_FALSE(state.circuit_solved);
    // Solved, it computes the function asked for.
    MessageLog log;
    std::vector<OutputFunction> outs;
    ASSERT_TRUE(circuit_output_functions(state.circuit, log, outs));
    ASSERT_EQ(outs.size(), 1u);
    // Functions are compared rather than expression texts, since a NAND circuit need not read as
    // X'Z+YZ'.
    EXPECT_TRUE(compare_functions(outs[0].function, xz_function()).equivalent);
    item("MENU_UNDO")->trigger();
    EXPECT_TRUE(state.circuit == before);

    // With unsaved work the question comes first; No discards the work.
    item("MENU_REDO")->trigger();
    sink.answers.push_back(Answer::No);
    answer_design("XY", 0);
    item("MENU_DESIGN")->trigger();
    EXPECT_EQ(sink.texts().back(), MSG_REPLACE_QUESTION);
    EXPECT_EQ(count_of(KIND_AND), 1);
    EXPECT_EQ(count_of(KIND_NAND), 0);
}

TEST_F(DesignCommand, TheButtonBesideAMinimalFormBuildsTheCoverShown) {
    // Σm(0,1,2,5,6,7) over X Y Z has two minimal sums of products.
    BooleanFunction f;
    f.vars = VAR_X | VAR_Y | VAR_Z;
    // The two sums are X'Y'+YZ'+XZ and X'Z'+Y'Z+XY; each covers the six rows in pairs.
    f.on = 0b11100111;
    BuildRequest request;
    request.outputs.push_back({1, f});
    state.circuit = build_circuit(request).record;
    const CIRCUIT_DATA first = state.circuit;
    item("MENU_SIMPLIFY")->trigger();
    SimplificationWindow* w = main_window->simplification_window();
    ASSERT_NE(w, nullptr);
    w->show_cover(false, 1);
    ASSERT_NE(w->build_cover_button(false), nullptr);
    QTest::mouseClick(w->build_cover_button(false), Qt::LeftButton);
    // The window counts covers from 0 and the request from 1, so show_cover's 1 is cover 2 here.
    request.cover = 2;
    EXPECT_TRUE(state.circuit == build_circuit(request).record);
    // Without this, the check above would also pass if both covers gave the same record.
    EXPECT_FALSE(state.circuit == first);
    item("MENU_UNDO")->trigger();
    EXPECT_TRUE(state.circuit == first);
    // The product of sums' button builds the POS cover.
    QTest::mouseClick(w->build_cover_button(true), Qt::LeftButton);
    // Only rows 3 and 4 are 0 and they are not adjacent, so (X+Y'+Z')(X'+Y+Z) is the one minimal
    // product of sums.
    request.cover = 1;
    request.form = CoverForm::pos;
    EXPECT_TRUE(state.circuit == build_circuit(request).record);
}

TEST_F(DesignCommand, ExamModeHasNoEntryAndNoBuildButtons) {
    main_window->set_exam_mode(true);
    QAction* design = item("MENU_DESIGN");
    ASSERT_NE(design, nullptr);
    EXPECT_FALSE(design->isVisible());
    EXPECT_FALSE(design->isEnabled());
    design->trigger();
    EXPECT_TRUE(runner.titles.empty());
    for (QMenu* menu : main_window->menuBar()->findChildren<QMenu*>()) {
        for (QAction* a : menu->actions()) {
            if (a->isVisible()) {
                EXPECT_NE(a->text().toStdString(), "ΣΧΕΔΙΑΣΗ ΚΥΚΛΩΜΑΤΟΣ…");
            }
        }
    }
    state.circuit = typical_circuit();
    item("MENU_SIMPLIFY")->trigger();
    SimplificationWindow* w = main_window->simplification_window();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->build_cover_button(false), nullptr);
    EXPECT_EQ(w->build_cover_button(true), nullptr);
    // Searching by object name also catches a button that exists although the accessor returns
    // null.
    EXPECT_TRUE(w->findChildren<QPushButton*>(QStringLiteral("BUILD_SOP")).isEmpty());
}

TEST(DesignLines, ReadsExpressionsMintermListsAndNamedOutputsAndSaysWhichLineIsWrong) {
    std::vector<OutputTarget> outs;
    std::string message;
    // The blank line uses up no output number, so the third line of text becomes output 2, while
    // OUT5 keeps its own number.
    ASSERT_TRUE(read_design_lines("X'Z+YZ'\n\nΣm(1,2)+d(3)/XY\nOUT5 = W", outs, message)) << message;
    ASSERT_EQ(outs.size(), 3u);
    EXPECT_EQ(outs[0].number, 1);
    EXPECT_EQ(outs[1].number, 2);
    EXPECT_EQ(outs[1].function.dont_care, 1 << 3);
    EXPECT_EQ(outs[2].number, 5);
    EXPECT_FALSE(read_design_lines("XY\nX+", outs, message));
    // The valid first line does not save the read. Searching from position 0 makes this a prefix
    // test, and the prefix names the faulty line.
    EXPECT_EQ(message.rfind("ΓΡΑΜΜΗ 2: ", 0), 0u) << message;
    EXPECT_FALSE(read_design_lines("  \n", outs, message));
}

}  // namespace
}  // namespace logikon
