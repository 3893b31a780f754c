/*
 * Builds the task pane's widgets and turns an assignment, and the grading of a circuit against it,
 * into the Greek lines they show. show_assignment keeps its own copy of the assignment, and check
 * grades and words its answer from that copy, so the answer belongs to the assignment shown last.
 * The button does no grading: it calls on_check, and the circuit reaches the pane as the argument
 * of check. check_text touches no widget and works from the grade and the level alone.
 */
#include "main_window/task_pane.h"

#include <QFont>
#include <QLabel>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "drawing/symbols.h"
#include "texts/texts.h"
#include "toolkit/qt_texts.h"

namespace logikon {

namespace {

// These pieces are joined without separators, so the spaces, colons and brackets at their ends are
// part of the layout. N_ stands at the definition and tr_text at each use, so the language is
// looked up when a line is built.
constexpr const char* LABEL_OUTPUTS = N_("ΕΞΟΔΟΙ: ");
constexpr const char* LABEL_POINT = N_(" μονάδα");
constexpr const char* LABEL_POINTS = N_(" μονάδες");
constexpr const char* LABEL_GATES = N_("ΠΥΛΕΣ: ");
constexpr const char* LABEL_ANY_GATE = N_("ΟΛΕΣ");
constexpr const char* LABEL_AT_MOST = N_(" έως ");
constexpr const char* LABEL_MINIMAL = N_("ΕΛΑΧΙΣΤΗ ΜΟΡΦΗ: ");
// Indexed by the numeric value of MinimalRule, so the order has to follow that enum.
// MinimalRule::None is tested for before the lookup in show_assignment.
constexpr const char* MINIMAL_TEXTS[] = {"", N_("άθροισμα γινομένων"), N_("γινόμενο αθροισμάτων"),
                                         N_("άθροισμα γινομένων ή γινόμενο αθροισμάτων")};
constexpr const char* LABEL_EXAM = N_("ΕΞΕΤΑΣΗ: οι απαντήσεις της απλοποίησης δεν εμφανίζονται");
constexpr const char* CHECK_NONE = N_("Ο ΕΛΕΓΧΟΣ ΔΕΝ ΕΠΙΤΡΕΠΕΤΑΙ ΣΕ ΑΥΤΗ ΤΗΝ ΕΡΓΑΣΙΑ");
constexpr const char* CHECK_RIGHT = N_(": ΣΩΣΤΗ");
constexpr const char* CHECK_WRONG = N_(": ΛΑΘΟΣ");
constexpr const char* CHECK_WRONG_ROW = N_(": ΛΑΘΟΣ ΣΤΗ ΓΡΑΜΜΗ ");
constexpr const char* CHECK_EXPECTED = N_(" (ΑΝΑΜΕΝΟΤΑΝ ");
constexpr const char* CHECK_GOT = N_(", ΒΓΗΚΕ ");
constexpr const char* CHECK_NOT_MINIMAL = N_(": ΣΩΣΤΗ, ΑΛΛΑ ΟΧΙ ΣΤΗΝ ΕΛΑΧΙΣΤΗ ΜΟΡΦΗ");
constexpr const char* CHECK_MISSING = N_(": ΔΕΝ ΥΠΑΡΧΕΙ ΣΤΟ ΚΥΚΛΩΜΑ");
constexpr const char* CHECK_UNSOLVABLE = N_(": ΤΟ ΚΥΚΛΩΜΑ ΔΕΝ ΛΥΝΕΤΑΙ");
constexpr const char* CHECK_FORBIDDEN = N_("ΠΥΛΕΣ ΠΟΥ ΔΕΝ ΕΠΙΤΡΕΠΟΝΤΑΙ Ή ΠΕΡΙΣΣΟΤΕΡΕΣ ΑΠΟ ΟΣΕΣ ΕΠΙΤΡΕΠΟΝΤΑΙ: ");
constexpr const char* CHECK_ALL_RIGHT = N_("ΟΛΑ ΣΩΣΤΑ");

QString text(const std::string& s) {
    return QString::fromUtf8(s);
}

// "X=1 Y=0 Z=0 expected 0 got 1" into the row, the expected and the got.
std::string wrong_row_text(const std::string& counterexample) {
    const auto expected = counterexample.find(" expected ");
    const auto got = counterexample.find(" got ");
    // A text without both markers cannot be cut up, so the answer falls back to the plain "wrong".
    if (expected == std::string::npos || got == std::string::npos) return tr_text(CHECK_WRONG);
    // 10 and 5 are the lengths of " expected " and " got ". In "X=1 Y=0 Z=0 expected 0 got 1" the
    // markers stand at 11 and 22: the row is the first 11 characters, the expected value is 22 -
    // 11 - 10 = 1 character from 21, and the result starts at 27.
    return tr_text(CHECK_WRONG_ROW) + counterexample.substr(0, expected) + tr_text(CHECK_EXPECTED) +
           counterexample.substr(expected + 10, got - expected - 10) + tr_text(CHECK_GOT) +
           counterexample.substr(got + 5) + ")";
}

// The kinds a forbidden note names ("not allowed: XOR; too many: AND=4 of at
// most 3" gives "XOR, AND").
std::string forbidden_kinds(const std::string& note) {
    std::string kinds;
    // Each head is looked for on its own, so a note may hold either, both or neither; the kinds
    // come out in the order of this list, not of the note.
    for (const char* head : {"not allowed: ", "too many: "}) {
        const auto at = note.find(head);
        if (at == std::string::npos) continue;
        const auto from = at + std::string(head).size();
        // The part ends before the next semicolon. Without one, find gives npos and the huge count
        // is cut by substr to the end of the note.
        std::string part = note.substr(from, note.find(';', from) - from);
        // "AND=4 of at most 3" names AND.
        std::string names;
        std::size_t pos = 0;
        while (pos < part.size()) {
            const auto end = part.find(' ', pos);
            std::string word = part.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
            pos = end == std::string::npos ? part.size() : end + 1;
            const auto eq = word.find('=');
            if (eq != std::string::npos) word = word.substr(0, eq);
            // Keeps only what gate_kind_from_name recognises, which is how the words after a name
            // drop out. Two spaces in a row give an empty word, skipped as well.
            if (word.empty() || gate_kind_from_name(word) == KIND_NONE) continue;
            if (!names.empty()) names += ", ";
            names += word;
        }
        if (!names.empty()) kinds += (kinds.empty() ? "" : ", ") + names;
    }
    return kinds;
}

}  // namespace

std::string check_text(const FileGrade& grade, CheckLevel level) {
    if (level == CheckLevel::None) return tr_text(CHECK_NONE);
    std::string lines;
    std::string forbidden;
    bool all_right = true;
    for (const OutputGrade& o : grade.outputs) {
        // An extra output gets no line and does not spoil the closing "all right".
        if (o.verdict == Verdict::Extra) continue;
        std::string line = o.output;
        switch (o.verdict) {
            case Verdict::Pass:
                line += o.minimal ? tr_text(CHECK_RIGHT) : tr_text(CHECK_NOT_MINIMAL);
                // A right but not minimal output still withholds "all right".
                all_right = all_right && o.minimal;
                break;
            case Verdict::Fail:
                // The counterexample is worded only at CheckLevel::Row; otherwise the line gives
                // away nothing about the inputs or the expected value.
                line += level == CheckLevel::Row ? wrong_row_text(o.counterexample) : tr_text(CHECK_WRONG);
                all_right = false;
                break;
            case Verdict::Missing:
                line += tr_text(CHECK_MISSING);
                all_right = false;
                break;
            case Verdict::Unsolvable:
                line += tr_text(CHECK_UNSOLVABLE);
                all_right = false;
                break;
            // With no wrong rows, rows_checked decides: 8 reads as right, -1 as a circuit that
            // cannot be solved. With wrong rows, the first one is worded as for Verdict::Fail.
            case Verdict::Forbidden:
                // Right or wrong is said too: the gates are one fault.
                line += o.wrong_rows.empty() ? (o.rows_checked >= 0 ? tr_text(CHECK_RIGHT) : tr_text(CHECK_UNSOLVABLE))
                        : level == CheckLevel::Row ? wrong_row_text(o.wrong_rows.front())
                                                   : tr_text(CHECK_WRONG);
                // The kinds are listed once, below the output lines, from the first note that
                // names some; later notes are not read after that.
                if (forbidden.empty()) forbidden = forbidden_kinds(o.note);
                all_right = false;
                break;
            default:
                // An unlisted verdict leaves the bare output name on its line, and must not let
                // "all right" appear.
                all_right = false;
                break;
        }
        lines += line + "\n";
    }
    if (!forbidden.empty()) lines += tr_text(CHECK_FORBIDDEN) + forbidden + "\n";
    if (all_right) lines += tr_text(CHECK_ALL_RIGHT) + std::string("\n");
    // Each line was added with its newline; the last one goes, so that the label does not end in
    // an empty line.
    if (!lines.empty()) lines.pop_back();
    return lines;
}

// The widgets are children of the pane, which deletes them with itself.
TaskPane::TaskPane(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("task_pane"));
    setFrameShape(QFrame::StyledPanel);
    auto* layout = new QVBoxLayout(this);
    title_ = new QLabel(this);
    title_->setObjectName(QStringLiteral("task_title"));
    title_->setWordWrap(true);
    QFont bold(QString::fromUtf8(SANS_FACE), 12);
    bold.setBold(true);
    title_->setFont(bold);
    // A QLabel guesses the format by default, so a title holding something like a tag would be
    // rendered as markup. The other two labels are set to plain text for the same reason.
    title_->setTextFormat(Qt::PlainText);
    statement_ = new QTextBrowser(this);
    statement_->setObjectName(QStringLiteral("task_statement"));
    statement_->setFont(QFont(QString::fromUtf8(SANS_FACE), 11));
    rules_ = new QLabel(this);
    rules_->setObjectName(QStringLiteral("task_rules"));
    rules_->setWordWrap(true);
    rules_->setTextFormat(Qt::PlainText);
    check_button_ = new QPushButton(this);
    set_text(check_button_, CHECK_CIRCUIT_CAPTION);
    check_button_->setObjectName(QStringLiteral("check_circuit"));
    result_ = new QLabel(this);
    result_->setObjectName(QStringLiteral("check_result"));
    result_->setWordWrap(true);
    result_->setTextFormat(Qt::PlainText);
    result_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QFont result_font(QString::fromUtf8(SANS_FACE), 11);
    result_font.setBold(true);
    result_->setFont(result_font);
    layout->addWidget(title_);
    // The stretch factor gives spare height to the statement before the labels.
    layout->addWidget(statement_, 1);
    layout->addWidget(rules_);
    layout->addWidget(check_button_);
    layout->addWidget(result_);
    layout->addStretch();
    // on_check is read at the moment of the click, so it can be set or replaced after
    // construction; while it is empty a click does nothing.
    connect(check_button_, &QPushButton::clicked, this, [this] {
        if (on_check) on_check();
    });
}

void TaskPane::show_assignment(const Assignment& assignment) {
    assignment_ = assignment;
    title_->setText(text(assignment.title));
    statement_->setPlainText(text(assignment.text));
    std::string rules = tr_text(LABEL_OUTPUTS);
    for (std::size_t k = 0; k < assignment.outputs.size(); ++k) {
        const int points = assignment.outputs[k].points;
        if (k > 0) rules += ", ";
        // One point takes the singular word, and any other number, 0 included, the plural.
        rules += kind_name(KIND_OUT) + std::to_string(assignment.outputs[k].number) + " (" + std::to_string(points) +
                 (points == 1 ? tr_text(LABEL_POINT) : tr_text(LABEL_POINTS)) + ")";
    }
    rules += std::string("\n") + tr_text(LABEL_GATES);
    if (!assignment.options.kinds_limited) rules += tr_text(LABEL_ANY_GATE);
    for (std::size_t k = 0; k < assignment.options.allowed.size(); ++k) {
        const GateLimit& limit = assignment.options.allowed[k];
        if (k > 0) rules += ", ";
        rules += kind_name(limit.kind);
        // A negative most means no upper count, so the kind stands alone; 3 adds " έως 3", and 0
        // is printed too.
        if (limit.most >= 0) rules += tr_text(LABEL_AT_MOST) + std::to_string(limit.most);
    }
    if (assignment.options.minimal != MinimalRule::None) {
        rules += std::string("\n") + tr_text(LABEL_MINIMAL) +
                 tr_text(MINIMAL_TEXTS[static_cast<int>(assignment.options.minimal)]);
    }
    if (assignment.exam) rules += std::string("\n") + tr_text(LABEL_EXAM);
    rules_->setText(text(rules));
    // An assignment whose check tells nothing says so and offers none.
    check_button_->setEnabled(assignment.check != CheckLevel::None);
    result_->setText(assignment.check == CheckLevel::None ? text(tr_text(CHECK_NONE)) : QString());
}

void TaskPane::check(const CIRCUIT_DATA& circuit) {
    // Repeats the rule behind the disabled button, since check is public and can be called without
    // it.
    if (assignment_.check == CheckLevel::None) return;
    const FileGrade grade = grade_circuit(circuit, {}, assignment_.target, assignment_.options);
    result_->setText(text(check_text(grade, assignment_.check)));
}

}  // namespace logikon
