// Choosing tools, the key dispatch, the toolbar dispatch and the focus.
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <map>
#include <string>

#include "main_window/canvas_widgets.h"
#include "main_window/main_window_fixture.h"
#include "support/circuit_builder.h"

namespace logikon {
namespace {

// MENU_ADD(k) lists W before X: the kind each menu item chooses.
constexpr ElementKind MENU_ADD_KINDS[PALETTE_SIZE] = {
    KIND_NOT, KIND_AND, KIND_OR, KIND_XOR, KIND_XNOR, KIND_NAND, KIND_NOR, KIND_W, KIND_X, KIND_Y, KIND_Z, KIND_OUT,
};

TEST_F(MainWindowTest, PaletteClickChoosesItsKindFramesItsPictureAndEntersPlaceMode) {
    for (int i = 0; i < PALETTE_SIZE; ++i) {
        SCOPED_TRACE(i);
        // Set to another mode first, so that place mode afterwards is the work of the click.
        main_window->editing_state().mode = EditMode::link;
        QTest::mouseClick(main_window->palette_widget(i), Qt::LeftButton);
        // The palette index and the code of its kind are the same number.
        EXPECT_EQ(kind_code(state.tool_kind), i);
        EXPECT_EQ(main_window->editing_state().mode, EditMode::place);
        // Exactly one frame is allowed, so the frame of the previous round must have been taken
        // away.
        EXPECT_EQ(framed_pictures(), std::vector<int>{i});
    }
}

TEST_F(MainWindowTest, RightClickOnAPaletteImageChoosesNothing) {
    QTest::mouseClick(main_window->palette_widget(KIND_OR), Qt::RightButton);
    EXPECT_EQ(state.tool_kind, KIND_NONE);
    EXPECT_TRUE(framed_pictures().empty());
}

TEST_F(MainWindowTest, AddMenuChoosesTheKindOfItsRowAndFramesThatPicture) {
    for (int k = 0; k < PALETTE_SIZE; ++k) {
        SCOPED_TRACE(k);
        // Again a foreign mode first, here erase, so that the change to place can be seen.
        main_window->editing_state().mode = EditMode::erase;
        item(("MENU_ADD_" + std::to_string(k)).c_str())->trigger();
        EXPECT_EQ(state.tool_kind, MENU_ADD_KINDS[k]);
        EXPECT_EQ(main_window->editing_state().mode, EditMode::place);
        // The expected picture is looked up through the kind and not through k, because the order
        // of the menu need not be that of the palette.
        EXPECT_EQ(framed_pictures(), std::vector<int>{palette_slot(MENU_ADD_KINDS[k])});
    }
}

TEST_F(MainWindowTest, ChoosingAToolDrawsItsGhostAndAModeCommandRemovesTheFrame) {
    // No mouse move takes place in this test, so the ghost gets its position by hand.
    main_window->editing_state().ghost_pos = {600, 600};
    main_window->choose_tool(KIND_AND);
    const QImage with_ghost = main_window->canvas().composed_image();
    int red = 0;
    for (int y = 0; y < with_ghost.height(); ++y) {
        // Counts pure red (255, 0, 0), which differs from the darker (200, 0, 0) of the palette
        // frame.
        for (int x = 0; x < with_ghost.width(); ++x) red += with_ghost.pixelColor(x, y) == QColor(255, 0, 0) ? 1 : 0;
    }
    EXPECT_GT(red, 0);

    item("MENU_LINKS")->trigger();
    // A mode other than place has no tool, so choosing the mode also clears the kind and its
    // frame.
    EXPECT_EQ(state.tool_kind, KIND_NONE);
    EXPECT_EQ(main_window->editing_state().mode, EditMode::link);
    EXPECT_TRUE(framed_pictures().empty());
}

TEST_F(MainWindowTest, GKeyWalksThePaletteAndWrapsAfterOut) {
    std::vector<int32_t> chosen;
    // Twelve presses go once through the palette, and the thirteenth shows the return to 0.
    for (int press = 0; press < 13; ++press) {
        main_window->key_dispatch('G', 0);
        chosen.push_back(kind_code(state.tool_kind));
    }
    EXPECT_EQ(chosen, (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 0}));
    EXPECT_EQ(framed_pictures(), std::vector<int>{0});

    // A tool chosen with the mouse does not move the sequence.
    QTest::mouseClick(main_window->palette_widget(KIND_OUT), Qt::LeftButton);
    // The walk stood at NOT (0) before the click. Had the click on OUT moved it, this press would
    // wrap to NOT; it gives AND (1) instead.
    main_window->key_dispatch('G', 0);
    EXPECT_EQ(state.tool_kind, KIND_AND);
}

// One key press and the state expected after it; the test sets the same starting point for every
// case.
struct KeyCase {
    // Also becomes the end of the test's name, so it has to be unique and made of letters and
    // digits.
    const char* name;
    int code;
    // The modifiers held, as a sum of SHIFT_MASK, CTRL_MASK and ALT_MASK, or 0 for none.
    int shift;
    ElementKind tool_after;  // AND is chosen before the key
    EditMode mode_after;
    // True only where the key runs the solve command.
    bool solved;
};

// GoogleTest finds this function through the namespace of the type; without it a failing case
// would be printed as raw bytes.
void PrintTo(const KeyCase& c, std::ostream* os) {
    *os << c.name;
}

// Adds the parameter to the existing fixture, so these tests share its set-up and helpers.
class MainWindowKeyTest : public MainWindowTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(MainWindowKeyTest, KeyDispatchActsOnTheExactModifierState) {
    const KeyCase& c = GetParam();
    // A complete circuit, so that a solve, where one happens, leaves text in the result box.
    state.circuit = typical_circuit();
    main_window->choose_tool(KIND_AND);
    // Places the G walk away from the chosen tool: G then gives XNOR, which shows that it follows
    // this counter and not the current tool.
    main_window->editing_state().palette_cycle = 4;
    main_window->key_dispatch(c.code, c.shift);
    EXPECT_EQ(state.tool_kind, c.tool_after);
    EXPECT_EQ(main_window->editing_state().mode, c.mode_after);
    EXPECT_EQ(state.circuit_solved, c.solved);
    // The box is filled exactly when the circuit was solved, so no other key may have run the
    // solver.
    EXPECT_EQ(!main_window->result_text().empty(), c.solved);
}

// Delete and Enter depend on the exact modifiers: Ctrl+Shift+Delete and Enter alone do nothing. G
// and L act whatever is held with them, and codes 103 and 108 do the same as G and L. Keypad1 and
// H stand for keys without a command.
INSTANTIATE_TEST_SUITE_P(
    Keys, MainWindowKeyTest,
    ::testing::Values(KeyCase{"Delete", 46, 0, KIND_NONE, EditMode::erase, false},
                      KeyCase{"CtrlDelete", 46, CTRL_MASK, KIND_NONE, EditMode::unlink, false},
                      KeyCase{"CtrlShiftDelete", 46, CTRL_MASK | SHIFT_MASK, KIND_AND, EditMode::place, false},
                      KeyCase{"ShiftDelete", 46, SHIFT_MASK, KIND_AND, EditMode::place, false},
                      KeyCase{"G", 'G', 0, KIND_XNOR, EditMode::place, false},
                      KeyCase{"ShiftG", 'G', SHIFT_MASK, KIND_XNOR, EditMode::place, false},
                      KeyCase{"CtrlAltG", 'G', CTRL_MASK | ALT_MASK, KIND_XNOR, EditMode::place, false},
                      KeyCase{"Keypad7", 103, 0, KIND_XNOR, EditMode::place, false},
                      KeyCase{"L", 'L', 0, KIND_NONE, EditMode::link, false},
                      KeyCase{"CtrlL", 'L', CTRL_MASK, KIND_NONE, EditMode::link, false},
                      KeyCase{"Code108", 108, 0, KIND_NONE, EditMode::link, false},
                      KeyCase{"CtrlEnter", 13, CTRL_MASK, KIND_AND, EditMode::place, true},
                      KeyCase{"CtrlShiftEnter", 13, CTRL_MASK | SHIFT_MASK, KIND_AND, EditMode::place, false},
                      KeyCase{"Enter", 13, 0, KIND_AND, EditMode::place, false},
                      KeyCase{"Keypad1", 97, 0, KIND_AND, EditMode::place, false},
                      KeyCase{"H", 'H', 0, KIND_AND, EditMode::place, false}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

TEST_F(MainWindowTest, KeyPressesOnTheCanvasReachTheDispatchUnderAGreekLayoutToo) {
    CanvasWidget* canvas_widget = main_window->canvas_widget();
    // The G key with a Greek layout: Qt names the key Γ; X keycode 42.
    QKeyEvent gamma(QEvent::KeyPress, 0x0393, Qt::NoModifier, 42, 0x7e3, 0, QStringLiteral("γ"));
    // sendEvent() delivers straight to the widget and returns when it is handled, so the window
    // needs neither to be shown nor to have the focus.
    QApplication::sendEvent(canvas_widget, &gamma);
    // The key value is a Greek letter, so the command can only have been found by the physical
    // key. NOT is the first step of the G walk.
    EXPECT_EQ(state.tool_kind, KIND_NOT);

    // The L key: Λ, X keycode 46.
    QKeyEvent lambda(QEvent::KeyPress, 0x039B, Qt::ShiftModifier, 46, 0x7cb, 0, QStringLiteral("Λ"));
    QApplication::sendEvent(canvas_widget, &lambda);
    EXPECT_EQ(main_window->editing_state().mode, EditMode::link);

    // Ctrl+Delete and Ctrl+Enter through real key events.
    QTest::keyClick(canvas_widget, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(main_window->editing_state().mode, EditMode::unlink);
    QTest::keyClick(canvas_widget, Qt::Key_Return, Qt::ControlModifier);
    // The circuit is empty here, and solving it still counts as a success.
    EXPECT_TRUE(state.circuit_solved);
}

// For tests that depend on the keyboard focus: a widget has it only while its window is the active
// one.
class ActiveMainWindowTest : public MainWindowTest {
protected:
    void SetUp() override {
        // The base class creates the window, so it has to run first.
        MainWindowTest::SetUp();
        main_window->show();
        main_window->activateWindow();
        // Waits up to two seconds. A fatal failure in SetUp() makes GoogleTest skip the test body,
        // so no test runs without an active window.
        ASSERT_TRUE(QTest::qWaitForWindowActive(main_window.get(), 2000));
    }
};

TEST_F(ActiveMainWindowTest, KeysReachTheDispatchOnlyWhileTheCanvasHasTheFocus) {
    main_window->result_box()->setFocus();
    ASSERT_TRUE(main_window->result_box()->hasFocus());
    // The key goes to whatever has the focus, as from a real keyboard, and the result box must not
    // pass it on as a command.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_G);
    EXPECT_EQ(state.tool_kind, KIND_NONE);

    // A click on the window's own background hands the focus to the canvas.
    QWidget* background = main_window->background_widget();
    // Two pixels from the left and lower edges, a spot the controls leave free.
    QTest::mouseClick(background, Qt::LeftButton, {}, QPoint(2, background->height() - 2));
    EXPECT_TRUE(main_window->canvas_widget()->hasFocus());
    // The same key as before now chooses a tool, so the focus alone made the difference.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_G);
    EXPECT_EQ(state.tool_kind, KIND_NOT);
}

TEST_F(ActiveMainWindowTest, ChoosingAToolGivesTheCanvasTheFocus) {
    // The focus is put elsewhere before each choice, once for the palette and once for the menu,
    // so the canvas has to win it back.
    main_window->result_box()->setFocus();
    QTest::mouseClick(main_window->palette_widget(KIND_Y), Qt::LeftButton);
    EXPECT_TRUE(main_window->canvas_widget()->hasFocus());
    main_window->result_box()->setFocus();
    item("MENU_ADD_3")->trigger();
    EXPECT_TRUE(main_window->canvas_widget()->hasFocus());
}

TEST_F(ActiveMainWindowTest, MenuShortcutsWorkWhereverTheFocusIs) {
    int saves = 0;
    // An additional listener that only counts; the save command itself runs as well, with the file
    // dialogs answered by script.
    QObject::connect(item("MENU_SAVE"), &QAction::triggered, [&saves] { ++saves; });
    main_window->result_box()->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
    main_window->canvas_widget()->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
    // One from the result box and one from the canvas.
    EXPECT_EQ(saves, 2);
}

// A key press as Qt delivers it from the keyboard: first offered to the
// shortcuts, then, when none takes it, sent to the focus widget.
void press_key(int key, Qt::KeyboardModifiers modifiers, quint32 scan_code, const QString& text) {
    QWidget* focus = QApplication::focusWidget();
    // A failed ASSERT leaves only this helper, not the calling test; it also requires the function
    // to return void.
    ASSERT_NE(focus, nullptr);
    // True means that a shortcut has taken the key. Sending the press as well would then let one
    // stroke act twice.
    if (qt_sendShortcutOverrideEvent(focus, 0, key, modifiers, text)) return;
    // Only this second step carries the scan code; the shortcut step above sees just the key, the
    // modifiers and the text.
    QKeyEvent press(QEvent::KeyPress, key, modifiers, scan_code, 0, 0, text);
    QApplication::sendEvent(focus, &press);
}

// Under a Greek-only layout Ctrl+N, Ctrl+O and Ctrl+S arrive as Ctrl+ν, ο
// and σ: the menu items go by the physical key, wherever the focus is, once
// per press; with a Latin layout they work as before, and the Greek letters
// without Ctrl are no shortcut.
TEST_F(ActiveMainWindowTest, FileShortcutsGoByThePhysicalKeyUnderAGreekLayout) {
    struct Key {
        const char* action;
        int latin;
        int greek;  // Qt's key for the Greek letter on that key
        quint32 scan_code;
        const char* text;
    };
    const Key keys[] = {
        {"MENU_NEW", Qt::Key_N, 0x039D, 57, "ν"},
        {"MENU_OPEN", Qt::Key_O, 0x039F, 32, "ο"},
        {"MENU_SAVE", Qt::Key_S, 0x03A3, 39, "σ"},
    };
    // Counts by object name, so an action set off by the wrong key shows up as an extra entry.
    std::map<std::string, int> triggered;
    for (const Key& k : keys) {
        // k is captured by reference and points into keys, which outlives every press below.
        QObject::connect(item(k.action), &QAction::triggered, [&triggered, &k] { ++triggered[k.action]; });
    }
    // Answers any question the commands may ask, however many there are.
    sink.default_answer = Answer::No;
    for (QWidget* focus :
         {static_cast<QWidget*>(main_window->canvas_widget()), static_cast<QWidget*>(main_window->result_box())}) {
        SCOPED_TRACE(focus->objectName().toStdString());
        focus->setFocus();
        ASSERT_TRUE(focus->hasFocus());
        for (const Key& k : keys) {
            SCOPED_TRACE(k.action);
            triggered.clear();
            // The Greek press must trigger the action once, the Latin press brings the count to 2,
            // and the letter without Ctrl leaves it there.
            press_key(k.greek, Qt::ControlModifier, k.scan_code, QString::fromUtf8(k.text));
            EXPECT_EQ(triggered[k.action], 1);
            press_key(k.latin, Qt::ControlModifier, k.scan_code, QString());
            EXPECT_EQ(triggered[k.action], 2);
            press_key(k.greek, Qt::NoModifier, k.scan_code, QString::fromUtf8(k.text));
            EXPECT_EQ(triggered[k.action], 2);
            // Reading triggered[k.action] creates that entry itself, so a size of 1 means that no
            // other action ran.
            EXPECT_EQ(triggered.size(), 1u);
        }
    }
}

TEST_F(MainWindowTest, CanvasPressesReachTheEditor) {
    main_window->choose_tool(KIND_AND);
    // The grid has four cells each way, so the centre of cell 1 lies at (1 + 0.5) / 4 = 3/8 of the
    // side: 300 on a canvas 800 wide.
    CanvasWidget* canvas_widget = main_window->canvas_widget();
    // The centre of cell (1, 1).
    const QPoint centre(static_cast<int>(canvas_widget->width() * 3 / 8),
                        static_cast<int>(canvas_widget->height() * 3 / 8));
    // The pointer arrives before it clicks, as a real mouse would.
    QTest::mouseMove(canvas_widget, centre);
    QTest::mouseClick(canvas_widget, Qt::LeftButton, {}, centre);
    // The circuit was empty, so the new gate takes slot 0.
    ASSERT_TRUE(state.circuit.elem_used[0]);
    EXPECT_EQ(state.circuit.kind[0], KIND_AND);
    EXPECT_EQ(state.circuit.cell[0].col, 1);
    EXPECT_EQ(state.circuit.cell[0].row, 1);
}

TEST_F(MainWindowTest, APressOnTheHintActsAtItsCentreAndHidesIt) {
    const int x = place(state.circuit, KIND_X, 0, 0, 0);
    const double sw = main_window->canvas().ScaleWidth();
    const double sh = main_window->canvas().ScaleHeight();
    // The centre of cell (0, 0) lies at an eighth of each side. A hint of 20 x 20 that starts 10
    // before it is centred on the X.
    main_window->show_hint(sw / 8 - 10, sh / 8 - 10, 20, 20);
    ASSERT_FALSE(main_window->hint_widget()->isHidden());
    // The press opens the value dialog; rejecting it lets the test go on without changing the
    // value.
    runner.actions.push_back([](QDialog& dialog) {
        dialog.reject();
        return dialog.result();
    });
    // Pressed near the hint's corner, while the action is meant for its centre, where the X is.
    QTest::mousePress(main_window->hint_widget(), Qt::RightButton, {}, QPoint(1, 1));
    ASSERT_EQ(runner.titles.size(), 1u);
    // Only the end of the title is compared, which names the variable.
    EXPECT_EQ(runner.titles[0].substr(runner.titles[0].size() - 2), " X");
    EXPECT_EQ(state.dialog_var_name, kind_name(state.circuit.kind[x]));
    EXPECT_TRUE(main_window->hint_widget()->isHidden());
    // The button comes up again, or it would stay down for the tests after this one.
    QTest::mouseRelease(main_window->hint_widget(), Qt::RightButton, {}, QPoint(1, 1));
}

TEST_F(MainWindowTest, NewEmptiesCircuitAndResultBoxAndRedrawsWithoutKeepingThePicture) {
    state.circuit = typical_circuit();
    main_window->solve();
    main_window->choose_tool(KIND_OR);
    ASSERT_FALSE(main_window->result_text().empty());
    // The scripted answer to the question that the New command asks.
    sink.answers.push_back(Answer::Yes);
    item("MENU_NEW")->trigger();
    EXPECT_FALSE(state.circuit.elem_used[0]);
    EXPECT_EQ(state.tool_kind, KIND_NONE);
    EXPECT_TRUE(main_window->result_text().empty());
    EXPECT_TRUE(main_window->result_box()->toPlainText().isEmpty());
    // The grid is shown, but the kept picture is blank until the next move.
    QImage blank(main_window->canvas().persistent_image().size(), main_window->canvas().persistent_image().format());
    // A new QImage holds undefined pixels, so it has to be filled before it is compared. Size and
    // format are those of the kept picture, as the comparison needs.
    blank.fill(Qt::white);
    EXPECT_EQ(main_window->canvas().persistent_image(), blank);
    EXPECT_NE(main_window->canvas().composed_image(), blank);
}

TEST_F(MainWindowTest, TheCloseBoxAsksAboutUnsavedWorkAndCancelKeepsTheWindow) {
    main_window->show();
    main_window->editing_state().work_changed = true;
    sink.answers.push_back(Answer::Cancel);
    // close() returns false when the window refuses the close event, which is how Cancel keeps it
    // open.
    EXPECT_FALSE(main_window->close());
    EXPECT_TRUE(main_window->isVisible());
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(sink.messages[0].buttons, Buttons::YesNoCancel);

    // The work is still unsaved, so the second attempt asks again and needs an answer of its own.
    sink.answers.push_back(Answer::No);
    EXPECT_TRUE(main_window->close());
    EXPECT_FALSE(main_window->isVisible());
}

TEST_F(MainWindowTest, ExitEndsWithoutAskingAgain) {
    main_window->show();
    main_window->editing_state().work_changed = true;
    sink.answers.push_back(Answer::No);
    item("MENU_EXIT")->trigger();
    EXPECT_FALSE(main_window->isVisible());
    // The work stays marked as changed after the answer No, so a close event that asked again
    // would add a second message.
    EXPECT_EQ(sink.messages.size(), 1u);
}

TEST_F(MainWindowTest, ToolbarButtonsRunTheirMenuItems) {
    struct Case {
        int button;
        const char* item;
    };
    // Position 8 is missing because it sets its switch from its own state and does not run the
    // menu item; it has a test of its own.
    const Case cases[] = {{1, "MENU_NEW"},      {2, "MENU_OPEN"},         {3, "MENU_SAVE"},     {5, "MAIN_EXECUTE"},
                          {6, "MAIN_PIN_TRUE"}, {10, "MENU_SHOW_DIADIC"}, {13, "MENU_LINKS"},   {14, "MENU_DEL_LINKS"},
                          {16, "MENU_DEL"},     {19, "HELP_MENU"},        {26, "MENU_SIMPLIFY"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        int runs = 0;
        auto connection = QObject::connect(item(c.item), &QAction::triggered, [&runs] { ++runs; });
        main_window->toolbar_action(c.button)->trigger();
        // runs lives only for this round and is captured by reference, so the connection must not
        // outlast it.
        QObject::disconnect(connection);
        // Exactly one run: a button wired twice would fail as well.
        EXPECT_EQ(runs, 1);
    }
}

TEST_F(MainWindowTest, InertToolbarPositionsDoNothing) {
    state.circuit = typical_circuit();
    // Most commands would clear this tool or leave place mode, so OR makes a command set off by
    // mistake visible.
    main_window->choose_tool(KIND_OR);
    for (int n : {4, 7, 9, 11, 12, 15, 17, 18}) {
        SCOPED_TRACE(n);
        main_window->toolbar_action(n)->trigger();
        EXPECT_EQ(state.tool_kind, KIND_OR);
        EXPECT_EQ(main_window->editing_state().mode, EditMode::place);
        EXPECT_TRUE(item("MENU_SHOW_ALL")->isChecked());
        EXPECT_FALSE(item("MENU_SHOW_DIADIC")->isChecked());
        EXPECT_TRUE(main_window->result_text().empty());
    }
    EXPECT_TRUE(sink.messages.empty());
    EXPECT_TRUE(runner.titles.empty());
}

TEST_F(MainWindowTest, ButtonEightSetsShowAllFromItsOwnStateWithoutRedrawing) {
    QToolButton* button =
        qobject_cast<QToolButton*>(main_window->toolbar()->widgetForAction(main_window->toolbar_action(8)));
    ASSERT_NE(button, nullptr);
    const QImage before = main_window->canvas().composed_image();
    // The real button is clicked, so Qt flips its check mark first and the window then copies the
    // new state to the menu item.
    button->click();
    EXPECT_FALSE(main_window->toolbar_action(8)->isChecked());
    EXPECT_FALSE(item("MENU_SHOW_ALL")->isChecked());
    button->click();
    EXPECT_TRUE(item("MENU_SHOW_ALL")->isChecked());
    // Compared after two clicks; showing all elements affects the list of the next solve and not
    // the drawing.
    EXPECT_EQ(main_window->canvas().composed_image(), before);

    // The menu item sets the button from its own new check mark.
    item("MENU_SHOW_ALL")->trigger();
    EXPECT_FALSE(item("MENU_SHOW_ALL")->isChecked());
    EXPECT_FALSE(main_window->toolbar_action(8)->isChecked());
}

// Both directions are covered: the button sets the menu item on, then the menu item sets the
// button off.
TEST_F(MainWindowTest, ButtonTenTogglesTheValueDisplayAsItsMenuItemDoes) {
    QToolButton* button =
        qobject_cast<QToolButton*>(main_window->toolbar()->widgetForAction(main_window->toolbar_action(10)));
    ASSERT_NE(button, nullptr);
    button->click();
    EXPECT_TRUE(item("MENU_SHOW_DIADIC")->isChecked());
    EXPECT_TRUE(main_window->toolbar_action(10)->isChecked());
    item("MENU_SHOW_DIADIC")->trigger();
    EXPECT_FALSE(item("MENU_SHOW_DIADIC")->isChecked());
    EXPECT_FALSE(main_window->toolbar_action(10)->isChecked());
}

}  // namespace
}  // namespace logikon
