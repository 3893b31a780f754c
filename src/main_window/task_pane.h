// The task pane: the assignment a student works on, beside the canvas. It
// shows the title, the statement and the rules, and its check grades the
// circuit against the assignment's target, saying only what the assignment
// allows; the target itself it never shows.
#pragma once

#include <QFrame>
#include <functional>
#include <string>

#include "circuit/circuit.h"
#include "circuit/grading.h"
#include "files/assignment_file.h"
#include "texts/texts.h"

class QLabel;
class QPushButton;
class QTextBrowser;

namespace logikon {

inline constexpr const char* CHECK_CIRCUIT_CAPTION = N_("ΕΛΕΓΧΟΣ ΚΥΚΛΩΜΑΤΟΣ");

// What the check says of a graded circuit at the assignment's level: each
// target output right or wrong (also the first wrong row at CheckLevel::Row;
// not minimal; the gate kinds not allowed), one line each, in Greek.
std::string check_text(const FileGrade& grade, CheckLevel level);

class TaskPane : public QFrame {
    Q_OBJECT
public:
    explicit TaskPane(QWidget* parent = nullptr);

    // Shows the assignment; the check's answer is emptied.
    void show_assignment(const Assignment& assignment);
    // Grades the circuit and shows what the assignment allows.
    void check(const CIRCUIT_DATA& circuit);

    QPushButton* check_button() const { return check_button_; }
    QLabel* result_label() const { return result_; }
    QLabel* title_label() const { return title_; }
    QTextBrowser* statement() const { return statement_; }
    // Called when the check button is pressed.
    std::function<void()> on_check;

private:
    Assignment assignment_;
    QLabel* title_ = nullptr;
    QTextBrowser* statement_ = nullptr;
    QLabel* rules_ = nullptr;
    QPushButton* check_button_ = nullptr;
    QLabel* result_ = nullptr;
};

}  // namespace logikon
