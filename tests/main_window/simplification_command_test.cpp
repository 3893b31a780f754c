// The simplification command of the main window: its window opens beside
// the main window and follows every solve, edit, undo and value change.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QTest>
#include <QTextDocument>
#include <cmath>
#include <memory>
#include <string>

#include "circuit/app_state.h"
#include "circuit/message_sink.h"
#include "main_window/canvas_widgets.h"
#include "main_window/main_window.h"
#include "main_window/toolbar_icons.h"
#include "side_windows/karnaugh_map_widget.h"
#include "side_windows/simplification_window.h"
#include "support/circuit_builder.h"
#include "support/recording_sink.h"
#include "support/scripted_toolkit.h"

namespace logikon {
namespace {

std::string plain(const QLabel* label) {
    QTextDocument d;
    d.setHtml(label->text());
    return d.toPlainText().remove(QChar(0x200B)).toStdString();
}

class SimplificationCommand : public ::testing::Test {
protected:
    void SetUp() override {
        main_window = std::make_unique<MainWindow>(state, sink, runner, dialogs);
        main_window->show();
        main_window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(main_window.get()));
    }

    QAction* item(const char* name) const { return main_window->action(QString::fromLatin1(name)); }

    // The palette picture, then a move to the cell and a click there.
    void place_with_mouse(ElementKind kind, int col, int row) {
        QTest::mouseClick(main_window->palette_widget(kind), Qt::LeftButton);
        CanvasWidget* canvas = main_window->canvas_widget();
        const double w = main_window->canvas().ScaleWidth();
        const double h = main_window->canvas().ScaleHeight();
        const QPoint p(static_cast<int>(std::lround(w * (col + 0.5) / 4)),
                       static_cast<int>(std::lround(h * (row + 0.5) / 4)));
        QMouseEvent move(QEvent::MouseMove, QPointF(p), canvas->mapToGlobal(QPointF(p)), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(canvas, &move);
        QTest::mouseClick(canvas, Qt::LeftButton, Qt::NoModifier, p);
    }

    AppState state;
    RecordingSink sink;
    ScriptedModalRunner runner;
    ScriptedFileDialogs dialogs;
    std::unique_ptr<MainWindow> main_window;
};

TEST_F(SimplificationCommand, OpensBesideTheMainWindowAndFollowsEveryChange) {
    state.circuit = typical_circuit();  // X and Y into AND1, AND1 into OUT1
    EXPECT_EQ(main_window->simplification_window(), nullptr);
    item("MENU_SIMPLIFY")->trigger();
    SimplificationWindow* w = main_window->simplification_window();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->isWindow());
    EXPECT_FALSE(w->isModal());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(main_window->isEnabled());
    EXPECT_FALSE(w->exam());
    EXPECT_EQ(plain(w->cover_label(false)), "XY");

    // An edit with the pointer: a W placed on the canvas; the output is now
    // a function of W X Y (XY is rows 3 and 7).
    place_with_mouse(KIND_W, 2, 3);
    EXPECT_EQ(w->map()->model().layout.row_vars, "W");
    EXPECT_EQ(w->map()->model().layout.col_vars, "XY");
    EXPECT_EQ(w->shown()->function.on, (1 << 3) | (1 << 7));

    // Undo takes it back.
    item("MENU_UNDO")->trigger();
    EXPECT_EQ(w->map()->model().layout.row_vars, "X");
    EXPECT_EQ(plain(w->cover_label(false)), "XY");

    // A value change: X = 1 is row 2 over X Y.
    main_window->editor().change_value(KIND_X, 1);
    EXPECT_EQ(w->map()->model().current_row, 2);

    // A solve that fails: the window says why, as the solver did.
    state.circuit.link_in[find_link_slot(state.circuit, 0)][1] = -1;  // AND1 loses its second input
    ASSERT_EQ(state.circuit.kind[0], KIND_AND);
    item("MAIN_EXECUTE")->trigger();
    ASSERT_FALSE(sink.texts().empty());
    EXPECT_TRUE(w->message_label()->isVisibleTo(w));
    EXPECT_EQ(w->message_label()->text().toStdString(), sink.texts().back());
    EXPECT_EQ(w->shown(), nullptr);

    // Closed, it comes back from the toolbar: the same window.
    w->close();
    state.circuit = typical_circuit();
    main_window->toolbar_action(TOOLBAR_SIMPLIFY_BUTTON)->trigger();
    EXPECT_EQ(main_window->simplification_window(), w);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(plain(w->cover_label(false)), "XY");
}

TEST_F(SimplificationCommand, ExamModeReachesTheWindow) {
    state.circuit = typical_circuit();
    main_window->set_exam_mode(true);
    item("MENU_SIMPLIFY")->trigger();
    ASSERT_NE(main_window->simplification_window(), nullptr);
    EXPECT_TRUE(main_window->simplification_window()->exam());
    EXPECT_EQ(main_window->simplification_window()->cover_label(false), nullptr);
}

// The simplification window stands at the right of the screen's free area
// and the main window beside it, so that it covers neither the palette nor
// the canvas; both fit the free area.
TEST_F(SimplificationCommand, TheWindowStandsBesideTheMainWindowAndBothFitTheScreen) {
    // Run on screens of 1920 x 1080 and 1366 x 768 (tests/main_window/CMakeLists.txt).
    if (main_window->screen()->availableGeometry().width() < 1366) GTEST_SKIP() << "a screen too narrow for both";
    main_window->show();
    main_window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main_window.get()));
    state.circuit = typical_circuit();
    item("MENU_SIMPLIFY")->trigger();
    QCoreApplication::processEvents();
    SimplificationWindow* w = main_window->simplification_window();
    ASSERT_NE(w, nullptr);
    const QRect available = main_window->screen()->availableGeometry();
    EXPECT_TRUE(available.contains(w->frameGeometry()))
        << "within the free area: " << w->frameGeometry().x() << "+" << w->frameGeometry().width() << " of "
        << available.width() << ", least " << w->minimumSizeHint().width();
    EXPECT_TRUE(available.contains(main_window->frameGeometry()));
    EXPECT_FALSE(w->frameGeometry().intersects(main_window->frameGeometry())) << "beside, not over it";
    EXPECT_LE(main_window->frameGeometry().right(), w->frameGeometry().left());
    EXPECT_TRUE(w->windowFlags().testFlag(Qt::Tool)) << "kept above the main window";
}

// A window restored from maximised that sticks out of the free area (its
// title bar off the screen) is fitted into it.
TEST_F(SimplificationCommand, ARestoredWindowFitsTheScreen) {
    if (main_window->screen()->availableGeometry().width() < 1366) GTEST_SKIP() << "a screen narrower than the window";
    main_window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main_window.get()));
    const QRect available = main_window->screen()->availableGeometry();
    main_window->setGeometry(available.adjusted(0, -40, 0, 40));
    QEvent restored(QEvent::WindowStateChange);
    QApplication::sendEvent(main_window.get(), &restored);
    QTest::qWait(20);
    EXPECT_TRUE(available.contains(main_window->frameGeometry()))
        << main_window->frameGeometry().y() << " " << main_window->frameGeometry().height() << " of " << available.y()
        << " " << available.height() << " max " << main_window->isMaximized();
}

}  // namespace
}  // namespace logikon
