/*
 * Builds the two halves of the practice view, loops on a map and a derivation in a text box, and
 * keeps their result labels up to date. The map owns the loops: a change there comes back through
 * its loops_changed signal, on which the panel reads the last check, the loops and the cover and
 * writes the labels. The derivation runs apart from the map; a change of its text has the lines
 * checked again, coloured in the editor and listed below it. Only the circuit's expression links
 * the halves, handed over by set_function and copied in on request.
 */
#include "side_windows/practice_panel.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTextBlock>
#include <QVBoxLayout>

#include "logic/derivation_check.h"
#include "logic/minimise.h"
#include "side_windows/practice_map_widget.h"
#include "texts/texts.h"
#include "toolkit/qt_texts.h"

namespace logikon {

namespace {

// N_ only marks these for translation; text(const char*) looks them up when they are shown, so
// rebuilding a label is enough to change its language.
const char* const LABEL_LOOPS = N_("ΒΡΟΧΟΙ");
const char* const LABEL_DERIVATION = N_("ΠΑΡΑΓΩΓΗ");
const char* const RESTART_BUTTON = N_("ΕΠΑΝΕΚΚΙΝΗΣΗ");
const char* const FROM_CIRCUIT_BUTTON = N_("ΑΠΟ ΤΟ ΚΥΚΛΩΜΑ");
const char* const LOOPS_NOTE =
    N_("Σύρετε πάνω από τα κελιά για να κάνετε βρόχο (πέρα από την άκρη συνεχίζει από την άλλη πλευρά)· "
       "Ctrl+κλικ προσθέτει κελιά στον βρόχο που σχεδιάζετε· δεξί κλικ σβήνει τον βρόχο.");
const char* const DERIVATION_NOTE = N_("Μία έκφραση σε κάθε γραμμή· κάθε γραμμή ελέγχεται με την προηγούμενη.");
const char* const NO_LOOPS = N_("Κανένας βρόχος ακόμη.");
const char* const YOUR_LOOPS = N_("Οι βρόχοι σας: ");
const char* const LOOP_REDUNDANT = N_(" (περιττός)");
const char* const LOOP_GROWS = N_(" (μπορεί να μεγαλώσει)");
const char* const LINE_WORD = N_("γραμμή ");
const char* const TICK = "✓";
const char* const CROSS = "✗";

// Takes text from the logic as it is, while the overload below goes through tr_text. Passing
// c_str() here would pick the other one and look the text up as a key.
QString text(const std::string& s) {
    return QString::fromStdString(s);
}

QString text(const char* s) {
    return QString::fromUtf8(tr_text(s));
}

QLabel* wrapping_label(QWidget* parent, const char* name) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

}  // namespace

PracticePanel::PracticePanel(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("PRACTICE"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    auto* loops_box = labelled<QGroupBox>(LABEL_LOOPS, this);
    auto* loops_layout = new QVBoxLayout(loops_box);
    function_ = wrapping_label(loops_box, "PRACTICE_FUNCTION");
    loops_layout->addWidget(function_);
    auto* note = labelled<QLabel>(LOOPS_NOTE, loops_box);
    note->setWordWrap(true);
    note->setStyleSheet(QStringLiteral("color: #606060;"));
    loops_layout->addWidget(note);
    map_ = new PracticeMapWidget(loops_box);
    auto* scroll = new QScrollArea(loops_box);
    scroll->setWidget(map_);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setMinimumHeight(map_->sizeHint().height());
    loops_layout->addWidget(scroll, 1);
    loop_message_ = wrapping_label(loops_box, "LOOP_MESSAGE");
    loops_layout->addWidget(loop_message_);
    loops_ = wrapping_label(loops_box, "LOOPS");
    loops_layout->addWidget(loops_);
    cover_ = wrapping_label(loops_box, "COVER");
    loops_layout->addWidget(cover_);
    restart_ = labelled<QPushButton>(RESTART_BUTTON, loops_box);
    restart_->setObjectName(QStringLiteral("RESTART"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(restart_);
    buttons->addStretch(1);
    loops_layout->addLayout(buttons);
    layout->addWidget(loops_box, 1);

    auto* derivation_box = labelled<QGroupBox>(LABEL_DERIVATION, this);
    auto* derivation_layout = new QVBoxLayout(derivation_box);
    auto* derivation_note = labelled<QLabel>(DERIVATION_NOTE, derivation_box);
    derivation_note->setWordWrap(true);
    derivation_note->setStyleSheet(QStringLiteral("color: #606060;"));
    derivation_layout->addWidget(derivation_note);
    from_circuit_ = labelled<QPushButton>(FROM_CIRCUIT_BUTTON, derivation_box);
    from_circuit_->setObjectName(QStringLiteral("FROM_CIRCUIT"));
    // Stays off until set_function brings an expression that is not empty.
    from_circuit_->setEnabled(false);
    auto* derivation_buttons = new QHBoxLayout;
    derivation_buttons->addWidget(from_circuit_);
    derivation_buttons->addStretch(1);
    derivation_layout->addLayout(derivation_buttons);
    derivation_ = new QPlainTextEdit(derivation_box);
    derivation_->setObjectName(QStringLiteral("DERIVATION"));
    QFont fixed = derivation_->font();
    fixed.setFamily(QStringLiteral("DejaVu Sans Mono"));
    derivation_->setFont(fixed);
    derivation_layout->addWidget(derivation_, 2);
    derivation_result_ = wrapping_label(derivation_box, "DERIVATION_RESULT");
    // Set outright because check_derivation writes HTML, with spans for colour and br between
    // entries.
    derivation_result_->setTextFormat(Qt::RichText);
    derivation_result_->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    derivation_layout->addWidget(derivation_result_, 1);
    layout->addWidget(derivation_box, 1);

    connect(map_, &PracticeMapWidget::loops_changed, this, &PracticePanel::loops_changed);
    connect(restart_, &QPushButton::clicked, this, &PracticePanel::restart);
    connect(from_circuit_, &QPushButton::clicked, this, &PracticePanel::start_from_circuit);
    connect(derivation_, &QPlainTextEdit::textChanged, this, &PracticePanel::check_derivation);
    // Fills the labels for the empty map. It reads the map and writes three labels, so it has to
    // follow their creation.
    loops_changed();
}

// The derivation text is left alone, so work already typed outlives a change of function. The map
// goes last and, through its signal, refreshes the loop labels.
void PracticePanel::set_function(const BooleanFunction& f, const QString& source, const QString& expression) {
    expression_ = expression;
    from_circuit_->setEnabled(!expression_.isEmpty());
    // No variables means no function to name, so the label is emptied.
    if (f.vars == 0) {
        function_->clear();
    } else {
        function_->setText(source + QStringLiteral(": ") + text(minterm_list(f)) + QStringLiteral("  (") +
                           text(variable_letters(f.vars)) + QStringLiteral(")"));
    }
    map_->set_function(f);
}

void PracticePanel::start_from_circuit() {
    // The button is disabled in this case, but the method is public and can be called without it.
    if (expression_.isEmpty()) return;
    const QString rest = derivation_->toPlainText();
    // Put in front of what is there, so a second press adds the line a second time. Replacing the
    // text fires textChanged, which runs the check.
    derivation_->setPlainText(expression_ + QStringLiteral("\n") + rest);
    QTextCursor end = derivation_->textCursor();
    // setPlainText leaves the cursor at the start. With an empty box before, the end is the blank
    // second line, ready for the next step.
    end.movePosition(QTextCursor::End);
    derivation_->setTextCursor(end);
    derivation_->setFocus();
}

void PracticePanel::restart() {
    map_->restart();
}

void PracticePanel::loops_changed() {
    const LoopCheck* last = map_->last_check();
    loop_message_->setText(last != nullptr ? text(last->message) : QString());
    // An empty style sheet takes off the red that an earlier refused loop left behind.
    loop_message_->setStyleSheet(last != nullptr && !last->accepted() ? QStringLiteral("color: #b00000;") : QString());
    const std::vector<LoopCheck>& loops = map_->loops();
    const CoverCheck& cover = map_->cover();
    QStringList items;
    for (std::size_t i = 0; i < loops.size(); ++i) {
        // Skipped without renumbering: i goes on counting in loops, which keeps it in step with
        // cover.redundant below.
        if (!loops[i].accepted()) continue;
        QString item = text(loops[i].text);
        if (loops[i].verdict == LoopVerdict::CanGrow) item += text(LOOP_GROWS);
        if (i < cover.redundant.size() && cover.redundant[i]) item += text(LOOP_REDUNDANT);
        items << item;
    }
    loops_->setText(items.isEmpty() ? text(NO_LOOPS) : text(YOUR_LOOPS) + items.join(QStringLiteral(", ")));
    cover_->setText(map_->model().layout.cell_rows.empty() ? QString() : text(cover.message));
}

void PracticePanel::retranslate() {
    // Comes first because the loops hold finished message texts, which have to be made again
    // before the labels copy them.
    map_->recheck();
    loops_changed();
    check_derivation();
}

void PracticePanel::check_derivation() {
    // The namespace is needed, since the bare name would find this method, which hides the free
    // function.
    const DerivationCheck check = logikon::check_derivation(derivation_->toPlainText().toStdString());
    QStringList lines;
    QList<QTextEdit::ExtraSelection> marks;
    for (const DerivationLine& line : check.lines) {
        QString mark;
        QColor colour;
        switch (line.status) {
            case DerivationStatus::Blank:
            case DerivationStatus::Start:
                // Goes on to the next line of the derivation, not just out of the switch, so blank
                // and starting lines get neither entry nor colour.
                continue;
            case DerivationStatus::Equivalent:
                mark = text(TICK);
                colour = QColor(0xd8, 0xf0, 0xd8);
                break;
            case DerivationStatus::NotEquivalent:
            case DerivationStatus::ParseError:
                mark = text(CROSS);
                colour = QColor(0xf8, 0xd0, 0xd0);
                break;
            case DerivationStatus::Unchecked:
                // The colour is left unset and so invalid, which keeps the line unmarked in the
                // editor below.
                mark = QStringLiteral("–");
                break;
        }
        QString entry = text(LINE_WORD) + QString::number(line.line + 1) + QStringLiteral(": ") + mark;
        // Escaped because the label reads HTML: a < in the message would otherwise be taken for a
        // tag.
        if (!line.message.empty()) entry += QStringLiteral(" ") + text(line.message).toHtmlEscaped();
        if (line.status == DerivationStatus::NotEquivalent || line.status == DerivationStatus::ParseError) {
            entry = QStringLiteral("<span style=\"color:#b00000\">") + entry + QStringLiteral("</span>");
        }
        lines << entry;
        if (colour.isValid()) {
            QTextEdit::ExtraSelection mark_line;
            mark_line.cursor = QTextCursor(derivation_->document()->findBlockByNumber(line.line));
            mark_line.format.setBackground(colour);
            // The cursor selects nothing, so without this property the background would not show.
            mark_line.format.setProperty(QTextFormat::FullWidthSelection, true);
            marks << mark_line;
        }
    }
    // Replaces the former marks, so a corrected line loses its red. Extra selections do not alter
    // the document, so textChanged does not fire again.
    derivation_->setExtraSelections(marks);
    derivation_result_->setText(lines.join(QStringLiteral("<br>")));
}

}  // namespace logikon
