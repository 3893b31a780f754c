// What the window tells the student about the state it is in, through the
// real window: the mode buttons and cursors, the palette's frame, the title
// with the file and its unsaved mark, the dialogs' folders, the recent files,
// and the outlines on the elements a solver message is about. Pointer events
// enter through the window as a real pointer's do.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QWindow>
#include <cmath>
#include <functional>

#include "circuit/solver.h"
#include "drawing/geometry.h"
#include "drawing/scene.h"
#include "files/kyk_file.h"
#include "main_window/canvas_widgets.h"
#include "main_window/toolbar_icons.h"
#include "main_window_fixture.h"
#include "side_windows/help_dialog.h"
#include "support/circuit_builder.h"
#include "support/circuit_sketch.h"
#include "support/recording_sink.h"

namespace logikon {
namespace {

// Feeds keys, pointer events and menu triggers to a shown main window, then checks what it
// displays. The fixture clears the stored settings, shows the window and makes a temporary folder;
// its helpers turn grid cells, palette pictures and toolbar positions into events at window level.
// Replies to message boxes and file dialogs are queued in `sink` and `dialogs` before the action
// that asks for them. Results are read back from the title, the button states, the recent-files
// menu, the recorded messages and pixels counted in the composed canvas image.
const std::string CAPTION = "ΕΥΡΕΣΗ ΛΟΓΙΚΩΝ ΣΥΝΑΡΤΗΣΕΩΝ ΣΥΝΔΥΑΣΤΙΚΩΝ ΚΥΚΛΩΜΑΤΩΝ";

class WindowFeedback : public MainWindowTest {
protected:
    void SetUp() override {
        // The last folder and the recent files outlive a window, so they are cleared before the
        // base set-up and before main_window is first used. Otherwise a folder left by an earlier
        // test would break checks such as the empty open_start_folder.
        QSettings().clear();
        MainWindowTest::SetUp();
        main_window->show();
        main_window->activateWindow();
        // The pointer and key helpers send to the native window handle, so the window has to be on
        // the screen before a test uses them. A fatal failure here also keeps the test body from
        // running.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(main_window.get()));
        pic = main_window->canvas_widget();
        ASSERT_TRUE(folder.isValid());
    }
    void TearDown() override {
        // Leaves no left button held for the next test. The handle can be null: two tests replace
        // main_window and never show the new one.
        if (window() != nullptr) QTest::mouseRelease(window(), Qt::LeftButton);
        QSettings().clear();
    }

    QWindow* window() const { return main_window->windowHandle(); }
    // Goes through global coordinates because the events are sent to the window, not to the
    // widget; Qt then finds the widget under the point itself.
    QPoint in_window(QWidget* w, QPoint p) const { return window()->mapFromGlobal(w->mapToGlobal(p)); }
    // Columns and rows count from 0 on a grid of 4 by 4. On a canvas 400 wide, column 1 has its
    // centre at 400 * 1.5 / 4 = 150 and column 3 at 350.
    QPoint centre_of(int col, int row) const {
        return QPoint(static_cast<int>(std::lround(main_window->canvas().ScaleWidth() * (col + 0.5) / 4)),
                      static_cast<int>(std::lround(main_window->canvas().ScaleHeight() * (row + 0.5) / 4)));
    }
    // The move comes first so that the window sees the pointer arrive before the press, and the
    // release falls on the same point, which makes it a click and not a drag.
    void click(QWidget* w, QPoint p, Qt::MouseButton b = Qt::LeftButton) {
        QTest::mouseMove(window(), in_window(w, p));
        QTest::mousePress(window(), b, Qt::NoModifier, in_window(w, p));
        QTest::mouseRelease(window(), b, Qt::NoModifier, in_window(w, p));
    }
    void click_canvas(int col, int row, Qt::MouseButton b = Qt::LeftButton) { click(pic, centre_of(col, row), b); }
    void click_palette(ElementKind kind) {
        QWidget* picture = main_window->palette_widget(kind);
        click(picture, picture->rect().center());
    }
    void click_button(int position) {
        // Clicks the widget the toolbar made for the action instead of triggering the action, so
        // the button's own press handling is tested too.
        QWidget* button = main_window->toolbar()->widgetForAction(main_window->toolbar_action(position));
        click(button, button->rect().center());
    }
    void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) { QTest::keyClick(window(), k, m); }
    std::string title() const { return main_window->shown_title().toStdString(); }
    std::string path(const char* name) const { return folder.filePath(QString::fromUtf8(name)).toStdString(); }
    // The recent-files entries shown, top to bottom.
    std::vector<std::string> recent_entries() const {
        std::vector<std::string> shown;
        for (QAction* a : main_window->menu(QStringLiteral("recent_menu"))->actions()) {
            // Hidden actions are not counted as entries. The path is read from the action's data,
            // so the wording of the entry does not matter.
            if (a->isVisible()) shown.push_back(a->data().toString().toStdString());
        }
        return shown;
    }
    // Pixels of the mark colour on the canvas inside the rectangle.
    int mark_pixels(QRect area) {
        const QImage image = main_window->canvas().composed_image();
        const QColor mark(rgb_red(MARK_COLOUR), rgb_green(MARK_COLOUR), rgb_blue(MARK_COLOUR));
        int count = 0;
        // Clamped to the image, since a box grown around an element near the edge can reach
        // outside it, where no pixel may be read. QRect's right and bottom are the last pixels
        // inside, hence the <= in both loops.
        for (int y = std::max(0, area.top()); y <= std::min(image.height() - 1, area.bottom()); ++y) {
            for (int x = std::max(0, area.left()); x <= std::min(image.width() - 1, area.right()); ++x) {
                // Only an exact match counts; a pixel blended with its surroundings does not.
                count += image.pixelColor(x, y) == mark ? 1 : 0;
            }
        }
        return count;
    }
    int mark_pixels() { return mark_pixels(main_window->canvas_widget()->rect()); }

    QTemporaryDir folder;
    // Set once in SetUp and not renewed when a test replaces main_window, so click_canvas must not
    // be used after such a replacement.
    CanvasWidget* pic = nullptr;
};

// Positions as toolbar_action() and click_button() take them.
constexpr int LINK = 13;
constexpr int UNLINK = 14;
constexpr int ERASE = 16;
constexpr int MODE_BUTTONS[] = {LINK, UNLINK, ERASE, TOOLBAR_MOVE_BUTTON};

TEST_F(WindowFeedback, TheModeShowsOnItsButtonAndInTheCursor) {
    struct Case {
        const char* how;
        std::function<void()> enter;
        int pressed;  // 0: none
        Qt::CursorShape cursor;
    };
    // The order matters: the cases run in one window, each starting from the mode the one before
    // it left. The second click on the link button shows that it does not switch the mode off
    // again, and the palette picture comes after M to show that choosing a tool ends a mode.
    const Case cases[] = {
        {"L key", [&] { key(Qt::Key_L); }, LINK, Qt::PointingHandCursor},
        {"unlink button", [&] { click_button(UNLINK); }, UNLINK, Qt::SplitHCursor},
        {"Delete key", [&] { key(Qt::Key_Delete); }, ERASE, Qt::ForbiddenCursor},
        {"link button", [&] { click_button(LINK); }, LINK, Qt::PointingHandCursor},
        {"link button again", [&] { click_button(LINK); }, LINK, Qt::PointingHandCursor},
        {"Ctrl+Delete", [&] { key(Qt::Key_Delete, Qt::ControlModifier); }, UNLINK, Qt::SplitHCursor},
        {"delete menu item", [&] { item("MENU_DEL")->trigger(); }, ERASE, Qt::ForbiddenCursor},
        {"M key", [&] { key(Qt::Key_M); }, TOOLBAR_MOVE_BUTTON, Qt::SizeAllCursor},
        {"a palette picture", [&] { click_palette(KIND_AND); }, 0, Qt::CrossCursor},
        {"link menu item", [&] { item("MENU_LINKS")->trigger(); }, LINK, Qt::PointingHandCursor},
        {"G key", [&] { key(Qt::Key_G); }, 0, Qt::CrossCursor},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        c.enter();
        for (int button : MODE_BUTTONS) {
            // All four buttons are compared each time, so a button left down by the previous mode
            // fails as well. A pressed value of 0 equals no position and asks for all four to be
            // up.
            EXPECT_EQ(main_window->toolbar_action(button)->isChecked(), button == c.pressed) << button;
        }
        EXPECT_EQ(pic->cursor().shape(), c.cursor);
    }
}

TEST_F(WindowFeedback, ThePaletteFrameShowsOnlyWhileAToolIsChosen) {
    const std::string saved = path("frame.KYK");
    RecordingSink quiet;
    ASSERT_TRUE(save_circuit(saved, typical_circuit(), quiet));
    struct Case {
        const char* how;
        std::function<void()> drop;
    };
    const Case cases[] = {
        {"New",
         [&] {
             // Queued before the trigger, because the question is asked and answered while the
             // trigger is still running.
             sink.answers.push_back(Answer::Yes);
             item("MENU_NEW")->trigger();
         }},
        {"Open",
         [&] {
             dialogs.open_answers.push_back(saved);
             item("MENU_OPEN")->trigger();
         }},
        {"a right press", [&] { click_canvas(3, 3, Qt::RightButton); }},
        {"link mode", [&] { key(Qt::Key_L); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        // Each case chooses NOR anew, so there is a frame to lose; without this the later cases
        // would pass with nothing to drop.
        click_palette(KIND_NOR);
        EXPECT_EQ(framed_pictures(), std::vector<int>{palette_slot(KIND_NOR)});
        c.drop();
        EXPECT_EQ(state.tool_kind, KIND_NONE);
        EXPECT_TRUE(framed_pictures().empty());
    }
}

TEST_F(WindowFeedback, TheTitleNamesTheFileAndMarksUnsavedWork) {
    EXPECT_EQ(title(), CAPTION);
    click_palette(KIND_AND);
    click_canvas(1, 1);
    EXPECT_EQ(title(), CAPTION + "*");

    const std::string file = path("askisi.KYK");
    // The answer has no extension, yet the title and windowFilePath() below must carry askisi.KYK:
    // saving adds it.
    dialogs.save_answers.push_back(path("askisi"));
    item("MENU_SAVE")->trigger();
    EXPECT_EQ(title(), "askisi.KYK — " + CAPTION);
    EXPECT_EQ(main_window->windowFilePath().toStdString(), file);

    click_canvas(2, 2);
    EXPECT_EQ(title(), "askisi.KYK* — " + CAPTION);
    // Undo back to the saved circuit takes the mark away and redo brings it back, so a flag merely
    // set by each edit would not do.
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(title(), "askisi.KYK — " + CAPTION);
    key(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(title(), "askisi.KYK* — " + CAPTION);

    // A file opened names itself; New goes back to the caption alone.
    const std::string other = path("other.KYK");
    RecordingSink quiet;
    ASSERT_TRUE(save_circuit(other, typical_circuit(), quiet));
    sink.answers.push_back(Answer::No);  // do not save the work first
    dialogs.open_answers.push_back(other);
    item("MENU_OPEN")->trigger();
    EXPECT_EQ(title(), "other.KYK — " + CAPTION);
    sink.answers.push_back(Answer::Yes);
    item("MENU_NEW")->trigger();
    EXPECT_EQ(title(), CAPTION);
    EXPECT_TRUE(main_window->windowFilePath().isEmpty());
}

TEST_F(WindowFeedback, SaveOffersTheCurrentFileAndOpenStartsInTheLastFolder) {
    item("MENU_OPEN")->trigger();  // cancelled: nothing known yet
    EXPECT_EQ(dialogs.open_start_folder, "");
    item("MENU_SAVE")->trigger();
    EXPECT_EQ(dialogs.save_suggested, "");

    // The folder must exist before the save, which writes a real file into it.
    QDir(folder.path()).mkdir(QStringLiteral("sub"));
    const std::string file = path("sub/lab.KYK");
    dialogs.save_answers.push_back(file);
    item("MENU_SAVE")->trigger();
    // No answer is queued, so this dialog is cancelled; the name it was offered is still recorded.
    item("MENU_SAVE_AS")->trigger();
    EXPECT_EQ(dialogs.save_suggested, file);
    item("MENU_OPEN")->trigger();
    EXPECT_EQ(dialogs.open_start_folder, path("sub"));

    // A new window starts its open dialog where the last one left off.
    main_window.reset();
    // The old window is destroyed first. Assigning the new one directly would build it while the
    // old one was still alive, and it might read the settings too early.
    main_window = std::make_unique<MainWindow>(state, sink, runner, dialogs);
    item("MENU_OPEN")->trigger();
    EXPECT_EQ(dialogs.open_start_folder, path("sub"));
}

TEST_F(WindowFeedback, RecentFilesKeepTheLastEightAndDropAMissingOne) {
    RecordingSink quiet;
    std::vector<std::string> files;
    for (int i = 0; i < 9; ++i) {
        files.push_back(path(("f" + std::to_string(i) + ".KYK").c_str()));
        ASSERT_TRUE(save_circuit(files.back(), typical_circuit(), quiet));
        dialogs.open_answers.push_back(files.back());
        item("MENU_OPEN")->trigger();
    }
    // Newest first: nine files were opened, so f8 down to f1 remain and f0 has dropped off.
    std::vector<std::string> expected(files.rbegin(), files.rbegin() + 8);
    EXPECT_EQ(recent_entries(), expected);

    // An entry opens its file.
    sink.answers.push_back(Answer::Yes);
    item("MENU_NEW")->trigger();
    // Entry 3 of f8, f7, f6, f5 is f5, which is files[5]. Opening it moves it to the front of the
    // list.
    main_window->menu(QStringLiteral("recent_menu"))->actions()[3]->trigger();
    EXPECT_EQ(main_window->editing_state().file_path, files[5]);
    CIRCUIT_DATA stored;
    ASSERT_TRUE(load_circuit(files[5], stored, quiet));
    EXPECT_EQ(state.circuit, stored);
    EXPECT_EQ(recent_entries().front(), files[5]);

    // A file that has gone is taken off with a message and nothing opens.
    ASSERT_TRUE(QFile::remove(QString::fromStdString(files[7])));
    sink.clear();
    const std::vector<std::string> before = recent_entries();
    // With f5 now in front the list begins f5, f8, f7, so this gives 2. It serves as an index into
    // actions() only while no hidden action stands before the entry.
    const auto gone = std::find(before.begin(), before.end(), files[7]) - before.begin();
    main_window->menu(QStringLiteral("recent_menu"))->actions()[gone]->trigger();
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(sink.messages[0].text, "ΤΟ ΑΡΧΕΙΟ f7.KYK ΔΕΝ ΒΡΕΘΗΚΕ ΚΑΙ ΑΦΑΙΡΕΘΗΚΕ ΑΠΟ ΤΑ ΠΡΟΣΦΑΤΑ ΑΡΧΕΙΑ");
    EXPECT_EQ(sink.messages[0].icon, Icon::Warning);
    // The failed opening leaves the current file as it was.
    EXPECT_EQ(main_window->editing_state().file_path, files[5]);
    std::vector<std::string> after = before;
    after.erase(after.begin() + gone);
    EXPECT_EQ(recent_entries(), after);

    // The list outlives the window.
    main_window.reset();
    main_window = std::make_unique<MainWindow>(state, sink, runner, dialogs);
    EXPECT_EQ(recent_entries(), after);
}

TEST_F(WindowFeedback, TheElementsASolverMessageIsAboutAreOutlinedUntilTheNextEditOrSolve) {
    struct Case {
        const char* name;
        // Builds the faulty circuit and returns the indices of the elements the message should
        // point at, in the order marked_elements() gives them.
        std::function<std::vector<int>(CircuitSketch&)> build;
        std::function<void()> run;
    };
    const auto solve = [&] { key(Qt::Key_Return, Qt::ControlModifier); };
    const auto truth_table = [&] { item("MAIN_PIN_TRUE")->trigger(); };
    const Case cases[] = {
        {"unwired input, solve",
         [](CircuitSketch& s) {
             const int x = s.add(KIND_X);
             // The AND gets X on one input only, so it is the element at fault, not the X or the
             // output.
             const int and1 = s.gate(KIND_AND, x);
             s.out_of(and1);
             return std::vector<int>{and1};
         },
         solve},
        {"loop, solve",
         [](CircuitSketch& s) {
             const int x = s.add(KIND_X);
             // Added without inputs because the OR needs its index first; the two wires below then
             // close the loop. Each gate waits for the other, so both are expected.
             const int and1 = s.add(KIND_AND);
             const int or1 = s.gate(KIND_OR, x, and1);
             wire(s.c, x, and1, 0);
             wire(s.c, or1, and1, 1);
             s.out_of(or1);
             return std::vector<int>{and1, or1};
         },
         solve},
        {"gate with nothing wired in, truth table",
         [](CircuitSketch& s) {
             const int x = s.add(KIND_X);
             const int lone = s.add(KIND_NAND);
             // The OR has both inputs wired, which leaves the NAND feeding it as the only element
             // to blame.
             s.out_of(s.gate(KIND_OR, x, lone));
             return std::vector<int>{lone};
         },
         truth_table},
        {"unwired output, truth table",
         [](CircuitSketch& s) {
             const int x = s.add(KIND_X);
             s.out_of(x);
             return std::vector<int>{s.add(KIND_OUT)};
         },
         truth_table},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CircuitSketch s;
        const std::vector<int> expected = c.build(s);
        state.circuit = s.c;
        // The circuit was put into the state directly, past the editor, so the canvas has to be
        // told to redraw. The check below then proves that the marks of the case before are gone.
        main_window->redraw_canvas();
        ASSERT_EQ(mark_pixels(), 0);
        sink.clear();
        c.run();
        EXPECT_EQ(sink.messages.size(), 1u);
        EXPECT_EQ(main_window->marked_elements(), expected);
        // The outline stands around each element named.
        for (int e : expected) {
            const WORLD_POINT extent = element_size(state.circuit.kind[e]);
            // The corners (0, 120) and (120, 0) become the top left and bottom right of the box: y
            // runs upwards in world coordinates and downwards on the canvas. Swapping them would
            // give a rectangle of negative height.
            const CANVAS_POINT a = world_to_canvas({0, 120}, main_window->canvas(), extent, state.circuit.pos[e]);
            const CANVAS_POINT b = world_to_canvas({120, 0}, main_window->canvas(), extent, state.circuit.pos[e]);
            const QRect box(QPoint(static_cast<int>(a.x), static_cast<int>(a.y)),
                            QPoint(static_cast<int>(b.x), static_cast<int>(b.y)));
            // The box is grown by 6 pixels because the outline stands outside the element. For a
            // box 80 wide more than 80 marked pixels are needed, so a few stray ones do not pass
            // for an outline.
            EXPECT_GT(mark_pixels(box.adjusted(-6, -6, 6, 6)), box.width()) << e;
        }
        // A pointer move keeps it; an edit takes it away.
        QTest::mouseMove(window(), in_window(pic, centre_of(3, 3)));
        EXPECT_GT(mark_pixels(), 0);
        click_palette(KIND_NOT);
        click_canvas(3, 3);
        EXPECT_TRUE(main_window->marked_elements().empty());
        EXPECT_EQ(mark_pixels(), 0);
    }

    // A solve that succeeds clears the marks too.
    state.circuit = typical_circuit();
    CircuitSketch broken;
    broken.gate(KIND_AND, broken.add(KIND_X));
    state.circuit = broken.c;
    solve();
    ASSERT_FALSE(main_window->marked_elements().empty());
    // Replaced without an edit or a redraw, so only the solve that follows can be what clears the
    // marks.
    state.circuit = typical_circuit();
    solve();
    EXPECT_TRUE(main_window->marked_elements().empty());
    EXPECT_EQ(mark_pixels(), 0);
}

TEST_F(WindowFeedback, HelpStaysOpenBesideTheWorkWhileTheCanvasTakesClicks) {
    key(Qt::Key_F1);
    auto* help = main_window->findChild<HelpDialog*>();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    EXPECT_FALSE(help->isModal());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    // The help window may have become the active one when it opened, so the main window is made
    // active again before the clicks.
    main_window->activateWindow();
    click_palette(KIND_AND);
    click_canvas(1, 1);
    EXPECT_TRUE(state.circuit.elem_used[0]);
    EXPECT_EQ(state.circuit.kind[0], KIND_AND);
    EXPECT_TRUE(help->isVisible());
    // The menu item shows the same window again.
    item("HELP_MENU")->trigger();
    // Counting the children shows that the menu item did not build a second dialog.
    EXPECT_EQ(main_window->findChildren<HelpDialog*>().size(), 1);
}

TEST_F(WindowFeedback, TheControlsFollowTheWindowSizeWithoutOverlapAndComeBackExactly) {
    std::vector<QWidget*> controls = {main_window->canvas_widget(), static_cast<QWidget*>(main_window->result_box())};
    for (int i = 0; i < PALETTE_SIZE; ++i) controls.push_back(main_window->palette_widget(i));
    auto geometries = [&] {
        std::vector<QRect> rects;
        // geometry() is relative to the parent, so comparing these rectangles with each other and
        // with the background's rect() relies on the controls all lying directly on that widget.
        for (QWidget* w : controls) rects.push_back(w->geometry());
        return rects;
    };
    state.circuit = typical_circuit();
    main_window->redraw_canvas();
    const std::vector<QRect> first = geometries();
    const QImage first_picture = main_window->canvas().composed_image();
    const QSize first_size = main_window->size();

    const QSize minimum = main_window->minimumSize();
    // A minimum of zero would make the first size in the loop meaningless.
    ASSERT_GT(minimum.width(), 0);
    // Goes from the smallest size allowed through wide shapes to one taller than it is wide, so
    // both directions of stretching are covered.
    for (const QSize size : {minimum, QSize(1024, 768), QSize(1280, 720), QSize(900, 1000)}) {
        SCOPED_TRACE(std::to_string(size.width()) + "x" + std::to_string(size.height()));
        main_window->resize(size);
        QApplication::processEvents();
        const QRect area = main_window->background_widget()->rect();
        const std::vector<QRect> rects = geometries();
        for (std::size_t i = 0; i < rects.size(); ++i) {
            EXPECT_TRUE(area.contains(rects[i])) << controls[i]->objectName().toStdString();
            // Starting at i + 1 checks each pair once and never a control against itself. Controls
            // that merely touch do not intersect.
            for (std::size_t j = i + 1; j < rects.size(); ++j) {
                EXPECT_FALSE(rects[i].intersects(rects[j]))
                    << controls[i]->objectName().toStdString() << " and " << controls[j]->objectName().toStdString();
            }
        }
        // The canvas is drawn afresh at its new size, the circuit and all.
        EXPECT_EQ(main_window->canvas().ScaleWidth(), pic->width());
        EXPECT_EQ(main_window->canvas().ScaleHeight(), pic->height());
        main_window->redraw_canvas();
        const QImage expected = main_window->canvas().composed_image();
        EXPECT_EQ(expected.size(), pic->size());
    }
    // Back at the first size, every control and the picture are as they were.
    main_window->resize(first_size);
    QApplication::processEvents();
    // Compared exactly, after several sizes in between: positions scaled step by step from the
    // previous size would gather rounding errors and fail here.
    EXPECT_EQ(geometries(), first);
    EXPECT_EQ(main_window->canvas().composed_image(), first_picture);
}

}  // namespace
}  // namespace logikon
