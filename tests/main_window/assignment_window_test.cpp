// An assignment opened in the window: its pane, the kinds it allows in the
// palette, the add menu and the G key, the check that says only what the
// file allows and never the target, exam mode forced, the title and the
// name Save offers.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>
#include <QTextDocument>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "circuit/kinds.h"
#include "logic/minimise.h"
#include "main_window/canvas_widgets.h"
#include "main_window/task_pane.h"
#include "main_window_fixture.h"
#include "side_windows/simplification_window.h"
#include "support/circuit_builder.h"
#include "support/circuit_sketch.h"

namespace logikon {
namespace {

namespace fs = std::filesystem;

constexpr const char* TARGET = "X'Z+YZ'";

// X'Z + YZ' from NOT, AND and OR.
CIRCUIT_DATA right_answer() {
    CircuitSketch s;
    const int x = s.add(KIND_X);
    const int y = s.add(KIND_Y);
    const int z = s.add(KIND_Z);
    s.out_of(s.gate(KIND_OR, s.gate(KIND_AND, s.gate(KIND_NOT, x), z), s.gate(KIND_AND, y, s.gate(KIND_NOT, z))));
    return s.c;
}

// X + Z, Y placed: wrong first on row 2 (X=0 Y=1 Z=0).
CIRCUIT_DATA wrong_answer() {
    CircuitSketch s;
    const int x = s.add(KIND_X);
    s.add(KIND_Y);
    s.out_of(s.gate(KIND_OR, x, s.add(KIND_Z)));
    return s.c;
}

// The right function through an XOR: X'Z + YZ' = (X'Z) XOR (YZ'), the two
// products never 1 together.
CIRCUIT_DATA right_with_xor() {
    CircuitSketch s;
    const int x = s.add(KIND_X);
    const int y = s.add(KIND_Y);
    const int z = s.add(KIND_Z);
    s.out_of(s.gate(KIND_XOR, s.gate(KIND_AND, s.gate(KIND_NOT, x), z), s.gate(KIND_AND, y, s.gate(KIND_NOT, z))));
    return s.c;
}

// Every text the window and its children show: titles, labels, buttons,
// browsers, actions and menus, tooltips.
std::vector<std::string> every_text(const MainWindow& window) {
    std::vector<QString> texts{window.windowTitle()};
    for (const QWidget* w : window.findChildren<QWidget*>()) {
        texts.push_back(w->toolTip());
        texts.push_back(w->windowTitle());
        if (const auto* label = qobject_cast<const QLabel*>(w)) {
            QTextDocument d;
            d.setHtml(label->text());
            texts.push_back(label->text());
            texts.push_back(d.toPlainText());
        }
        if (const auto* button = qobject_cast<const QAbstractButton*>(w)) texts.push_back(button->text());
        if (const auto* browser = qobject_cast<const QTextBrowser*>(w)) texts.push_back(browser->toPlainText());
        if (const auto* menu = qobject_cast<const QMenu*>(w)) texts.push_back(menu->title());
    }
    for (const QAction* a : window.findChildren<QAction*>()) {
        texts.push_back(a->text());
        texts.push_back(a->toolTip());
        texts.push_back(a->statusTip());
    }
    std::vector<std::string> result;
    for (const QString& t : texts) result.push_back(t.toStdString());
    return result;
}

class AssignmentWindow : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        std::string pattern = (fs::temp_directory_path() / "logikon-task-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override { fs::remove_all(dir); }

    // Writes an assignment of X'Z+YZ' with AND, OR and NOT and opens it.
    void open_task(CheckLevel check, bool exam = true) {
        Assignment a;
        a.title = "Άσκηση 3";
        a.text = "Σχεδιάστε το κύκλωμα της F.\nΜόνο AND, OR, NOT.";
        std::string message;
        ASSERT_TRUE(add_expectation(std::string("OUT1=") + TARGET, a.target, message));
        a.outputs = {{1, TARGET, 1}};
        ASSERT_TRUE(parse_gate_limits("AND,OR,NOT", a.options, message));
        a.check = check;
        a.exam = exam;
        path = (dir / "task.KYKA").string();
        std::string reason;
        ASSERT_TRUE(write_assignment_file(path, a, reason)) << reason;
        main_window->file_commands().open_path(path);
        ASSERT_NE(main_window->assignment(), nullptr);
    }

    std::string check_with(const CIRCUIT_DATA& circuit) {
        state.circuit = circuit;
        QTest::mouseClick(main_window->task_pane()->check_button(), Qt::LeftButton);
        return main_window->task_pane()->result_label()->text().toStdString();
    }

    fs::path dir;
    std::string path;
};

TEST_F(AssignmentWindow, ThePaletteTheMenuAndTheGKeyOfferOnlyTheAllowedKinds) {
    open_task(CheckLevel::Row);
    main_window->show();
    const std::set<ElementKind> allowed = {ElementKind::not_gate, ElementKind::and_gate, ElementKind::or_gate,
                                           ElementKind::w,        ElementKind::x,        ElementKind::y,
                                           ElementKind::z,        ElementKind::out};
    for (int slot = 0; slot < PALETTE_SIZE; ++slot) {
        const ElementKind kind = kind_at_palette_slot(slot);
        EXPECT_EQ(main_window->palette_widget(slot)->isVisible(), allowed.count(kind) == 1) << kind_name(kind);
    }
    for (int k = 0; k < PALETTE_SIZE; ++k) {
        const ElementKind kind = add_menu_kind(k);
        EXPECT_EQ(item(("MENU_ADD_" + std::to_string(k)).c_str())->isVisible(), allowed.count(kind) == 1)
            << kind_name(kind);
    }
    // The G key goes round the allowed kinds only.
    std::set<ElementKind> chosen;
    for (int press = 0; press < 2 * PALETTE_SIZE; ++press) {
        main_window->key_dispatch('G', 0);
        chosen.insert(state.tool_kind);
    }
    EXPECT_EQ(chosen, allowed);
    // A forbidden kind cannot be chosen another way either.
    main_window->choose_tool(kind_info(ElementKind::xor_gate).palette_slot);
    EXPECT_NE(state.tool_kind, ElementKind::xor_gate);
    // The pane is shown beside the canvas, not over it.
    TaskPane* pane = main_window->task_pane();
    ASSERT_NE(pane, nullptr);
    EXPECT_TRUE(pane->isVisible());
    EXPECT_FALSE(pane->geometry().intersects(main_window->canvas_widget()->geometry()));
    EXPECT_EQ(pane->title_label()->text().toStdString(), "Άσκηση 3");
    EXPECT_EQ(pane->statement()->toPlainText().toStdString(), "Σχεδιάστε το κύκλωμα της F.\nΜόνο AND, OR, NOT.");
}

TEST_F(AssignmentWindow, TheCheckSaysWhatTheFileAllowsAndNeverTheTarget) {
    struct Case {
        CheckLevel level;
        CIRCUIT_DATA circuit;
        std::string said;
    };
    const Case cases[] = {
        {CheckLevel::Row, right_answer(), "OUT1: ΣΩΣΤΗ\nΟΛΑ ΣΩΣΤΑ"},
        {CheckLevel::Row, wrong_answer(), "OUT1: ΛΑΘΟΣ ΣΤΗ ΓΡΑΜΜΗ X=0 Y=1 Z=0 (ΑΝΑΜΕΝΟΤΑΝ 1, ΒΓΗΚΕ 0)"},
        {CheckLevel::Verdict, wrong_answer(), "OUT1: ΛΑΘΟΣ"},
        {CheckLevel::Verdict, CIRCUIT_DATA{}, "OUT1: ΔΕΝ ΥΠΑΡΧΕΙ ΣΤΟ ΚΥΚΛΩΜΑ"},
        {CheckLevel::Verdict, right_with_xor(),
         "OUT1: ΣΩΣΤΗ\nΠΥΛΕΣ ΠΟΥ ΔΕΝ ΕΠΙΤΡΕΠΟΝΤΑΙ Ή ΠΕΡΙΣΣΟΤΕΡΕΣ ΑΠΟ ΟΣΕΣ ΕΠΙΤΡΕΠΟΝΤΑΙ: XOR"},
    };
    // What would give the answer away: every minimal form and the lists.
    BooleanFunction target;
    target.vars = 0x07;
    target.on = 0x4E;  // rows 1, 2, 3, 6
    const Minimisation m = minimise(target);
    std::vector<std::string> answers = {TARGET, "1,2,3,6", "0,4,5,7"};
    answers.insert(answers.end(), m.sop.texts.begin(), m.sop.texts.end());
    answers.insert(answers.end(), m.pos.texts.begin(), m.pos.texts.end());
    for (const Case& k : cases) {
        SCOPED_TRACE(k.said);
        open_task(k.level);
        main_window->show();
        EXPECT_EQ(check_with(k.circuit), k.said);
        for (const std::string& text : every_text(*main_window)) {
            for (const std::string& answer : answers) EXPECT_EQ(text.find(answer), std::string::npos) << text;
        }
    }
    // A file that allows no check offers none.
    open_task(CheckLevel::None);
    EXPECT_FALSE(main_window->task_pane()->check_button()->isEnabled());
    EXPECT_EQ(check_with(wrong_answer()), "Ο ΕΛΕΓΧΟΣ ΔΕΝ ΕΠΙΤΡΕΠΕΤΑΙ ΣΕ ΑΥΤΗ ΤΗΝ ΕΡΓΑΣΙΑ");
}

TEST_F(AssignmentWindow, ExamModeHoldsTheTitleAndTheSavedNameCarryTheTask) {
    // A simplification window shown before the assignment showed answers.
    state.circuit = right_answer();
    item("MENU_SIMPLIFY")->trigger();
    ASSERT_FALSE(main_window->simplification_window()->exam());
    open_task(CheckLevel::Verdict, true);
    EXPECT_TRUE(main_window->exam_mode());
    item("MENU_SIMPLIFY")->trigger();
    ASSERT_NE(main_window->simplification_window(), nullptr);
    EXPECT_TRUE(main_window->simplification_window()->exam());
    EXPECT_EQ(main_window->simplification_window()->cover_label(false), nullptr);
    // The report exported in its exam mode gives no answer.
    state.circuit = right_answer();
    const std::string pdf = (dir / "report.pdf").string();
    dialogs.export_answers.push_back(pdf);
    item("MENU_EXPORT_REPORT")->trigger();
    const std::string text_file = (dir / "report.txt").string();
    ASSERT_EQ(std::system(("pdftotext '" + pdf + "' '" + text_file + "'").c_str()), 0);
    std::ifstream in(text_file);
    const std::string report_text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(report_text.find("ΧΑΡΤΗΣ KARNAUGH"), std::string::npos);
    for (const char* answer : {TARGET, "(Y+Z)(X'+Z')", "Σm"}) EXPECT_EQ(report_text.find(answer), std::string::npos);
    // New keeps the task and its rules.
    sink.answers.push_back(Answer::Yes);
    item("MENU_NEW")->trigger();
    EXPECT_TRUE(main_window->exam_mode());
    EXPECT_NE(main_window->shown_title().toStdString().find("Άσκηση 3"), std::string::npos);
    // Save offers the task's title beside the task.
    dialogs.save_answers.push_back(std::nullopt);
    item("MENU_SAVE")->trigger();
    EXPECT_EQ(dialogs.save_suggested, (dir / "Άσκηση 3.KYK").string());
    // An assignment without exam mode leaves the command line's.
    open_task(CheckLevel::Verdict, false);
    EXPECT_FALSE(main_window->exam_mode());
}

TEST_F(AssignmentWindow, AnUnreadableAssignmentChangesNothing) {
    state.circuit = right_answer();
    const std::string bad = (dir / "bad.KYKA").string();
    std::ofstream(bad) << "LOGIKON-ASSIGNMENT 1\ntitle = T\nOUT1 = X+\n";
    main_window->file_commands().open_path(bad);
    EXPECT_EQ(main_window->assignment(), nullptr);
    EXPECT_EQ(state.circuit, right_answer());
    ASSERT_FALSE(sink.texts().empty());
    EXPECT_EQ(sink.texts().back(), std::string(MSG_ASSIGNMENT_UNREADABLE) + bad +
                                       ": line 3: OUT1: column 8: expected a variable, a constant or '('");
}

}  // namespace
}  // namespace logikon
