// The main window as it stands after start: layout, captions, tooltips and
// the first picture.
#include <QApplication>
#include <QFont>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <cmath>
#include <vector>

#include "drawing/geometry.h"
#include "drawing/scene.h"
#include "main_window/canvas_widgets.h"
#include "main_window/main_window_fixture.h"
#include "support/circuit_builder.h"

namespace logikon {
namespace {

// Each of the four values is rounded on its own, halves away from zero, so the right edge is not
// derived from a rounded left. With W = 1000, a left of W / 6 = 166.67 becomes 167 and a width of
// 0.8 * W becomes 800. The comparisons below are exact, so the layout has to round in the same
// way.
QRect expected_rect(double left, double top, double width, double height) {
    return QRect(static_cast<int>(std::lround(left)), static_cast<int>(std::lround(top)),
                 static_cast<int>(std::lround(width)), static_cast<int>(std::lround(height)));
}

// The expected places are fractions of the screen's available area, not of the window's own size,
// plus the toolbar height where a control hangs below the toolbar.
TEST_F(MainWindowTest, ControlsStandWhereTheLayoutTablePutsThemForTheScreenSize) {
    main_window->show();
    // The available geometry leaves out panels and task bars, so W and H can be smaller than the
    // full screen.
    const QRect screen = main_window->screen()->availableGeometry();
    const double W = screen.width();
    const double H = screen.height();
    const double T = main_window->layout_toolbar_height();
    // With a height of zero every T term in the table would vanish, and the rows could no longer
    // tell whether the toolbar is allowed for.
    ASSERT_GT(T, 0);
    EXPECT_EQ(main_window->toolbar()->height(), T);
    // QRect::bottom() is top + height - 1, hence the + 1: a menu bar of height 24 at top 0 has
    // bottom 23, and the toolbar must start at 24.
    EXPECT_EQ(main_window->toolbar()->geometry().top(), main_window->menuBar()->geometry().bottom() + 1);

    // Tops count from the top of the toolbar, lefts from the window's edge.
    const int origin = main_window->toolbar()->geometry().top();
    // mapTo() walks up through all parents to the window, so controls nested at different depths
    // become comparable. Only y is shifted by the origin: with the toolbar at 24, a control at
    // window y 74 counts as 50.
    auto placed = [&](QWidget* w) {
        const QPoint p = w->mapTo(main_window.get(), QPoint(0, 0));
        return QRect(p.x(), p.y() - origin, w->width(), w->height());
    };
    // Top of the block of variables under the gates. Its two columns start at 0.03 W and 0.08 W
    // and are 0.05 W wide, so they touch; its rows are 0.05 H apart and 0.04 H high, which leaves
    // a gap of 0.01 H.
    const double B = T + 0.57 * H;
    struct Row {
        QWidget* widget;
        QRect rect;
    };
    // The gates step by 0.075 H at a height of 0.07 H. For H = 1000 and T = 40, slot 0 starts at
    // 70, slot 1 at 145 and slot 6 at 520, ending at 590, above B = 610. The result box is the one
    // row whose top has no T in it: its 0.68 H is already counted from the top of the toolbar.
    const std::vector<Row> rows = {
        {main_window->canvas_widget(), expected_rect(W / 6, T + 0.01 * H, 0.8 * W, 0.6 * H)},
        {main_window->result_box(), expected_rect(W / 6, 0.68 * H, 0.8 * W, 0.2 * H)},
        {main_window->palette_widget(0), expected_rect(0.03 * W, T + 0.03 * H, 0.1 * W, 0.07 * H)},
        {main_window->palette_widget(1), expected_rect(0.03 * W, T + 0.03 * H + 0.075 * H, 0.1 * W, 0.07 * H)},
        {main_window->palette_widget(2), expected_rect(0.03 * W, T + 0.03 * H + 2 * 0.075 * H, 0.1 * W, 0.07 * H)},
        {main_window->palette_widget(3), expected_rect(0.03 * W, T + 0.03 * H + 3 * 0.075 * H, 0.1 * W, 0.07 * H)},
        {main_window->palette_widget(4), expected_rect(0.03 * W, T + 0.03 * H + 4 * 0.075 * H, 0.1 * W, 0.07 * H)},
        {main_window->palette_widget(5), expected_rect(0.03 * W, T + 0.03 * H + 5 * 0.075 * H, 0.1 * W, 0.07 * H)},
        {main_window->palette_widget(6), expected_rect(0.03 * W, T + 0.03 * H + 6 * 0.075 * H, 0.1 * W, 0.07 * H)},
        {main_window->palette_widget(KIND_W), expected_rect(0.03 * W, B, 0.05 * W, 0.04 * H)},
        {main_window->palette_widget(KIND_X), expected_rect(0.08 * W, B, 0.05 * W, 0.04 * H)},
        {main_window->palette_widget(KIND_Y), expected_rect(0.03 * W, B + 0.05 * H, 0.05 * W, 0.04 * H)},
        {main_window->palette_widget(KIND_Z), expected_rect(0.08 * W, B + 0.05 * H, 0.05 * W, 0.04 * H)},
        {main_window->palette_widget(KIND_OUT), expected_rect(0.055 * W, B + 0.1 * H, 0.06 * W, 0.05 * H)},
    };
    // The object name in the message tells which control is off, since the rectangles alone would
    // not.
    for (const Row& row : rows) {
        EXPECT_EQ(placed(row.widget), row.rect) << row.widget->objectName().toStdString();
    }

    // The canvases are as large as their widgets.
    EXPECT_EQ(main_window->canvas().ScaleWidth(), main_window->canvas_widget()->width());
    EXPECT_EQ(main_window->canvas().ScaleHeight(), main_window->canvas_widget()->height());
    // The same must hold for the small canvases, each of which has its own widget size.
    for (int i = 0; i < PALETTE_SIZE; ++i) {
        EXPECT_EQ(main_window->palette_canvas(i).ScaleWidth(), main_window->palette_widget(i)->width()) << i;
        EXPECT_EQ(main_window->palette_canvas(i).ScaleHeight(), main_window->palette_widget(i)->height()) << i;
    }
}

// A new window size lays the controls out and draws the canvas once, at its
// new size, with the whole scene on it.
TEST_F(MainWindowTest, AResizeDrawsTheCanvasOnceAtItsNewSize) {
    main_window->show();
    main_window->activateWindow();
    // The first show brings resize and paint events of its own. Waiting for the exposed window
    // lets them pass before the clears are counted.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main_window.get()));
    state.circuit = typical_circuit();
    // Assigning the circuit draws nothing by itself, so the starting picture is brought up to date
    // here.
    main_window->redraw_canvas();
    ImageCanvas& canvas = main_window->canvas();
    // Each size differs from the one before it, because Qt sends no resize event for an unchanged
    // size. The last is only one pixel wider than the first, which catches a layout that ignores
    // small changes.
    for (const QSize size : {QSize(900, 640), QSize(1000, 700), QSize(901, 640)}) {
        // The counter runs on from earlier drawing, so only the difference belongs to this resize.
        const uint64_t before = canvas.clears();
        main_window->resize(size);
        // Handling one event can post another. Several rounds let a deferred second drawing happen
        // before the counter is read, so that it would be caught.
        for (int k = 0; k < 3; ++k) QCoreApplication::processEvents();
        EXPECT_EQ(canvas.clears() - before, 1u) << size.width() << "x" << size.height();
        const QWidget* widget = main_window->canvas_widget();
        // Checked with ASSERT because pictures of different sizes can never be equal; the
        // comparison below would then only repeat this failure.
        ASSERT_EQ(QSize(static_cast<int>(canvas.ScaleWidth()), static_cast<int>(canvas.ScaleHeight())), widget->size());
        // The reference is the same circuit drawn on a new canvas of the same size. Equality shows
        // both that nothing of the old size is left and that no part of the scene is missing.
        ImageCanvas fresh(widget->width(), widget->height());
        draw_scene_picture(fresh, state.circuit, SceneView{});
        EXPECT_TRUE(canvas.composed_image() == fresh.composed_image()) << size.width() << "x" << size.height();
    }
}

TEST_F(MainWindowTest, ControlsHaveTheirNamesAndSettings) {
    // The strings are compared as UTF-8, so this source file has to stay in that encoding.
    EXPECT_EQ(main_window->shown_title().toStdString(), "ΕΥΡΕΣΗ ΛΟΓΙΚΩΝ ΣΥΝΑΡΤΗΣΕΩΝ ΣΥΝΔΥΑΣΤΙΚΩΝ ΚΥΚΛΩΜΑΤΩΝ");
    EXPECT_FALSE(main_window->windowIcon().isNull());

    CanvasWidget* canvas_widget = main_window->canvas_widget();
    EXPECT_EQ(canvas_widget->objectName(), "Pic");
    EXPECT_EQ(canvas_widget->cursor().shape(), Qt::CrossCursor);
    // Without tracking, Qt delivers mouse moves only while a button is held down, and nothing on
    // the canvas could follow the free pointer.
    EXPECT_TRUE(canvas_widget->hasMouseTracking());

    QPlainTextEdit* box = main_window->result_box();
    EXPECT_EQ(box->objectName(), "TEXT_APOTEL");
    EXPECT_TRUE(box->isReadOnly());
    EXPECT_EQ(box->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(box->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    // Unwrapped lines keep each element's expression on one line; the horizontal scroll bar
    // reaches the rest.
    EXPECT_EQ(box->lineWrapMode(), QPlainTextEdit::NoWrap);
    EXPECT_TRUE(box->font().bold());
    EXPECT_EQ(box->font().pointSize(), 12);

    // The number in the name is the palette index itself, from 0 to PALETTE_SIZE - 1.
    for (int i = 0; i < PALETTE_SIZE; ++i) {
        EXPECT_EQ(main_window->palette_widget(i)->objectName(), QStringLiteral("GR_PIC_%1").arg(i));
    }

    // The hint: inside the canvas, a twentieth of its size, hidden, with its tooltip.
    QWidget* hint = main_window->hint_widget();
    EXPECT_EQ(hint->objectName(), "help_tool");
    EXPECT_EQ(hint->parentWidget(), canvas_widget);
    // isHidden() is asked and not isVisible(): the window is not shown in this test, so
    // isVisible() would be false for every control and prove nothing.
    EXPECT_TRUE(hint->isHidden());
    EXPECT_EQ(hint->toolTip().toStdString(), "ΔΕΞΙ ΚΛΙΚ για επιλογή δυαδικής τιμής");
    // The cast cuts the fraction off, unlike the rounding in expected_rect: a canvas 1039 wide
    // gives 51.95 and so a hint 51 wide.
    EXPECT_EQ(hint->width(), static_cast<int>(main_window->canvas().ScaleWidth() / 20));
    EXPECT_EQ(hint->height(), static_cast<int>(main_window->canvas().ScaleHeight() / 20));
}

// Every top-level menu with its items in order; "-" is a separator.
struct MenuItemRow {
    // Caption of the top-level menu, repeated in each row so that an item in the wrong menu is
    // noticed.
    const char* menu;
    // The action's object name, by which the fixture's item() finds it.
    const char* name;
    const char* caption;
    // Only a shortcut set on the action itself. Keys written in a caption, such as (L) or (del),
    // are part of the text; the canvas's key dispatch handles those two.
    const char* shortcut;
};

// Order counts, since the table is compared with the menus as one sequence. The texts must match
// byte for byte: a Latin O and a Greek Ο look alike but are different characters, so copy captions
// instead of retyping them.
const MenuItemRow MENU_TABLE[] = {
    {"ΑΡΧΕΙO", "MENU_NEW", "ΔΗΜΙΟΥΡΓΙΑ", "Ctrl+N"},
    {"ΑΡΧΕΙO", "MENU_OPEN", "ΑΝΟΙΓΜΑ", "Ctrl+O"},
    {"ΑΡΧΕΙO", "MENU_SAVE", "ΑΠΟΘΗΚΕΥΣΗ", "Ctrl+S"},
    {"ΑΡΧΕΙO", "MENU_SAVE_AS", "ΑΠΟΘΗΚΕΥΣΗ ΩΣ…", "Ctrl+Shift+S"},
    {"ΑΡΧΕΙO", "", "ΠΡΟΣΦΑΤΑ ΑΡΧΕΙΑ", ""},
    {"ΑΡΧΕΙO", "-", "", ""},
    {"ΑΡΧΕΙO", "MENU_EXPORT_IMAGE", "ΕΞΑΓΩΓΗ ΕΙΚΟΝΑΣ…", ""},
    {"ΑΡΧΕΙO", "MENU_EXPORT_REPORT", "ΕΞΑΓΩΓΗ ΑΝΑΦΟΡΑΣ…", ""},
    {"ΑΡΧΕΙO", "MENU_PRINT", "ΕΚΤΥΠΩΣΗ…", "Ctrl+P"},
    {"ΑΡΧΕΙO", "-", "", ""},
    {"ΑΡΧΕΙO", "MENU_EXIT", "EXIT", ""},
    {"ΕΠΕΞΕΡΓΑΣΙΑ", "MENU_UNDO", "ΑΝΑΙΡΕΣΗ (Ctrl+Z)", ""},
    {"ΕΠΕΞΕΡΓΑΣΙΑ", "MENU_REDO", "ΑΚΥΡΩΣΗ ΑΝΑΙΡΕΣΗΣ (Ctrl+Y)", ""},
    {"ΕΠΕΞΕΡΓΑΣΙΑ", "-", "", ""},
    {"ΕΠΕΞΕΡΓΑΣΙΑ", "MENU_COPY_IMAGE", "ΑΝΤΙΓΡΑΦΗ ΕΙΚΟΝΑΣ", ""},
    {"ΠΡΟΣΘΗΚΗ", "MENU_ADD_0", "ΠΥΛΗ NOT", ""},
    {"ΠΡΟΣΘΗΚΗ", "MENU_ADD_1", "ΠΥΛΗ AND", ""},
    {"ΠΡΟΣΘΗΚΗ", "MENU_ADD_2", "ΠΥΛΗ OR", ""},
    {"ΠΡΟΣΘΗΚΗ", "MENU_ADD_3", "ΠΥΛΗ XOR", ""},
    {"ΠΡΟΣΘΗΚΗ", "MENU_ADD_4", "ΠΥΛΗ XNOR", ""},
    {"ΠΡΟΣΘΗΚΗ", "MENU_ADD_5", "ΠΥΛΗ NAND", ""},
    {"ΠΡΟΣΘΗΚΗ", "MENU_ADD_6", "ΠΥΛΗ NOR", ""},
    {"ΠΡΟΣΘΗΚΗ", "MENU_ADD_7", "ΜΕΤΑΒΛΗΤΗ W", ""},
    {"ΠΡΟΣΘΗΚΗ", "MENU_ADD_8", "ΜΕΤΑΒΛΗΤΗ X", ""},
    {"ΠΡΟΣΘΗΚΗ", "MENU_ADD_9", "ΜΕΤΑΒΛΗΤΗ Y", ""},
    {"ΠΡΟΣΘΗΚΗ", "MENU_ADD_10", "ΜΕΤΑΒΛΗΤΗ Z", ""},
    {"ΠΡΟΣΘΗΚΗ", "MENU_ADD_11", "ΕΞΟΔΟ OUPUT", ""},
    {"ΠΡΟΣΘΗΚΗ", "-", "", ""},
    {"ΠΡΟΣΘΗΚΗ", "MENU_DIAD_0", "ΔΥΑΔΙΚΗ ΤΙΜΗ W", ""},
    {"ΠΡΟΣΘΗΚΗ", "MENU_DIAD_1", "ΔΥΑΔΙΚΗ ΤΙΜΗ X", ""},
    {"ΠΡΟΣΘΗΚΗ", "MENU_DIAD_2", "ΔΥΑΔΙΚΗ ΤΙΜΗ Y", ""},
    {"ΠΡΟΣΘΗΚΗ", "MENU_DIAD_3", "ΔΥΑΔΙΚΗ ΤΙΜΗ Z", ""},
    {"ΠΡΟΣΘΗΚΗ", "-", "", ""},
    {"ΠΡΟΣΘΗΚΗ", "MENU_LINKS", "ΣΥΝΔΕΣΗ ΠΥΛΩΝ (L)", ""},
    {"ΠΡΟΣΘΗΚΗ", "MENU_MOVE", "ΜΕΤΑΚΙΝΗΣΗ ΣΤΟΙΧΕΙΟΥ (M)", ""},
    {"ΔΙΑΓΡΑΦΗ", "MENU_DEL", "ΔΙΑΓΡΑΦΗ ΣΤΟΙΧΕΙΟΥ (del)", ""},
    {"ΔΙΑΓΡΑΦΗ", "MENU_DEL_LINKS", "ΔΙΑΓΡΑΦΗ ΣΥΝΔΕΣΗΣ (Ctrl + del)", ""},
    {"ΕΚΤΕΛΕΣΗ", "MAIN_EXECUTE", "ΕΠΙΛΥΣΗ (Ctrl + Enter)", ""},
    {"ΕΚΤΕΛΕΣΗ", "MAIN_PIN_TRUE", "ΠΙΝΑΚΑΣ ΑΛΗΘΕΙΑΣ", ""},
    {"ΕΚΤΕΛΕΣΗ", "MENU_SIMPLIFY", "ΑΠΛΟΠΟΙΗΣΗ", ""},
    {"ΕΚΤΕΛΕΣΗ", "MENU_DESIGN", "ΣΧΕΔΙΑΣΗ ΚΥΚΛΩΜΑΤΟΣ…", ""},
    {"ΕΚΤΕΛΕΣΗ", "MENU_DESCRIBE", "ΠΕΡΙΓΡΑΦΗ ΚΥΚΛΩΜΑΤΟΣ", ""},
    {"ΕΚΤΕΛΕΣΗ", "-", "", ""},
    {"ΕΚΤΕΛΕΣΗ", "MENU_SHOW_ALL", "ΕΜΦΑΝΙΣΗ ΟΛΩΝ ΤΩΝ ΕΞΟΔΩΝ", ""},
    {"ΕΚΤΕΛΕΣΗ", "MENU_SHOW_DIADIC", "ΕΜΦΑΝΙΣΗ ΔΥΑΔΙΚΩΝ ΤΙΜΩΝ", ""},
    {"HELP", "HELP_MENU", "ΒΟΗΘΕΙΑ", ""},
    {"HELP", "-", "", ""},
    {"HELP", "MAIN_ABOUT", "ABOUT", ""},
    {"ΓΛΩΣΣΑ / LANGUAGE", "MENU_LANGUAGE_el", "Ελληνικά", ""},
    {"ΓΛΩΣΣΑ / LANGUAGE", "MENU_LANGUAGE_en", "English", ""},
};

// The toolbar's positions; a null tooltip marks a separator.
struct ToolbarRow {
    // Counts from 1, so position 8 is the action at index 7 of the toolbar.
    int position;
    // Only a null pointer stands for a separator. Position 14 has a text, if a bare one, and is
    // checked as a real button with an icon.
    const char* tooltip;
};

// Separators take up positions too, some of them side by side (11 and 12, 17 and 18). Adding or
// removing one shifts all later numbers, which other tests use as literals.
const ToolbarRow TOOLBAR_TABLE[] = {
    {1, "ΔΗΜΙΟΥΡΓΙΑ (ctrl+Ν)"},
    {2, "ΑΝΟΙΓΜΑ (ctrl+O)"},
    {3, "ΑΠΟΘΗΚΕΥΣΗ  (ctrl+S)"},
    {4, nullptr},
    {5, "ΕΚΤΕΛΕΣΗ (ctrl + Enter)"},
    {6, "ΠΙΝΑΚΑΣ ΑΛΗΘΕΙΑΣ"},
    {7, nullptr},
    {8, "ΕΜΦΑΝΙΣΗ ΟΛΩΝ ΤΩΝ ΕΞΟΔΩΝ"},
    {9, nullptr},
    {10, "ΕΜΦΑΝΙΣΗ ΔΥΑΔΙΚΩΝ ΤΙΜΩΝ"},
    {11, nullptr},
    {12, nullptr},
    {13, "ΣΥΝΔΕΣΗ (L)"},
    {14, ""},
    {15, nullptr},
    {16, "ΔΙΑΓΡΑΦΗ ΣΤΟΙΧΕΙΟΥ (del)"},
    {17, nullptr},
    {18, nullptr},
    {19, "ΒΟΗΘΕΙΑ ΓΙΑ ΤΟΝ ΧΡΗΣΤΗ"},
    {20, nullptr},
    {21, "ΑΝΑΙΡΕΣΗ (Ctrl+Z)"},
    {22, "ΑΚΥΡΩΣΗ ΑΝΑΙΡΕΣΗΣ (Ctrl+Y)"},
    {23, nullptr},
    {24, "ΜΕΤΑΚΙΝΗΣΗ ΣΤΟΙΧΕΙΟΥ (M)"},
    {25, nullptr},
    {26, "ΑΠΛΟΠΟΙΗΣΗ"},
};

// Both sides are flattened into lists of strings, one for each item, so a single comparison covers
// captions, names, shortcuts and order, and a failure prints readable rows.
TEST_F(MainWindowTest, MenusAndToolbarCarryTheirCaptionsShortcutsAndTooltips) {
    std::vector<std::string> expected;
    for (const MenuItemRow& row : MENU_TABLE) {
        // The first row, for example, becomes "ΑΡΧΕΙO | MENU_NEW | ΔΗΜΙΟΥΡΓΙΑ | Ctrl+N".
        expected.push_back(std::string(row.menu) + " | " + row.name + " | " + row.caption + " | " + row.shortcut);
    }
    std::vector<std::string> actual;
    for (QAction* top : main_window->menuBar()->actions()) {
        // The loop below goes through this pointer, so an entry of the menu bar without a menu has
        // to end the test here.
        ASSERT_NE(top->menu(), nullptr);
        for (QAction* a : top->menu()->actions()) {
            // An item of the table that is hidden by mistake still fails the test, because its
            // expected row then has no partner.
            if (!a->isVisible()) continue;  // checked below
            if (a->isSeparator()) {
                // Built by hand in the same form as the expected rows; the separator's own object
                // name and text are not read.
                actual.push_back(top->text().toStdString() + " | - |  | ");
            } else {
                // PortableText gives the same spelling on every platform, whereas the native form
                // can use other symbols or translated key names.
                actual.push_back(top->text().toStdString() + " | " + a->objectName().toStdString() + " | " +
                                 a->text().toStdString() + " | " +
                                 a->shortcut().toString(QKeySequence::PortableText).toStdString());
            }
        }
    }
    EXPECT_EQ(actual, expected);
    // The identifier check_phase belongs to the menu that adds elements; the tests of the value
    // items open it under this name.
    EXPECT_EQ(main_window->menu(QStringLiteral("check_phase"))->title().toStdString(), "ΠΡΟΣΘΗΚΗ");
    // The help menu ends in a separator and "ABOUT ME", both never shown.
    const QList<QAction*> help = main_window->menu(QStringLiteral("help_menu"))->actions();
    // Guards the index size() - 2 below.
    ASSERT_GE(help.size(), 2);
    EXPECT_TRUE(help[help.size() - 2]->isSeparator());
    EXPECT_FALSE(help[help.size() - 2]->isVisible());
    EXPECT_EQ(help.last()->objectName().toStdString(), "MENU_ABOUT_ME");
    EXPECT_EQ(help.last()->text().toStdString(), "ABOUT ME");
    EXPECT_FALSE(help.last()->isVisible());
    EXPECT_FALSE(help.last()->isEnabled());

    QToolBar* toolbar = main_window->toolbar();
    EXPECT_EQ(toolbar->objectName(), "Toolbar1");
    // The count must be right before the loop, since at(position - 1) may not go past the end.
    ASSERT_EQ(toolbar->actions().size(), TOOLBAR_POSITIONS);
    for (const ToolbarRow& row : TOOLBAR_TABLE) {
        SCOPED_TRACE(row.position);
        QAction* a = main_window->toolbar_action(row.position);
        // The lookup by position and the real order on the toolbar must agree.
        EXPECT_EQ(toolbar->actions().at(row.position - 1), a);
        if (row.tooltip == nullptr) {
            // A separator has no button, icon or tooltip, so the rest of the loop does not apply
            // to it.
            EXPECT_TRUE(a->isSeparator());
            continue;
        }
        EXPECT_FALSE(a->isSeparator());
        EXPECT_FALSE(a->icon().isNull());
        // What the button itself shows on hover.
        auto* button = qobject_cast<QToolButton*>(toolbar->widgetForAction(a));
        // widgetForAction() returns a plain QWidget, and the cast yields null if the action is not
        // shown as a tool button.
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->toolTip().toStdString(), row.tooltip);
    }
}

// Toolbar positions 8 and 10 are the counterparts of the two menu switches, and each pair has to
// start in the same state: all elements on, binary values off.
TEST_F(MainWindowTest, SwitchesStartAsTheirMirrorsAndOnlySwitchesAndModeButtonsHaveTwoStates) {
    EXPECT_TRUE(item("MENU_SHOW_ALL")->isCheckable());
    EXPECT_TRUE(item("MENU_SHOW_ALL")->isChecked());
    EXPECT_TRUE(item("MENU_SHOW_DIADIC")->isCheckable());
    EXPECT_FALSE(item("MENU_SHOW_DIADIC")->isChecked());
    EXPECT_TRUE(main_window->toolbar_action(8)->isChecked());
    EXPECT_FALSE(main_window->toolbar_action(10)->isChecked());
    for (int n = 1; n <= TOOLBAR_POSITIONS; ++n) {
        // The buttons for link (13), unlink (14), delete (16) and move (24).
        const bool mode_button = n == 13 || n == 14 || n == 16 || n == 24;
        // One comparison works both ways: a switch that is not checkable fails, and so does any
        // other position that is.
        EXPECT_EQ(main_window->toolbar_action(n)->isCheckable(), n == 8 || n == 10 || mode_button) << n;
        // The window starts in place mode, so no button of another mode may look pressed.
        if (mode_button) {
            EXPECT_FALSE(main_window->toolbar_action(n)->isChecked()) << n;
        }
    }
}

TEST_F(MainWindowTest, StartEmptiesTheCircuitChoosesNoToolAndDrawsPaletteAndGrid) {
    // A state that already holds a circuit and a tool, as a fresh AppState would not.
    main_window.reset();
    // The fixture's window is already gone here, so these values are not touched until the second
    // window is built on the same state.
    state.circuit = typical_circuit();
    state.tool_kind = KIND_AND;
    state.circuit_solved = true;
    // Construction alone is under test; the window is never shown.
    main_window = std::make_unique<MainWindow>(state, sink, runner, dialogs);

    // ASSERT stops at the first slot still in use, instead of reporting each of them.
    for (int i = 0; i < SLOT_COUNT; ++i) {
        ASSERT_FALSE(state.circuit.elem_used[i]) << i;
        ASSERT_FALSE(state.circuit.link_used[i]) << i;
    }
    EXPECT_EQ(state.tool_kind, KIND_NONE);
    // Place mode is the resting mode, even though no tool is chosen and a click has nothing to
    // place.
    EXPECT_EQ(main_window->editing_state().mode, EditMode::place);
    EXPECT_TRUE(framed_pictures().empty());
    EXPECT_TRUE(sink.messages.empty());

    // Every palette picture shows a symbol in black.
    for (int i = 0; i < PALETTE_SIZE; ++i) {
        // The symbol is found by counting pixels with a grey value below 64. The red of the tool
        // frame (200, 0, 0) has 200 * 11 / 32 = 68 and would not count, so a frame alone cannot
        // pass for a symbol.
        const QImage image = main_window->palette_canvas(i).composed_image();
        int dark = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) dark += qGray(image.pixel(x, y)) < 64 ? 1 : 0;
        }
        EXPECT_GT(dark, 0) << "GR_PIC_" << i;
    }
    // The canvas shows the grid, kept in the persistent image.
    const QImage canvas_widget = main_window->canvas().persistent_image();
    // The parts of GRID_COLOUR are taken out one by one, because QColor compares by components.
    const QColor grid(rgb_red(GRID_COLOUR), rgb_green(GRID_COLOUR), rgb_blue(GRID_COLOUR));
    int grid_pixels = 0;
    for (int y = 0; y < canvas_widget.height(); ++y) {
        // Only exact matches count, so pixels blended with the background are left out.
        for (int x = 0; x < canvas_widget.width(); ++x) grid_pixels += canvas_widget.pixelColor(x, y) == grid ? 1 : 0;
    }
    // At least three lines across and three down (the outer ones may fall
    // on the edges).
    EXPECT_GT(grid_pixels, 3 * (canvas_widget.width() + canvas_widget.height()));
}

}  // namespace
}  // namespace logikon
