/*
 * Turns typed functions into a built circuit and keeps a live preview of it. Each change of the
 * text, gate set, form or cover number runs refresh, which reads the lines, hands a BuildRequest
 * to build_circuit and stores the outcome in result_. The summary, the conversion steps and the
 * state of the build button all follow from that result. The build button runs the same path once
 * more and accepts the dialog only for a built circuit, so result_ is what the caller takes
 * afterwards.
 */
#include "side_windows/design_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <sstream>

#include "circuit/grading.h"
#include "logic/expression_parser.h"
#include "texts/texts.h"

namespace logikon {

namespace {

// Texts in N_ are only marked here; tr_text or tr_fill looks them up where they are used.
constexpr const char* DESIGN_TITLE = N_("ΣΧΕΔΙΑΣΗ ΚΥΚΛΩΜΑΤΟΣ");
constexpr const char* LINES_LABEL = N_("ΕΞΟΔΟΙ (ΜΙΑ ΣΕ ΚΑΘΕ ΓΡΑΜΜΗ: X'Z+YZ' Η Σm(1,2,3,6)+d(4,5)/XYZ):");
constexpr const char* GATES_LABEL = N_("ΠΥΛΕΣ:");
constexpr const char* FORM_LABEL = N_("ΜΟΡΦΗ:");
constexpr const char* COVER_LABEL = N_("ΕΛΑΧΙΣΤΗ ΚΑΛΥΨΗ:");
constexpr const char* STEPS_LABEL = N_("ΜΕΤΑΤΡΟΠΗ:");
constexpr const char* BUILD_CAPTION = N_("ΣΧΕΔΙΑΣΗ");
constexpr const char* CANCEL_CAPTION = N_("ΑΚΥΡΟ");
constexpr const char* GATES_AND_OR_NOT = "AND-OR-NOT";  // not translated
constexpr const char* GATES_NAND = N_("ΜΟΝΟ NAND");
constexpr const char* GATES_NOR = N_("ΜΟΝΟ NOR");
constexpr const char* GATES_ANY = N_("ΟΣΟ ΤΟ ΔΥΝΑΤΟΝ ΛΙΓΟΤΕΡΕΣ ΠΥΛΕΣ");
constexpr const char* FORM_SOP = N_("ΑΘΡΟΙΣΜΑ ΓΙΝΟΜΕΝΩΝ (SOP)");
constexpr const char* FORM_POS = N_("ΓΙΝΟΜΕΝΟ ΑΘΡΟΙΣΜΑΤΩΝ (POS)");
constexpr const char* MSG_NO_LINES = N_("ΓΡΑΨΤΕ ΜΙΑ ΣΥΝΑΡΤΗΣΗ ΣΕ ΚΑΘΕ ΓΡΑΜΜΗ");
// %1 the line's number, %2 what is wrong with it.
constexpr const char* MSG_LINE = N_("ΓΡΑΜΜΗ %1: %2");
// %1 the gates by kind, %2 how many in all, %3 the depth.
constexpr const char* MSG_GATES = N_("%1 — %2 ΠΥΛΕΣ, ΒΑΘΟΣ %3");
// %1 the output, %2 0 or 1, %3 the gates it is built from (X·X').
constexpr const char* MSG_CONSTANT = N_("%1: ΣΤΑΘΕΡΗ %2 ΩΣ %3");
// %1 the output, %2 how many optimal covers it has.
constexpr const char* MSG_NO_COVER = N_("Η %1 ΕΧΕΙ %2 ΕΛΑΧΙΣΤΕΣ ΚΑΛΥΨΕΙΣ");
// In this and the next two messages %1 is what the circuit needs and %2 what the grid offers.
constexpr const char* MSG_TOO_MANY_ELEMENTS = N_("ΤΟ ΚΥΚΛΩΜΑ ΔΕΝ ΧΩΡΑΕΙ ΣΤΟ ΠΛΕΓΜΑ: %1 ΣΤΟΙΧΕΙΑ, %2 ΘΕΣΕΙΣ");
constexpr const char* MSG_TOO_MANY_LEVELS = N_("ΤΟ ΚΥΚΛΩΜΑ ΔΕΝ ΧΩΡΑΕΙ ΣΤΟ ΠΛΕΓΜΑ: %1 ΕΠΙΠΕΔΑ, %2 ΣΤΗΛΕΣ");
constexpr const char* MSG_LEVEL_TOO_FULL =
    N_("ΤΟ ΚΥΚΛΩΜΑ ΔΕΝ ΧΩΡΑΕΙ ΣΤΟ ΠΛΕΓΜΑ: %1 ΣΤΟΙΧΕΙΑ ΣΕ ΕΝΑ ΕΠΙΠΕΔΟ, %2 ΘΕΣΕΙΣ ΣΕ ΜΙΑ ΣΤΗΛΗ");
// Here both numbers are needs, elements and then columns, since no single limit was exceeded.
constexpr const char* MSG_CROWDED =
    N_("ΤΟ ΚΥΚΛΩΜΑ ΔΕΝ ΧΩΡΑΕΙ ΣΤΟ ΠΛΕΓΜΑ: %1 ΣΤΟΙΧΕΙΑ ΣΕ %2 ΕΠΙΠΕΔΑ ΔΕΝ ΧΩΡΟΥΝ ΧΩΡΙΣ ΝΑ ΜΠΕΡΔΕΥΤΟΥΝ ΤΑ ΚΑΛΩΔΙΑ");
constexpr const char* MSG_INTERNAL = "internal error: the circuit built does not compute its function";
// Indexed by the same k as BuildResult::gate_counts, so the order and the length must match it and
// the loop in gate_summary_text.
constexpr const char* KIND_LABELS[] = {"NOT", "AND", "OR", "XOR", "XNOR", "NAND", "NOR"};

// Strips the ends only; inner spaces stay. A line of nothing but blanks gives an empty string,
// which the caller skips.
std::string trimmed(const std::string& s) {
    const auto b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(" \t\r") - b + 1);
}

}  // namespace

// Each line is brought to the form "OUTn=..." and collected in a GradeTarget by add_expectation.
// The first bad line ends the reading. The outputs are cleared at the start and filled only after
// every line has passed, so on failure the list is empty and only the message is set.
bool read_design_lines(const std::string& text, std::vector<OutputTarget>& outputs, std::string& message) {
    outputs.clear();
    GradeTarget target;
    std::istringstream in(text);
    std::string line;
    int index = 0;
    int line_number = 0;
    while (std::getline(in, line)) {
        ++line_number;
        line = trimmed(line);
        if (line.empty()) continue;
        // Advances for named lines as well: after a first line "OUT3=XY", an unnamed second line
        // becomes OUT2, not OUT1 or OUT4.
        ++index;
        const bool named = line.rfind("OUT", 0) == 0 && line.find('=') != std::string::npos;
        const std::string full = named ? line : "OUT" + std::to_string(index) + "=" + line;
        // A plain expression is parsed by itself first, so that its error can be worded in the
        // current language. A line with a name or a "/" goes straight to add_expectation, whose
        // own reason is shown.
        if (!named && line.find('/') == std::string::npos) {
            const ParsedExpression parsed = parse_expression(line);
            if (!parsed.ok) {
                const MessageLanguage language =
                    current_language() == Language::greek ? MessageLanguage::Greek : MessageLanguage::English;
                message = tr_fill(MSG_LINE, {std::to_string(line_number), parse_error_message(parsed, language)});
                return false;
            }
        }
        std::string why;
        if (!add_expectation(full, target, why)) {
            message = tr_fill(MSG_LINE, {std::to_string(line_number), why});
            return false;
        }
    }
    if (target.outputs.empty()) {
        message = tr_text(MSG_NO_LINES);
        return false;
    }
    for (const TargetOutput& t : target.outputs) outputs.push_back({t.number, t.function});
    return true;
}

// Kinds with a count of zero are left out; the total and the depth come from the result and are
// not added up here.
std::string gate_summary_text(const BuildResult& result) {
    std::string kinds;
    for (std::size_t k = 0; k < 7; ++k) {
        if (result.gate_counts[k] == 0) continue;
        if (!kinds.empty()) kinds += ' ';
        kinds += std::string(KIND_LABELS[k]) + "=" + std::to_string(result.gate_counts[k]);
    }
    std::string text = tr_fill(MSG_GATES, {kinds, std::to_string(result.gates), std::to_string(result.depth)});
    for (const BuiltOutput& b : result.outputs) {
        // A negative value marks an output that is not constant. A constant is described by a gate
        // on one variable and its complement: with X, 1 reads X+X' and 0 reads X·X'.
        if (b.constant < 0) continue;
        const std::string& v = b.constant_variable;
        text += "\n" + tr_fill(MSG_CONSTANT, {"OUT" + std::to_string(b.number), std::to_string(b.constant),
                                              v + (b.constant ? "+" : "·") + v + "'"});
    }
    return text;
}

std::string build_failure_text(const BuildResult& result) {
    const LayoutResult& l = result.layout;
    const auto n = [](int v) { return std::to_string(v); };
    switch (result.status) {
        case BuildStatus::no_outputs:
            return tr_text(MSG_NO_LINES);
        case BuildStatus::no_such_cover:
            return tr_fill(MSG_NO_COVER, {"OUT" + n(result.bad_output), n(result.covers)});
        case BuildStatus::does_not_fit:
            // The limits are tested from the whole grid down to one column, and the first one
            // exceeded is reported. For example, 12 columns needed with 10 available gives the
            // levels message even if one column is also too full. When all three counts fit, the
            // crowded message remains.
            if (l.elements_needed > l.places_available) {
                return tr_fill(MSG_TOO_MANY_ELEMENTS, {n(l.elements_needed), n(l.places_available)});
            }
            if (l.columns_needed > l.columns_available) {
                return tr_fill(MSG_TOO_MANY_LEVELS, {n(l.columns_needed), n(l.columns_available)});
            }
            if (l.column_places_needed > l.column_places_available) {
                return tr_fill(MSG_LEVEL_TOO_FULL, {n(l.column_places_needed), n(l.column_places_available)});
            }
            return tr_fill(MSG_CROWDED, {n(l.elements_needed), n(l.columns_needed)});
        case BuildStatus::internal_error:
            return MSG_INTERNAL;
        // Includes a successful build, which has no failure to describe.
        default:
            return {};
    }
}

DesignDialog::DesignDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("DESIGN_DIALOG"));
    setWindowTitle(QString::fromUtf8(tr_text(DESIGN_TITLE)));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QString::fromUtf8(tr_text(LINES_LABEL)), this));
    lines_ = new QPlainTextEdit(this);
    lines_->setObjectName(QStringLiteral("DESIGN_LINES"));
    lines_->setMinimumHeight(80);
    layout->addWidget(lines_);
    auto* form = new QFormLayout;
    gates_ = new QComboBox(this);
    gates_->setObjectName(QStringLiteral("DESIGN_GATES"));
    gates_->addItem(QString::fromUtf8(GATES_AND_OR_NOT));
    // The item order is a contract: request() uses the index to pick from its own array, 2 means
    // NOR in the handler below and 3 means any gates in refresh.
    for (const char* g : {GATES_NAND, GATES_NOR, GATES_ANY}) gates_->addItem(QString::fromUtf8(tr_text(g)));
    form_ = new QComboBox(this);
    form_->setObjectName(QStringLiteral("DESIGN_FORM"));
    form_->addItem(QString::fromUtf8(tr_text(FORM_SOP)));
    form_->addItem(QString::fromUtf8(tr_text(FORM_POS)));
    cover_ = new QSpinBox(this);
    cover_->setObjectName(QStringLiteral("DESIGN_COVER"));
    cover_->setRange(1, 99);
    form->addRow(QString::fromUtf8(tr_text(GATES_LABEL)), gates_);
    form->addRow(QString::fromUtf8(tr_text(FORM_LABEL)), form_);
    form->addRow(QString::fromUtf8(tr_text(COVER_LABEL)), cover_);
    layout->addLayout(form);
    summary_ = new QLabel(this);
    summary_->setObjectName(QStringLiteral("DESIGN_SUMMARY"));
    summary_->setWordWrap(true);
    layout->addWidget(summary_);
    layout->addWidget(new QLabel(QString::fromUtf8(tr_text(STEPS_LABEL)), this));
    steps_ = new QPlainTextEdit(this);
    steps_->setObjectName(QStringLiteral("DESIGN_STEPS"));
    steps_->setReadOnly(true);
    layout->addWidget(steps_);
    auto* buttons = new QDialogButtonBox(this);
    build_ = buttons->addButton(QString::fromUtf8(tr_text(BUILD_CAPTION)), QDialogButtonBox::AcceptRole);
    build_->setObjectName(QStringLiteral("DESIGN_BUILD"));
    QPushButton* cancel = buttons->addButton(QString::fromUtf8(tr_text(CANCEL_CAPTION)), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("DESIGN_CANCEL"));
    layout->addWidget(buttons);
    // The button box does not close the dialog by itself, so a build that fails leaves it open
    // with the reason in the summary.
    connect(build_, &QPushButton::clicked, this, &DesignDialog::build);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // The signals are connected only now because filling the combo boxes already changes their
    // index, and refresh uses the summary, steps and button created after them.
    connect(lines_, &QPlainTextEdit::textChanged, this, &DesignDialog::refresh);
    connect(gates_, &QComboBox::currentIndexChanged, this, [this](int index) {
        // NOR is built from the product of sums, the others from the sum of products.
        form_->setCurrentIndex(index == 2 ? 1 : 0);
        // Needed when the form stays the same: going from AND-OR-NOT to NAND leaves it at 0 and
        // sends no signal. When it does change, as on choosing NOR from SOP, its own signal has
        // already run refresh once.
        refresh();
    });
    connect(form_, &QComboBox::currentIndexChanged, this, &DesignDialog::refresh);
    connect(cover_, &QSpinBox::valueChanged, this, &DesignDialog::refresh);
    resize(560, 460);
    result_.status = BuildStatus::no_outputs;
    // With the text still empty this shows the prompt for a function and disables the build
    // button.
    refresh();
}

// Drops the reading error's text; refresh is what writes it to the summary.
std::optional<BuildRequest> DesignDialog::request() const {
    BuildRequest r;
    std::string message;
    if (!read_design_lines(lines_->toPlainText().toStdString(), r.outputs, message)) return std::nullopt;
    const GateSet sets[] = {GateSet::and_or_not, GateSet::nand, GateSet::nor, GateSet::any};
    // A combo box without a selection has index -1, which is taken as the first set. The array
    // must keep the order of the items in gates_.
    r.gates = sets[std::max(0, gates_->currentIndex())];
    r.form = form_->currentIndex() == 1 ? CoverForm::pos : CoverForm::sop;
    r.cover = cover_->value();
    return r;
}

void DesignDialog::refresh() {
    BuildRequest r;
    std::string message;
    const bool any = gates_->currentIndex() == 3;
    // With any gates allowed, the form and cover controls are greyed out but keep their values,
    // and request() still passes them on.
    form_->setEnabled(!any);
    cover_->setEnabled(!any);
    if (!read_design_lines(lines_->toPlainText().toStdString(), r.outputs, message)) {
        // Drops the earlier circuit, so built() cannot return one that no longer matches the text.
        result_ = BuildResult();
        result_.status = BuildStatus::no_outputs;
        summary_->setText(QString::fromStdString(message));
        steps_->clear();
        build_->setEnabled(false);
        return;
    }
    // Reads the same text again, which has just been read without error, so the optional holds a
    // value when it is dereferenced below.
    const std::optional<BuildRequest> req = request();
    result_ = build_circuit(*req);
    if (result_.status != BuildStatus::built) {
        summary_->setText(QString::fromStdString(build_failure_text(result_)));
        steps_->clear();
        build_->setEnabled(false);
        return;
    }
    summary_->setText(QString::fromStdString(gate_summary_text(result_)));
    std::string steps;
    // Each inner list is one group of steps, closed by an empty line.
    for (const std::vector<ConversionStep>& s : result_.steps) {
        for (const ConversionStep& step : s) steps += step.text + "\n";
        steps += "\n";
    }
    steps_->setPlainText(QString::fromStdString(steps));
    build_->setEnabled(true);
}

// Rebuilds from the controls as they stand instead of relying on the preview, then accepts only if
// that build succeeded.
void DesignDialog::build() {
    refresh();
    if (result_.status == BuildStatus::built) accept();
}

}  // namespace logikon
