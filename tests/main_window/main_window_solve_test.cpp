// The solve command, the value menu and the two display switches.
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include "circuit/solver.h"
#include "main_window/main_window_fixture.h"
#include "main_window/value_dialog.h"
#include "support/circuit_builder.h"

namespace logikon {
namespace {

// X and Y into XOR1, XOR1 into OUT1; X into NOT1, NOT1 into OUT2.
CIRCUIT_DATA two_output_circuit() {
    // The slots follow the order of placing: X 0, Y 1, XOR1 2, NOT1 3, OUT1 4, OUT2 5. Tests below
    // use these numbers as literals, so a new element belongs at the end.
    CIRCUIT_DATA c;
    const int x = place(c, KIND_X, 0, 0, 0);
    const int y = place(c, KIND_Y, 0, 1, 0);
    const int xor1 = place(c, KIND_XOR, 1, 0, 0);
    const int not1 = place(c, KIND_NOT, 1, 2, 0);
    const int out1 = place(c, KIND_OUT, 2, 0, 0);
    const int out2 = place(c, KIND_OUT, 2, 2, 0);
    // The last argument is the input of the target, counted from 0; XOR1 takes X on input 0 and Y
    // on input 1.
    wire(c, x, xor1, 0);
    wire(c, y, xor1, 1);
    wire(c, x, not1, 0);
    wire(c, xor1, out1, 0);
    wire(c, not1, out2, 0);
    return c;
}

// Variables are not listed in either case. With all elements on, gates and outputs come in slot
// order, so XOR1 and NOT1 stand before the outputs.
TEST_F(MainWindowTest, SolveListsOutputsOnlyOrEveryGateInSlotOrder) {
    struct Case {
        bool all_elements;
        std::string text;
    };
    const Case cases[] = {
        {false, "OUT1   -> XY'+X'Y\r\nOUT2   -> X'\r\n"},
        {true, "XOR1   -> XY'+X'Y\r\nNOT1   -> X'\r\nOUT1   -> XY'+X'Y\r\nOUT2   -> X'\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.all_elements);
        // A new circuit for each case, so the second solve cannot live on expressions left by the
        // first.
        state.circuit = two_output_circuit();
        // setChecked() does not emit triggered(), so the switch is set here without running its
        // menu command.
        item("MENU_SHOW_ALL")->setChecked(c.all_elements);
        item("MAIN_EXECUTE")->trigger();
        EXPECT_EQ(main_window->result_text(), c.text);
        QString shown = QString::fromStdString(c.text);
        // The result text separates lines with \r\n, while QPlainTextEdit gives its text back with
        // \n only.
        shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        EXPECT_EQ(main_window->result_box()->toPlainText(), shown);
        EXPECT_TRUE(state.circuit_solved);
        EXPECT_FALSE(state.solver_failed);
    }
    EXPECT_TRUE(sink.messages.empty());
}

TEST_F(MainWindowTest, ANewOutputInAFreedLowerSlotIsListedFirst) {
    state.circuit = two_output_circuit();
    // OUT1 (slot 4) deleted; a new output takes slot 4 and the number 1.
    state.circuit.elem_used[4] = false;
    // The flag and the number are cleared together, so that both the slot and the number 1 are
    // free for the next output.
    state.circuit.elem_number[4] = 0;
    const int out = place(state.circuit, KIND_OUT, 3, 3, 0);
    // The test depends on the lowest free slot being reused; with any other slot the order below
    // would show nothing.
    ASSERT_EQ(out, 4);
    // Slot 2 is XOR1, so the new output carries the expression of the old one.
    wire(state.circuit, 2, out, 0);
    item("MENU_SHOW_ALL")->setChecked(false);
    main_window->solve();
    // The new output was placed last but is listed first: the slot decides, not the time of
    // placing.
    EXPECT_EQ(main_window->result_text(), "OUT1   -> XY'+X'Y\r\nOUT2   -> X'\r\n");
}

// The AND gate has one open input, so neither it nor the output behind it gets an expression.
TEST_F(MainWindowTest, FailedSolveStillListsEveryLineButLeavesTheCircuitUnsolved) {
    CIRCUIT_DATA& c = state.circuit;
    const int x = place(c, KIND_X, 0, 0, 0);
    const int and1 = place(c, KIND_AND, 1, 0, 0);
    const int out1 = place(c, KIND_OUT, 2, 0, 0);
    wire(c, x, and1, 0);  // input 2 left open
    wire(c, and1, out1, 0);
    // Set beforehand, so the false below comes from the failed solve and is not just the starting
    // value.
    state.circuit_solved = true;
    main_window->solve();
    EXPECT_TRUE(state.solver_failed);
    EXPECT_FALSE(state.circuit_solved);
    // Names and arrows are written even without an expression, and AND1 appears because all
    // elements are listed by default.
    EXPECT_EQ(main_window->result_text(), "AND1   -> \r\nOUT1   -> \r\n");
    // One message for the whole solve, naming the gate with the open input and not OUT1, which
    // merely depends on it.
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(sink.messages[0].text, std::string(MSG_PROBLEM_AT) + "AND1");
}

TEST_F(MainWindowTest, WithNothingToListTheResultBoxBecomesEmpty) {
    // Solving the empty circuit is part of the test.
    main_window->solve();
    state.circuit = two_output_circuit();
    main_window->solve();
    // The box must hold text at this point, or its being empty later would prove nothing.
    ASSERT_FALSE(main_window->result_text().empty());
    // Only variables and gates, no output, and only outputs are listed.
    state.circuit.elem_used[4] = false;
    // Slots 4 and 5 are the two outputs; X, Y, XOR1 and NOT1 remain.
    state.circuit.elem_used[5] = false;
    // trigger() flips the switch from its starting state on to off, which the next line makes sure
    // of.
    item("MENU_SHOW_ALL")->trigger();
    ASSERT_FALSE(item("MENU_SHOW_ALL")->isChecked());
    main_window->solve();
    EXPECT_EQ(main_window->result_text(), "");
    EXPECT_TRUE(main_window->result_box()->toPlainText().isEmpty());
}

TEST_F(MainWindowTest, TogglingShowAllKeepsTheResultBoxUntilTheNextSolve) {
    state.circuit = two_output_circuit();
    main_window->solve();
    const std::string listed = main_window->result_text();
    item("MENU_SHOW_ALL")->trigger();
    EXPECT_EQ(main_window->result_text(), listed);
    // Four line ends for XOR1, NOT1, OUT1 and OUT2: the full list is still shown although the
    // switch is now off.
    EXPECT_EQ(main_window->result_box()->toPlainText().count('\n'), 4);
    main_window->solve();
    EXPECT_EQ(main_window->result_text(), "OUT1   -> XY'+X'Y\r\nOUT2   -> X'\r\n");
}

TEST_F(MainWindowTest, ValueItemsAreEnabledExactlyForTheVariablesPresentWhenTheMenuOpens) {
    // The value items sit in the menu that also adds elements.
    QMenu* check_phase = main_window->menu(QStringLiteral("check_phase"));
    ASSERT_NE(check_phase, nullptr);
    // Reads the four items in the order W, X, Y, Z, so index 0 is W and index 2 is Y.
    auto enabled = [&] {
        std::vector<bool> e;
        for (int j = 0; j < 4; ++j) e.push_back(item(("MENU_DIAD_" + std::to_string(j)).c_str())->isEnabled());
        return e;
    };
    // Emitting the signal runs what happens on opening without popping the menu up, which would
    // wait for a user.
    emit check_phase->aboutToShow();
    EXPECT_EQ(enabled(), (std::vector<bool>{false, false, false, false}));

    const int y = place(state.circuit, KIND_Y, 0, 0, 0);
    place(state.circuit, KIND_W, 0, 1, 0);
    place(state.circuit, KIND_AND, 1, 1, 0);
    emit check_phase->aboutToShow();
    // W and Y are present. The AND gate is no variable and switches nothing on.
    EXPECT_EQ(enabled(), (std::vector<bool>{true, false, true, false}));

    // The last Y deleted: its item goes off at the next opening.
    state.circuit.elem_used[y] = false;
    // Enabling is worked out anew at each opening, and not when the circuit changes, so the signal
    // is needed again.
    emit check_phase->aboutToShow();
    EXPECT_EQ(enabled(), (std::vector<bool>{true, false, false, false}));
}

TEST_F(MainWindowTest, ValueItemGivesEveryElementOfTheVariableTheChosenValue) {
    // The last argument is the starting value. The two X elements lie on either side of Y, so
    // stopping at the first match would be noticed.
    const int x1 = place(state.circuit, KIND_X, 0, 0, 0, 0);
    const int y = place(state.circuit, KIND_Y, 0, 1, 0, 0);
    const int x2 = place(state.circuit, KIND_X, 0, 2, 0, 0);
    state.circuit_solved = true;
    const QImage canvas_before = main_window->canvas().composed_image();
    // Stands in for the user: the runner hands the dialog over, and the function returns the
    // result it ended with.
    runner.actions.push_back([](QDialog& dialog) {
        // The cast to a reference throws if a different dialog is opened, so the test fails
        // instead of going on with the wrong window.
        auto& chooser = dynamic_cast<ValueDialog&>(dialog);
        EXPECT_TRUE(chooser.option(0)->isChecked());
        chooser.option(1)->setChecked(true);
        chooser.ok_button()->click();
        // Read after the click, which is what closes the dialog and sets its result.
        return dialog.result();
    });
    ASSERT_FALSE(main_window->editing_state().work_changed);
    item("MENU_DIAD_1")->trigger();
    // A confirmed value changes what Save writes: EXIT must ask.
    EXPECT_TRUE(main_window->editing_state().work_changed);
    ASSERT_EQ(runner.titles.size(), 1u);
    EXPECT_EQ(runner.titles[0], "ΔΥΑΔΙΚΗ ΤΙΜΗ ΤΗΣ ΜΕΤΑΒΛΗΤΗΣ X");
    EXPECT_EQ(state.circuit.elem_value[x1], 1);
    // Both X elements change, while Y below keeps its 0.
    EXPECT_EQ(state.circuit.elem_value[x2], 1);
    EXPECT_EQ(state.circuit.elem_value[y], 0);
    // A new value makes the earlier solution out of date.
    EXPECT_FALSE(state.circuit_solved);
    // This path neither repaints nor touches the result box.
    EXPECT_EQ(main_window->canvas().composed_image(), canvas_before);
    EXPECT_TRUE(main_window->result_text().empty());
}

TEST_F(MainWindowTest, ValueItemOpensTheChooserOnTheCurrentValueAndCancelKeepsIt) {
    const int z = place(state.circuit, KIND_Z, 0, 0, 0, 1);
    state.circuit_solved = true;
    runner.actions.push_back([](QDialog& dialog) {
        auto& chooser = dynamic_cast<ValueDialog&>(dialog);
        EXPECT_TRUE(chooser.option(1)->isChecked());
        EXPECT_FALSE(chooser.option(0)->isChecked());
        // The other value is picked before cancelling, to prove that the choice itself is dropped.
        chooser.option(0)->setChecked(true);
        chooser.cancel_button()->click();
        return dialog.result();
    });
    item("MENU_DIAD_3")->trigger();
    EXPECT_EQ(runner.titles.size(), 1u);
    EXPECT_EQ(state.circuit.elem_value[z], 1);
    EXPECT_EQ(state.dialog_value, 1);
    EXPECT_FALSE(state.dialog_confirmed);
    // Nothing changed, so the solution stays valid and there is no work to save.
    EXPECT_TRUE(state.circuit_solved);
    EXPECT_FALSE(main_window->editing_state().work_changed);
}

TEST_F(MainWindowTest, ValueItemForAnAbsentVariableDoesNothing) {
    place(state.circuit, KIND_X, 0, 0, 0);
    // Called directly on the window, so the check is shown to be in the method and not only in the
    // disabling of the menu item.
    main_window->ask_variable_value(0);  // W
    EXPECT_TRUE(runner.titles.empty());
}

TEST_F(MainWindowTest, ShowValuesSolvesButAfterAnEditShowsOnlyTheVariables) {
    state.circuit = two_output_circuit();
    main_window->solve();
    ASSERT_TRUE(state.circuit_solved);
    // An edit through the value menu: X becomes 1.
    runner.actions.push_back([](QDialog& dialog) {
        auto& chooser = dynamic_cast<ValueDialog&>(dialog);
        chooser.option(1)->setChecked(true);
        chooser.ok_button()->click();
        return dialog.result();
    });
    // Index 1 is X. The confirmed value takes back the solved flag, which the rest of the test
    // needs.
    main_window->ask_variable_value(1);
    ASSERT_FALSE(state.circuit_solved);
    // Slots 2 to 5 are the gates and outputs. With their expressions emptied, any text found later
    // must come from a new run of the solver.
    for (int i = 2; i < 6; ++i) state.circuit.expr[i].clear();

    item("MENU_SHOW_DIADIC")->trigger();
    EXPECT_TRUE(item("MENU_SHOW_DIADIC")->isChecked());
    EXPECT_TRUE(main_window->toolbar_action(10)->isChecked());
    // The solver ran: expressions and values are there again ...
    EXPECT_EQ(state.circuit.expr[4], "XY'+X'Y");
    EXPECT_EQ(state.circuit.elem_value[5], 0);  // NOT of X = 1
    // ... but the circuit counts as solved only after the next solve command.
    EXPECT_FALSE(state.circuit_solved);

    // Switched off, the solver does not run.
    state.circuit.expr[4].clear();
    // The expression was emptied just before, so it would be filled again if switching off ran the
    // solver.
    item("MENU_SHOW_DIADIC")->trigger();
    EXPECT_FALSE(main_window->toolbar_action(10)->isChecked());
    EXPECT_TRUE(state.circuit.expr[4].empty());
}

TEST_F(MainWindowTest, ShowValuesReportsTheSolversMessages) {
    // Neither input of the gate is wired, which makes the solver fail.
    const int and1 = place(state.circuit, KIND_AND, 1, 0, 0);
    const int out1 = place(state.circuit, KIND_OUT, 2, 0, 0);
    wire(state.circuit, and1, out1, 0);
    item("MENU_SHOW_DIADIC")->trigger();
    // The message has to come through although only the display was switched and no solve command
    // was given.
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(sink.messages[0].icon, Icon::Warning);
    EXPECT_TRUE(state.solver_failed);
}

TEST_F(MainWindowTest, ValuesOnTheCanvasFollowTheSwitchAndTheSolvedState) {
    state.circuit = two_output_circuit();
    auto canvas_image = [&] { return main_window->canvas().composed_image(); };
    // The value display is off at the start, so this first picture is solved but shows no values.
    main_window->solve();
    const QImage solved_without_values = canvas_image();
    item("MENU_SHOW_DIADIC")->trigger();
    const QImage solved_with_values = canvas_image();
    EXPECT_NE(solved_with_values, solved_without_values);

    // After an edit only the variables' values are drawn, so the picture
    // differs from the solved one.
    state.circuit_solved = false;
    // The flag is taken back by hand in place of an edit; the circuit stays the same, so any
    // difference in the picture comes from the flag alone.
    main_window->redraw_canvas();
    EXPECT_NE(canvas_image(), solved_with_values);
    // Together with the comparisons above, this makes all three pictures differ from one another.
    EXPECT_NE(canvas_image(), solved_without_values);
}

}  // namespace
}  // namespace logikon
