// The file commands as the main window runs them: menu items, toolbar
// buttons, Ctrl+S and the close box.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <optional>
#include <string>

#include "editing/file_commands_rig.h"
#include "files/kyk_file.h"
#include "main_window/canvas_widgets.h"
#include "main_window/main_window_fixture.h"
#include "support/circuit_builder.h"
#include "support/recording_sink.h"

namespace logikon {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Runs New, Open, Save, EXIT and the close box on a shown main window and checks the circuit
// state, the window and the files written to a temporary folder. Each test first queues replies in
// sink.answers and in the answer lists of dialogs, then triggers an action, sends a key or calls
// close(). The command finishes within that call, so replies must be queued beforehand and results
// can be checked straight after. The circuit under test is either assigned to the shared state or
// placed with the mouse.
class FileCommandsWindowTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        ASSERT_TRUE(folder.isValid());
        main_window->show();
    }

    std::string path(const char* name) const { return folder.filePath(name).toStdString(); }

    // A left press that places an AND gate in cell (1, 1), as a student does.
    void place_with_the_mouse() {
        main_window->choose_tool(KIND_AND);
        CanvasWidget* canvas_widget = main_window->canvas_widget();
        // Three eighths is the middle of the second of four equal cells: on a canvas 800 wide it
        // gives x = 300, halfway across the cell from 200 to 400.
        const QPoint centre(canvas_widget->width() * 3 / 8, canvas_widget->height() * 3 / 8);
        QTest::mouseMove(canvas_widget, centre);
        QTest::mouseClick(canvas_widget, Qt::LeftButton, {}, centre);
    }

    // Removed with its contents when the fixture is destroyed, so no test finds files saved by
    // another.
    QTemporaryDir folder;
};

// New, Open and Save through their menu items and through toolbar buttons
// 1, 2 and 3, in the order a student uses them.
TEST_F(FileCommandsWindowTest, MenuItemsAndToolbarButtonsRunNewOpenAndSave) {
    struct Route {
        const char* label;
        std::function<QAction*(const char*)> command;
    };
    const Route routes[] = {
        {"menu", [this](const char* name) { return item(name); }},
        {"toolbar",
         [this](const char* name) {
             // Any name other than MENU_NEW and MENU_OPEN falls through to button 3, which here
             // means MENU_SAVE.
             const int button = std::string(name) == "MENU_NEW" ? 1 : std::string(name) == "MENU_OPEN" ? 2 : 3;
             return main_window->toolbar_action(button);
         }},
    };
    for (const Route& route : routes) {
        SCOPED_TRACE(route.label);
        // Both routes share one sink, so the first route's question has to go before the message
        // checks below.
        sink.messages.clear();
        state.circuit = typical_circuit();
        // New empties state.circuit further down, so this copy is what the reopened circuit is
        // compared with.
        const CIRCUIT_DATA built = state.circuit;
        main_window->solve();
        ASSERT_FALSE(main_window->result_text().empty());
        main_window->editing_state().work_changed = true;
        main_window->editing_state().file_path.clear();  // Save asks for a file

        // The label keeps the routes' files apart, so the toolbar pass cannot succeed on the file
        // the menu pass wrote. The name has no extension: "menu" must end up on disk as menu.KYK.
        const std::string file = path(route.label);
        dialogs.save_answers.push_back(file);
        route.command("MENU_SAVE")->trigger();
        // QFileInfo reports size 0 for a missing file, so this also proves that the file was
        // written.
        EXPECT_EQ(QFileInfo(QString::fromStdString(file + ".KYK")).size(), 3939);
        EXPECT_FALSE(main_window->editing_state().work_changed);
        EXPECT_FALSE(main_window->result_text().empty());

        // The save has just cleared work_changed, and New is still expected to ask.
        sink.answers.push_back(Answer::Yes);
        route.command("MENU_NEW")->trigger();
        EXPECT_THAT(sink.texts(), ElementsAre(MSG_NEW_QUESTION));
        EXPECT_EQ(record_difference(state.circuit, CIRCUIT_DATA{}), "");
        EXPECT_TRUE(main_window->result_text().empty());
        EXPECT_TRUE(main_window->result_box()->toPlainText().isEmpty());

        // With a tool chosen first, the KIND_NONE check below shows that Open itself drops the
        // tool.
        main_window->choose_tool(KIND_OR);
        dialogs.open_answers.push_back(file);
        route.command("MENU_OPEN")->trigger();
        EXPECT_EQ(file_fields_difference(state.circuit, built), "");
        EXPECT_FALSE(state.circuit_solved);
        EXPECT_EQ(state.tool_kind, KIND_NONE);
        // The one message is still New's question: neither Save nor Open has added any.
        EXPECT_EQ(sink.messages.size(), 1u);
    }
}

TEST_F(FileCommandsWindowTest, CtrlSSavesWhereverTheFocusIs) {
    main_window->activateWindow();
    // Without an active window QApplication::focusWidget() can be null, and the key click below
    // needs a widget.
    ASSERT_TRUE(QTest::qWaitForWindowActive(main_window.get(), 2000));
    state.circuit = typical_circuit();
    main_window->editing_state().work_changed = true;
    dialogs.save_answers.push_back(path("by_keyboard"));

    // The text box handles keys itself, so this checks that the shortcut still works from there.
    main_window->result_box()->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);

    EXPECT_EQ(dialogs.save_calls, 1);
    EXPECT_EQ(QFileInfo(QString::fromStdString(path("by_keyboard.KYK"))).size(), 3939);
    EXPECT_FALSE(main_window->editing_state().work_changed);
}

// Work placed with the mouse is not lost through the close box: Cancel keeps
// the window, Yes closes it once the file is written.
TEST_F(FileCommandsWindowTest, CloseBoxAsksAboutWorkDoneWithTheMouse) {
    place_with_the_mouse();
    ASSERT_TRUE(state.circuit.elem_used[0]);
    ASSERT_TRUE(main_window->editing_state().work_changed);
    const CIRCUIT_DATA placed = state.circuit;

    sink.answers.push_back(Answer::Cancel);
    EXPECT_FALSE(main_window->close());
    EXPECT_TRUE(main_window->isVisible());
    EXPECT_THAT(sink.texts(), ElementsAre(MSG_EXIT_QUESTION));
    EXPECT_EQ(record_difference(state.circuit, placed), "");

    // Yes followed by a cancelled file dialog saves nothing, so the window must stay open.
    sink.answers.push_back(Answer::Yes);
    dialogs.save_answers.push_back(std::nullopt);
    EXPECT_FALSE(main_window->close());
    EXPECT_TRUE(main_window->isVisible());

    sink.answers.push_back(Answer::Yes);
    dialogs.save_answers.push_back(path("kept"));
    EXPECT_TRUE(main_window->close());
    EXPECT_FALSE(main_window->isVisible());
    CIRCUIT_DATA on_disk;
    // A separate sink keeps anything reported while loading out of the one under test.
    RecordingSink quiet;
    ASSERT_TRUE(load_circuit(path("kept.KYK"), on_disk, quiet));
    EXPECT_EQ(file_fields_difference(on_disk, placed), "");
}

TEST_F(FileCommandsWindowTest, CloseBoxWithNothingUnsavedClosesWithoutAQuestion) {
    EXPECT_TRUE(main_window->close());
    EXPECT_THAT(sink.texts(), IsEmpty());
}

// EXIT asks once: ending the program does not ask again on the way out.
TEST_F(FileCommandsWindowTest, ExitAsksOnceAndClosesTheWindow) {
    struct Case {
        const char* label;
        Answer answer;
        std::optional<std::string> save_to;
        bool closes;
    };
    const Case cases[] = {
        {"No", Answer::No, std::nullopt, true},
        {"Cancel", Answer::Cancel, std::nullopt, false},
        {"Yes, save dialog cancelled", Answer::Yes, std::nullopt, false},
        {"Yes, saved", Answer::Yes, path("on_exit"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // An earlier case may have closed the window, so each case gets its own. The new window is
        // built before the assignment destroys the old one, and both refer to the same state, sink
        // and dialogs.
        main_window = std::make_unique<MainWindow>(state, sink, runner, dialogs);
        main_window->show();
        sink.messages.clear();
        state.circuit = typical_circuit();
        main_window->editing_state().work_changed = true;
        // Assigning instead of appending discards replies an earlier case left unused, such as the
        // save answer queued for Cancel.
        sink.answers = {c.answer};
        dialogs.save_answers = {c.save_to};

        item("MENU_EXIT")->trigger();

        EXPECT_THAT(sink.texts(), ElementsAre(MSG_EXIT_QUESTION));
        EXPECT_EQ(main_window->isVisible(), !c.closes);
    }
}

}  // namespace
}  // namespace logikon
