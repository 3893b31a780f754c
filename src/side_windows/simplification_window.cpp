/*
 * Shows how the outputs of a circuit simplify: canonical forms, Karnaugh map and answer check, and
 * outside exam mode also the minimal covers, hazards, worked steps and a practice panel. follow
 * takes in a circuit, refills functions_, minimised_ and hazards_ when the functions have changed,
 * and passes the selection to output_chosen, which calls fill. From then on update_cover,
 * update_map and update_hazards redraw their parts from the chosen result and the shared state:
 * cover numbers, map_pos_, marked_row_ and current_row_. Parts left out in exam mode are guarded
 * by exam_ or a null test.
 */
#include "side_windows/simplification_window.h"

#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QComboBox>
#include <QFont>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QSettings>
#include <QSplitter>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>
#include <QVBoxLayout>

#include <random>

#include "circuit/message_sink.h"
#include "circuit/solver.h"
#include "logic/answer_check.h"
#include "logic/exercise.h"
#include "logic/expression_parser.h"
#include "logic/karnaugh.h"
#include "side_windows/karnaugh_map_widget.h"
#include "side_windows/practice_panel.h"
#include "side_windows/simplification_steps.h"
#include "texts/texts.h"
#include "toolkit/qt_texts.h"

namespace logikon {

namespace {

const char* const WINDOW_TITLE = N_("ΑΠΛΟΠΟΙΗΣΗ");
const char* const EXAM_TITLE = N_("ΑΠΛΟΠΟΙΗΣΗ (ΕΞΕΤΑΣΗ)");
const char* const LABEL_OUTPUT = N_("ΕΞΟΔΟΣ:");
const char* const PRACTICE_BUTTON = N_("ΕΞΑΣΚΗΣΗ");
const char* const NEW_EXERCISE_BUTTON = N_("ΝΕΑ ΑΣΚΗΣΗ");
const char* const EXERCISE_SOURCE = N_("ΑΣΚΗΣΗ");
const char* const OUTPUT_SOURCE = N_("ΕΞΟΔΟΣ ");
const char* const COPY_BUTTON = N_("ΑΝΤΙΓΡΑΦΗ");
const char* const LABEL_MINTERMS = N_("ΕΛΑΧΙΣΤΟΡΟΙ");
const char* const LABEL_MAXTERMS = N_("ΜΕΓΙΣΤΟΡΟΙ");
const char* const LABEL_CANONICAL_SOP = N_("ΚΑΝΟΝΙΚΟ ΑΘΡΟΙΣΜΑ ΓΙΝΟΜΕΝΩΝ");
const char* const LABEL_CANONICAL_POS = N_("ΚΑΝΟΝΙΚΟ ΓΙΝΟΜΕΝΟ ΑΘΡΟΙΣΜΑΤΩΝ");
const char* const LABEL_MAP = N_("ΧΑΡΤΗΣ KARNAUGH");
const char* const MAP_NOTE = N_("Ctrl+ροδέλα ή + και −: μεγέθυνση");
const char* const LABEL_CURRENT = N_("ΤΙΜΕΣ ΤΩΡΑ: ");
const char* const LABEL_CURRENT_ROW = N_(" (γραμμή ");
const char* const LABEL_SOP = N_("ΕΛΑΧΙΣΤΟ ΑΘΡΟΙΣΜΑ ΓΙΝΟΜΕΝΩΝ");
const char* const LABEL_POS = N_("ΕΛΑΧΙΣΤΟ ΓΙΝΟΜΕΝΟ ΑΘΡΟΙΣΜΑΤΩΝ");
const char* const COVER_OF = N_(" από ");
// The two arrows and CHANGE_ARROW are signs rather than words and are not marked with N_.
const char* const PREVIOUS_COVER = "◀";
const char* const BUILD_COVER = N_("ΚΑΤΑΣΚΕΥΗ");
const char* const BUILD_COVER_TIP = N_("ΚΑΤΑΣΚΕΥΗ ΚΥΚΛΩΜΑΤΟΣ ΑΠΟ ΑΥΤΗ ΤΗΝ ΚΑΛΥΨΗ");
const char* const NEXT_COVER = "▶";
const char* const LABEL_LOOPS = N_("ΒΡΟΧΟΙ ΣΤΟΝ ΧΑΡΤΗ:");
const char* const LOOPS_SOP = N_("ΑΘΡΟΙΣΜΑ ΓΙΝΟΜΕΝΩΝ");
const char* const LOOPS_POS = N_("ΓΙΝΟΜΕΝΟ ΑΘΡΟΙΣΜΑΤΩΝ");
const char* const LABEL_STEPS = N_("ΒΗΜΑΤΑ");
const char* const STEPS_SOP = N_("ΑΘΡΟΙΣΜΑ ΓΙΝΟΜΕΝΩΝ");
const char* const STEPS_POS = N_("ΓΙΝΟΜΕΝΟ ΑΘΡΟΙΣΜΑΤΩΝ");
const char* const LABEL_CHECK = N_("ΕΛΕΓΞΕ ΤΗΝ ΑΠΑΝΤΗΣΗ ΣΟΥ");
// The answer box's example: the first of these that is not the function
// shown (with no example when every one of them is).
const char* const CHECK_PLACEHOLDER_HEAD = N_("π.χ. ");
// Order matters: placeholder_example tries them from left to right.
const char* const CHECK_EXAMPLES[] = {"X'Z+YZ'", "XY+Z'", "X'+YZ"};
const char* const CHECK_BUTTON = N_("ΕΛΕΓΧΟΣ");
const char* const VERDICT_NOT_EQUIVALENT = N_("ΔΕΝ ΕΙΝΑΙ ΙΣΟΔΥΝΑΜΗ: ");
const char* const VERDICT_EQUIVALENT = N_("ΙΣΟΔΥΝΑΜΗ.");
const char* const VERDICT_MINIMAL_SOP = N_("ΙΣΟΔΥΝΑΜΗ ΚΑΙ ΕΛΑΧΙΣΤΗ (ΑΘΡΟΙΣΜΑ ΓΙΝΟΜΕΝΩΝ): ");
const char* const VERDICT_MINIMAL_POS = N_("ΙΣΟΔΥΝΑΜΗ ΚΑΙ ΕΛΑΧΙΣΤΗ (ΓΙΝΟΜΕΝΟ ΑΘΡΟΙΣΜΑΤΩΝ): ");
const char* const VERDICT_NOT_MINIMAL = N_("ΙΣΟΔΥΝΑΜΗ, ΑΛΛΑ ΟΧΙ ΕΛΑΧΙΣΤΗ: ");
const char* const VERDICT_NOT_TWO_LEVEL = N_("ΙΣΟΔΥΝΑΜΗ, ΑΛΛΑ ΟΧΙ ΑΘΡΟΙΣΜΑ ΓΙΝΟΜΕΝΩΝ Ή ΓΙΝΟΜΕΝΟ ΑΘΡΟΙΣΜΑΤΩΝ: ");
const char* const THE_MINIMUM = N_(", το ελάχιστο ");
const char* const NOT_TWO_LEVEL_MINIMUM = N_("το ελάχιστο ");
const char* const VERDICT_PARSE_ERROR = N_("ΛΑΘΟΣ ΣΤΗΝ ΕΚΦΡΑΣΗ, ");
const char* const CIRCUIT_SAYS = N_("ΚΥΚΛΩΜΑ ");
const char* const ANSWER_SAYS = N_("ΕΣΥ ");
const char* const TERM_ONE = N_(" όρος");
const char* const TERMS = N_(" όροι");
const char* const LITERAL_ONE = N_(" γράμμα");
const char* const LITERALS = N_(" γράμματα");
const char* const HAZARDS_BUTTON = N_("ΚΙΝΔΥΝΟΙ");
const char* const LABEL_HAZARDS = N_("ΚΙΝΔΥΝΟΙ");
const char* const HAZARDS_NOTE = N_("Πάτημα σε μια μπάρα του χάρτη: το χρονικό διάγραμμα της αλλαγής.");
const char* const STATIC_ONE = N_("ΣΤΑΤΙΚΟΙ ΚΙΝΔΥΝΟΙ 1 του ");
const char* const STATIC_ZERO = N_("ΣΤΑΤΙΚΟΙ ΚΙΝΔΥΝΟΙ 0 του ");
const char* const NO_HAZARDS = N_("κανένας");
const char* const HAZARD_FREE_SOP = N_("ΧΩΡΙΣ ΚΙΝΔΥΝΟΥΣ, ΑΘΡΟΙΣΜΑ ΓΙΝΟΜΕΝΩΝ: ");
const char* const HAZARD_FREE_POS = N_("ΧΩΡΙΣ ΚΙΝΔΥΝΟΥΣ, ΓΙΝΟΜΕΝΟ ΑΘΡΟΙΣΜΑΤΩΝ: ");
const char* const EXTRA_COST = N_("επιπλέον ");
const char* const NO_EXTRA_COST = N_("χωρίς επιπλέον κόστος");
const char* const ANSWER_HAZARD_FREE = N_(". ΧΩΡΙΣ ΣΤΑΤΙΚΟΥΣ ΚΙΝΔΥΝΟΥΣ.");
const char* const ANSWER_HAZARDS = N_(". ΣΤΑΤΙΚΟΙ ΚΙΝΔΥΝΟΙ: ");
const char* const CHANGE_WITH = N_(" με ");
const char* const CHANGE_ARROW = ": 0→1";

// One key serves the exam window and the ordinary one, so they share a remembered size.
const char* const SETTINGS_SIZE = "simplification_window/size";

// The program's settings (~/.config/LOGIKON/LOGIKON.conf).
QSettings settings() {
    return QSettings(QStringLiteral("LOGIKON"), QStringLiteral("LOGIKON"));
}
// Used when no usable size is stored, and halved for the first split between the two columns.
const QSize DEFAULT_SIZE(1180, 780);
// The steps take at least this width beside the forms and the map.
constexpr int STEPS_LEAST_WIDTH = 56;
// A place where a long form may break: shown, never copied.
const QChar BREAK_HERE(0x200B);

QString text(const char* t) {
    return QString::fromUtf8(tr_text(t));
}

QString qtext(const std::string& t) {
    return QString::fromStdString(t);
}

// t with a break allowed after each + and ), for a word-wrapped label.
QString breakable(const std::string& t) {
    QString shown;
    // "XY+Z'" gets an invisible break after the +, so a narrow label may wrap there without a
    // visible space.
    for (QChar c : qtext(t)) {
        shown += c;
        if (c == QLatin1Char('+') || c == QLatin1Char(')')) shown += BREAK_HERE;
    }
    return shown;
}

// Undoes breakable, for text that is read back from labels on its way to the clipboard.
QString unbroken(QString t) {
    return t.remove(BREAK_HERE);
}

QLabel* value_label(QWidget* parent, bool large = false) {
    auto* label = new QLabel(parent);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QFont font = label->font();
    // The sizes are factors of the label's own font, so they follow whatever font the application
    // uses.
    font.setPointSizeF(font.pointSizeF() * (large ? 1.5 : 1.15));
    if (large) font.setBold(true);
    label->setFont(font);
    return label;
}

QLabel* caption_label(const char* caption, QWidget* parent) {
    auto* label = labelled<QLabel>(caption, parent);
    // A long caption wraps, so that the window fits beside the main one on
    // a small screen.
    label->setWordWrap(true);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

// "#d62728".
QString colour_name(int loop) {
    return KarnaughMapWidget::loop_colour(loop).name();
}

// The first variable is the most significant bit of the row. Over X, Y and Z, row 5 is 101 and
// gives "X=1 Y=0 Z=1": i = 0 shifts by 2, i = 2 by 0.
std::string assignment_text(uint8_t vars, int row) {
    const std::vector<std::string> names = variable_names(vars);
    const int n = static_cast<int>(names.size());
    std::string t;
    for (int i = 0; i < n; ++i) {
        if (i > 0) t += ' ';
        t += names[static_cast<std::size_t>(i)] + "=" + (((row >> (n - 1 - i)) & 1) ? "1" : "0");
    }
    return t;
}

// A negative value has no digit to show and prints as a dash.
std::string value_text(int v) {
    return v < 0 ? "-" : std::to_string(v);
}

// The row of the variables' present values, over vars; -1 without variables.
int present_row(const CIRCUIT_DATA& record, uint8_t vars) {
    if (vars == 0) return -1;
    // Collects a bit for each variable whose element has a nonzero value; assignment_row then
    // turns the mask into a row number over vars. Where several elements are of the same variable,
    // one nonzero value is enough to set its bit.
    uint8_t assignment = 0;
    for (int e = 0; e < SLOT_COUNT; ++e) {
        // The slot must be in use before its kind means anything, and only variables count towards
        // the row.
        if (!record.elem_used[e] || element_class(record.kind[e]) != ElementClass::variable) continue;
        if (record.elem_value[e] != 0) assignment |= variable_bit(kind_name(record.kind[e])[0]);
    }
    return assignment_row(vars, assignment);
}

}  // namespace

// For row 5 over X, Y and Z, with circuit value 1 and answer 0, the text is "X=1 Y=0 Z=1: ΚΥΚΛΩΜΑ
// 1, ΕΣΥ 0".
std::string difference_text(uint8_t vars, int row, int circuit_value, int answer_value) {
    return assignment_text(vars, row) + ": " + tr_text(CIRCUIT_SAYS) + value_text(circuit_value) + ", " +
           tr_text(ANSWER_SAYS) + value_text(answer_value);
}

// A change of X while Y and Z stay at 1 reads "X: 0→1 με Y=1 Z=1". If no variable is held, the
// text ends after the arrow.
std::string hazard_pair_text(const HazardPair& pair, uint8_t vars) {
    const HazardChange change = hazard_change(pair, vars);
    std::string t(1, change.variable);
    t += CHANGE_ARROW;
    for (std::size_t i = 0; i < change.held.size(); ++i) {
        // The joining word comes before the first held variable only; the later ones are parted by
        // a space.
        t += i == 0 ? tr_text(CHANGE_WITH) : " ";
        t += change.held[i].first;
        t += '=';
        t += std::to_string(change.held[i].second);
    }
    return t;
}

// The singular is for exactly 1, so 0 takes the plural: (1, 3) gives "1 όρος / 3 γράμματα".
// update_hazards searches for the " / " in this text, so the separator must change in both places.
std::string cost_text(int terms, int literals) {
    return std::to_string(terms) + tr_text(terms == 1 ? TERM_ONE : TERMS) + " / " + std::to_string(literals) +
           tr_text(literals == 1 ? LITERAL_ONE : LITERALS);
}

SimplificationWindow::SimplificationWindow(bool exam, QWidget* parent) : QWidget(parent), exam_(exam) {
    // A tool window: it stays above the main window beside which it stands.
    setWindowFlags(Qt::Tool);
    setObjectName(QStringLiteral("SIMPLIFICATION"));
    set_window_title(this, exam ? EXAM_TITLE : WINDOW_TITLE);
    // exam_ is already set by the initialiser list, and build depends on it to decide which
    // widgets exist.
    build();
    // The size remembered, but never more than the screen's free area: a
    // size kept from a larger screen does not push the window off this one.
    QSize size = settings().value(QString::fromLatin1(SETTINGS_SIZE), DEFAULT_SIZE).toSize();
    // A stored value that cannot be read as a size comes back invalid, and an empty one would give
    // a window with no area.
    if (!size.isValid() || size.isEmpty()) size = DEFAULT_SIZE;
    if (screen() != nullptr) size = size.boundedTo(screen()->availableGeometry().size());
    resize(size);
}

SimplificationWindow::~SimplificationWindow() {
    // Once the base destructor runs, this class's hideEvent can no longer be reached, so the size
    // of a window destroyed while open has to be saved here.
    save_size();
}

// Works out a place along the right edge of the given area, at its full height, without moving the
// window.
QRect SimplificationWindow::placement(const QRect& available) const {
    const QSize remembered = settings().value(QString::fromLatin1(SETTINGS_SIZE), DEFAULT_SIZE).toSize();
    const int widest = static_cast<int>(available.width() * MAX_WIDTH_SHARE);
    const int least = minimumSizeHint().width();
    int width = remembered.isValid() && remembered.width() > 0 ? remembered.width() : DEFAULT_SIZE.width();
    // The order sets the priority: the share of the area caps the width, then the layout's minimum
    // may raise it again.
    width = std::max(std::min(width, widest), least);
    // The main window keeps its room beside it; the window no more than the area.
    width = std::max(1, std::min(width, available.width() - MAIN_WINDOW_ROOM));
    // QRect::right() is the last column inside the rectangle, hence the + 1. In an area 1920 wide
    // that starts at 0, right() is 1919, and a width of 600 starts at 1320 and ends at 1919.
    return QRect(available.right() + 1 - width, available.top(), width, available.height());
}

void SimplificationWindow::save_size() const {
    settings().setValue(QString::fromLatin1(SETTINGS_SIZE), size());
}

// Closing the window hides it, so Escape and the close button also pass through here and the size
// is kept even if the window object lives on.
void SimplificationWindow::hideEvent(QHideEvent* event) {
    save_size();
    QWidget::hideEvent(event);
}

// Called once, from the constructor. Creates the widgets and connects them, and leaves out the
// parts that would give answers away in exam mode; other methods therefore test exam_ or the
// pointer before they touch those parts.
void SimplificationWindow::build() {
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(caption_label(LABEL_OUTPUT, this));
    outputs_ = new QComboBox(this);
    outputs_->setObjectName(QStringLiteral("OUTPUT_LIST"));
    // Gives the list a usable width while it is still empty.
    outputs_->setMinimumContentsLength(12);
    top->addWidget(outputs_);
    top->addStretch(1);
    if (!exam_) {
        practice_button_ = labelled<QPushButton>(PRACTICE_BUTTON, this);
        practice_button_->setObjectName(QStringLiteral("PRACTICE_MODE"));
        practice_button_->setCheckable(true);
        new_exercise_ = labelled<QPushButton>(NEW_EXERCISE_BUTTON, this);
        new_exercise_->setObjectName(QStringLiteral("NEW_EXERCISE"));
        top->addWidget(practice_button_);
        top->addWidget(new_exercise_);
        // Connected to toggled rather than clicked, so that setChecked from code takes the same
        // path as a press.
        connect(practice_button_, &QPushButton::toggled, this, &SimplificationWindow::set_practising);
        connect(new_exercise_, &QPushButton::clicked, this, &SimplificationWindow::new_exercise);
        // A random start makes one session's exercises differ from the next; new_exercise then
        // counts upwards from it.
        exercise_seed_ = std::random_device()();
    }
    auto* copy = labelled<QPushButton>(COPY_BUTTON, this);
    copy->setObjectName(QStringLiteral("COPY"));
    top->addWidget(copy);
    layout->addLayout(top);
    // The list is still empty here. Later, follow blocks this signal while it refills the list.
    connect(outputs_, &QComboBox::currentIndexChanged, this, &SimplificationWindow::output_chosen);
    connect(copy, &QPushButton::clicked, this, &SimplificationWindow::copy_to_clipboard);

    // message_, content_ and practice_ take turns in the same space; follow and set_practising
    // decide which one is visible.
    message_ = value_label(this, true);
    message_->setObjectName(QStringLiteral("MESSAGE"));
    message_->setStyleSheet(QStringLiteral("color: #b00000;"));
    message_->hide();
    layout->addWidget(message_);

    content_ = new QWidget(this);
    layout->addWidget(content_, 1);
    if (!exam_) {
        practice_ = new PracticePanel(this);
        practice_->hide();
        layout->addWidget(practice_, 1);
    }
    auto* content_layout = new QHBoxLayout(content_);
    content_layout->setContentsMargins(0, 0, 0, 0);
    auto* splitter = new QSplitter(Qt::Horizontal, content_);
    content_layout->addWidget(splitter);

    // The left column scrolls on a screen too low for it (800 x 600).
    auto* left_scroll = new QScrollArea(splitter);
    left_scroll->setObjectName(QStringLiteral("LEFT_COLUMN"));
    left_scroll->setWidgetResizable(true);
    left_scroll->setFrameShape(QFrame::NoFrame);
    auto* left = new QWidget(left_scroll);
    left_scroll->setWidget(left);
    auto* left_layout = new QVBoxLayout(left);
    auto* forms = new QGridLayout;
    // Each row pairs a caption with the address of the member that will hold its value label, so
    // the order of this table is the order on screen.
    const std::pair<const char*, QLabel**> rows[] = {{LABEL_MINTERMS, &minterms_},
                                                     {LABEL_MAXTERMS, &maxterms_},
                                                     {LABEL_CANONICAL_SOP, &canonical_sop_},
                                                     {LABEL_CANONICAL_POS, &canonical_pos_}};
    int r = 0;
    for (const auto& [caption, label] : rows) {
        forms->addWidget(caption_label(caption, left), r, 0, Qt::AlignTop);
        *label = value_label(left);
        forms->addWidget(*label, r, 1);
        ++r;
    }
    forms->setColumnStretch(1, 1);
    left_layout->addLayout(forms);

    auto* map_heading = new QHBoxLayout;
    map_heading->addWidget(caption_label(LABEL_MAP, left));
    auto* note = labelled<QLabel>(MAP_NOTE, left);
    note->setStyleSheet(QStringLiteral("color: #606060;"));
    map_heading->addWidget(note);
    map_heading->addStretch(1);
    left_layout->addLayout(map_heading);
    map_ = new KarnaughMapWidget(left);
    auto* scroll = new QScrollArea(left);
    // The map has a scroll area of its own inside the scrolling column, so a map enlarged by
    // zooming can scroll without moving the rest.
    scroll->setWidget(map_);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // Without this the column could squeeze the scroll area below the smallest height the map asks
    // for.
    scroll->setMinimumHeight(map_->minimumSizeHint().height());
    left_layout->addWidget(scroll, 1);
    current_values_ = value_label(left);
    current_values_->setObjectName(QStringLiteral("CURRENT_VALUES"));
    left_layout->addWidget(current_values_);
    connect(map_, &KarnaughMapWidget::loop_hovered, this, &SimplificationWindow::loop_hovered);

    if (!exam_) {
        left_layout->addWidget(build_form(false));
        left_layout->addWidget(build_form(true));
        auto* loops = new QHBoxLayout;
        loops->addWidget(caption_label(LABEL_LOOPS, left));
        map_sop_ = labelled<QRadioButton>(LOOPS_SOP, left);
        map_pos_button_ = labelled<QRadioButton>(LOOPS_POS, left);
        // Checked before the connection below is made, so that building the window does not call
        // set_map_shows_pos.
        map_sop_->setChecked(true);
        auto* group = new QButtonGroup(left);
        group->addButton(map_sop_);
        group->addButton(map_pos_button_);
        loops->addWidget(map_sop_);
        loops->addWidget(map_pos_button_);
        loops->addStretch(1);
        left_layout->addLayout(loops);
        // One connection is enough: the two buttons exclude each other, so choosing either one
        // toggles this one.
        connect(map_pos_button_, &QRadioButton::toggled, this, [this](bool on) { set_map_shows_pos(on); });

        connect(map_, &KarnaughMapWidget::hazard_pressed, this, &SimplificationWindow::hazard_pair_chosen);
    }

    auto* check_box = labelled<QGroupBox>(LABEL_CHECK, left);
    auto* check_layout = new QGridLayout(check_box);
    answer_ = new QLineEdit(check_box);
    answer_->setObjectName(QStringLiteral("ANSWER"));
    // No function is known yet, so nullptr takes the first example; fill chooses again once an
    // output is shown.
    answer_->setPlaceholderText(qtext(placeholder_example(nullptr)));
    QFont answer_font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    answer_font.setPointSizeF(answer_->font().pointSizeF() * 1.2);
    answer_->setFont(answer_font);
    check_ = labelled<QPushButton>(CHECK_BUTTON, check_box);
    check_->setObjectName(QStringLiteral("CHECK"));
    verdict_ = value_label(check_box);
    verdict_->setObjectName(QStringLiteral("VERDICT"));
    // The verdict may hold a <pre> block, which is why check_answer escapes whatever comes from
    // the user.
    verdict_->setTextFormat(Qt::RichText);
    check_layout->addWidget(answer_, 0, 0);
    check_layout->addWidget(check_, 0, 1);
    check_layout->addWidget(verdict_, 1, 0, 1, 2);
    left_layout->addWidget(check_box);
    connect(answer_, &QLineEdit::returnPressed, this, &SimplificationWindow::check_answer);
    connect(check_, &QPushButton::clicked, this, &SimplificationWindow::check_answer);
    // A new answer takes the old verdict's mark off the map.
    connect(answer_, &QLineEdit::textEdited, this, [this] {
        // Ordinary typing with no row marked does not rebuild the map.
        if (marked_row_ < 0) return;
        marked_row_ = -1;
        update_map();
    });

    if (!exam_) {
        auto* right = new QWidget(splitter);
        auto* right_layout = new QVBoxLayout(right);
        hazards_button_ = labelled<QPushButton>(HAZARDS_BUTTON, right);
        hazards_button_->setObjectName(QStringLiteral("HAZARDS"));
        hazards_button_->setCheckable(true);
        connect(hazards_button_, &QPushButton::toggled, this, &SimplificationWindow::set_showing_hazards);
        auto* hazards_row = new QHBoxLayout;
        hazards_row->addWidget(hazards_button_);
        hazards_row->addStretch(1);
        right_layout->addLayout(hazards_row);
        hazards_box_ = labelled<QGroupBox>(LABEL_HAZARDS, right);
        hazards_box_->setObjectName(QStringLiteral("HAZARDS_BOX"));
        auto* hazards_layout = new QVBoxLayout(hazards_box_);
        hazard_list_ = value_label(hazards_box_);
        hazard_list_->setObjectName(QStringLiteral("HAZARD_LIST"));
        hazard_free_ = value_label(hazards_box_);
        hazard_free_->setObjectName(QStringLiteral("HAZARD_FREE"));
        auto* hazards_note = labelled<QLabel>(HAZARDS_NOTE, hazards_box_);
        hazards_note->setStyleSheet(QStringLiteral("color: #606060;"));
        // Wrapped, so that the box asks for no width of its own and the map
        // beside it keeps its room.
        hazards_note->setWordWrap(true);
        hazards_layout->addWidget(hazard_list_);
        hazards_layout->addWidget(hazard_free_);
        hazards_layout->addWidget(hazards_note);
        hazards_box_->hide();
        right_layout->addWidget(hazards_box_);
        right_layout->addWidget(caption_label(LABEL_STEPS, right));
        steps_tabs_ = new QTabWidget(right);
        // The order puts the sum of products in tab 0 and the product of sums in tab 1;
        // retranslate relies on it when it renames the tabs.
        for (bool pos : {false, true}) {
            auto* browser = new QTextBrowser(steps_tabs_);
            browser->setObjectName(pos ? QStringLiteral("STEPS_POS") : QStringLiteral("STEPS_SOP"));
            // "prime:i" names no document. If the browser opened its links, a click would try to
            // leave the steps for that address.
            browser->setOpenLinks(false);
            steps_tabs_->addTab(browser, text(pos ? STEPS_POS : STEPS_SOP));
            (pos ? pos_steps_ : sop_steps_) = browser;
            // Hovering and clicking have the same effect. When the pointer leaves a link the
            // browser reports an empty address, which prime_hovered takes as a request to remove
            // the loop.
            connect(browser, &QTextBrowser::highlighted, this,
                    [this, pos](const QUrl& link) { prime_hovered(pos, link); });
            connect(browser, &QTextBrowser::anchorClicked, this,
                    [this, pos](const QUrl& link) { prime_hovered(pos, link); });
        }
        // With scroll buttons the two long tab titles do not force the column to be wide, so the
        // small minimum width can take effect.
        steps_tabs_->setUsesScrollButtons(true);
        steps_tabs_->setMinimumWidth(STEPS_LEAST_WIDTH);
        right_layout->addWidget(steps_tabs_, 1);
        splitter->setStretchFactor(0, 1);
        splitter->setStretchFactor(1, 1);
        splitter->setSizes({DEFAULT_SIZE.width() / 2, DEFAULT_SIZE.width() / 2});
    }
    // Giving focus to the window puts the cursor in the answer box.
    setFocusProxy(answer_);
}

// Builds the box of one minimal form, false for the sum of products and true for the product of
// sums. The widgets go into the members of that form, and each handler captures pos by value so
// that it keeps acting on its own form.
QWidget* SimplificationWindow::build_form(bool pos) {
    auto* box = labelled<QGroupBox>(pos ? LABEL_POS : LABEL_SOP, this);
    box->setObjectName(pos ? QStringLiteral("FORM_POS") : QStringLiteral("FORM_SOP"));
    auto* layout = new QHBoxLayout(box);
    QLabel* form = value_label(box, true);
    form->setTextFormat(Qt::RichText);
    // value_label allows selection only; without the link flag linkHovered would not be reported
    // and no loop would light up.
    form->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::TextSelectableByMouse);
    form->setObjectName(pos ? QStringLiteral("COVER_POS") : QStringLiteral("COVER_SOP"));
    QLabel* cost = value_label(box);
    cost->setWordWrap(false);
    QLabel* count = value_label(box);
    count->setWordWrap(false);
    auto* previous = labelled<QPushButton>(PREVIOUS_COVER, box);
    auto* next = labelled<QPushButton>(NEXT_COVER, box);
    previous->setObjectName(pos ? QStringLiteral("PREVIOUS_POS") : QStringLiteral("PREVIOUS_SOP"));
    next->setObjectName(pos ? QStringLiteral("NEXT_POS") : QStringLiteral("NEXT_SOP"));
    for (QPushButton* b : {previous, next}) b->setMaximumWidth(40);
    auto* build = labelled<QPushButton>(BUILD_COVER, box);
    build->setObjectName(pos ? QStringLiteral("BUILD_POS") : QStringLiteral("BUILD_SOP"));
    set_tooltip(build, BUILD_COVER_TIP);
    (pos ? pos_build_ : sop_build_) = build;
    connect(build, &QPushButton::clicked, this, [this, pos] {
        // Looked up at the moment of the click, as the results may have been replaced since the
        // button was made.
        const Minimisation* m = shown();
        if (m == nullptr) return;
        const std::string& name = functions_[static_cast<std::size_t>(chosen_)].name;
        // The number is read from the fourth byte of the output's name onwards: a name such as
        // OUT2 gives 2, and a name of three bytes or fewer counts as 1.
        const int number = name.size() > 3 ? std::atoi(name.c_str() + 3) : 1;
        emit cover_build_requested(m->function, number, pos, shown_cover(pos));
    });
    layout->addWidget(form, 1);
    layout->addWidget(cost);
    layout->addWidget(previous);
    layout->addWidget(count);
    layout->addWidget(next);
    layout->addWidget(build);
    (pos ? pos_text_ : sop_text_) = form;
    (pos ? pos_cost_ : sop_cost_) = cost;
    (pos ? pos_count_ : sop_count_) = count;
    (pos ? pos_previous_ : sop_previous_) = previous;
    (pos ? pos_next_ : sop_next_) = next;
    // The map is switched to this form before its cover changes, so that the loops on show are
    // those being paged through. show_cover ignores a step past either end.
    connect(previous, &QPushButton::clicked, this, [this, pos] {
        set_map_shows_pos(pos);
        show_cover(pos, shown_cover(pos) - 1);
    });
    connect(next, &QPushButton::clicked, this, [this, pos] {
        set_map_shows_pos(pos);
        show_cover(pos, shown_cover(pos) + 1);
    });
    connect(form, &QLabel::linkHovered, this, [this, pos](const QString& link) { product_hovered(pos, link); });
    return box;
}

// The result of the chosen output, or nullptr when none is chosen. The pointer leads into
// minimised_, so it must not be kept across a call to follow, which clears that list.
const Minimisation* SimplificationWindow::shown() const {
    if (chosen_ < 0 || chosen_ >= static_cast<int>(minimised_.size())) return nullptr;
    return &minimised_[static_cast<std::size_t>(chosen_)];
}

// Brings the window up to date with a circuit. If the functions are the same as before, only the
// present row is refreshed and the chosen cover, mark and verdict survive; otherwise everything is
// minimised again and they start afresh.
void SimplificationWindow::follow(const CIRCUIT_DATA& record) {
    // Kept for practise_shown_output, which solves the circuit again to get an expression.
    if (practice_ != nullptr) record_ = record;
    MessageLog sink;
    std::vector<OutputFunction> functions;
    const bool solved = circuit_output_functions(record, sink, functions);
    const QString previous = outputs_->currentText();
    // The sizes are compared first because std::equal reads as many items from functions_ as the
    // new list has.
    const bool same = solved && functions.size() == functions_.size() &&
                      std::equal(functions.begin(), functions.end(), functions_.begin(),
                                 [](const OutputFunction& a, const OutputFunction& b) {
                                     return a.name == b.name && a.function == b.function;
                                 });
    // The row is worked out over the first function's variables and then kept for whichever output
    // is shown.
    const int row = solved && !functions.empty() ? present_row(record, functions.front().function.vars) : -1;
    // After a failed solve functions_ is empty, so a solved circuit without outputs would look
    // unchanged. The visible message sends it through the full path, which hides the message.
    if (same && !message_->isVisible()) {
        // Nothing to recompute: only the present values may have moved.
        if (row != current_row_) {
            current_row_ = row;
            update_map();
        }
        return;
    }
    functions_ = solved ? functions : std::vector<OutputFunction>{};
    minimised_.clear();
    hazards_.clear();
    for (const OutputFunction& out : functions_) {
        // The second argument follows exam_: steps_html needs a form minimised with its steps, and
        // it is called only outside exam mode.
        minimised_.push_back(minimise(out.function, !exam_));
        // Added in step with minimised_, so that one index serves both lists. In exam mode
        // hazards_ stays empty.
        if (!exam_) hazards_.push_back(analyse_hazards(minimised_.back()));
    }
    current_row_ = row;
    marked_row_ = -1;
    verdict_->clear();
    {
        // clear, addItem and setCurrentIndex would each call output_chosen while the list is half
        // filled. The signal is held back and the method called once, at the end.
        const QSignalBlocker block(outputs_);
        outputs_->clear();
        for (const OutputFunction& out : functions_) outputs_->addItem(qtext(out.name));
        // The chosen output is found again by name, as its position may have changed. If it is
        // gone the first one is taken, and -1 if there are none.
        const int again = outputs_->findText(previous);
        outputs_->setCurrentIndex(again >= 0 ? again : (functions_.empty() ? -1 : 0));
    }
    if (!solved) {
        QStringList texts;
        for (const std::string& t : sink.texts) texts << qtext(t);
        message_->setText(texts.join(QLatin1Char('\n')));
    }
    message_->setVisible(!solved && !practising());
    content_->setVisible(solved && !practising());
    outputs_->setEnabled(solved);
    // output_chosen returns at once when the index has not changed. Resetting chosen_ makes it
    // refill the window even if the same position is selected again.
    chosen_ = -1;
    output_chosen(outputs_->currentIndex());
}

void SimplificationWindow::retranslate(const CIRCUIT_DATA& record) {
    relabel(this);
    if (steps_tabs_ != nullptr) {
        // The tab titles were set as plain text when the window was built, so they are renewed by
        // hand.
        for (int pos = 0; pos < steps_tabs_->count(); ++pos)
            steps_tabs_->setTabText(pos, text(pos ? STEPS_POS : STEPS_SOP));
    }
    // Read before follow is called, because that clears the verdict.
    const bool checked = !verdict_->text().isEmpty();
    // With the old functions gone, follow finds a difference and writes the texts again in the new
    // language.
    functions_.clear();
    follow(record);
    if (practising() && !exercise_) practise_shown_output();
    if (practice_ != nullptr) practice_->retranslate();
    // The verdict is made of translated words, so it is composed again from the answer still in
    // the box.
    if (checked) check_answer();
}

// Makes another output the shown one, whether from the list or from follow, and drops what
// belonged to the previous one.
void SimplificationWindow::output_chosen(int index) {
    if (index == chosen_) return;
    chosen_ = index;
    // A cover number is valid only for the output it was chosen for; the new one may have fewer
    // covers.
    sop_cover_ = pos_cover_ = 0;
    marked_row_ = -1;
    verdict_->clear();
    fill();
    // The practice panel follows the list, except while it holds a generated exercise, which
    // belongs to no output.
    if (practising() && !exercise_) practise_shown_output();
}

bool SimplificationWindow::practising() const {
    // practice_ is tested first: the button is created only along with the panel.
    return practice_ != nullptr && practice_button_->isChecked();
}

void SimplificationWindow::set_practising(bool on) {
    if (practice_ == nullptr) return;
    // Keeps the button and the mode in agreement when the call comes from code instead of the
    // button.
    if (practice_button_->isChecked() != on) {
        practice_button_->setChecked(on);  // comes back here through toggled
        return;
    }
    // new_exercise sets exercise_ before it comes here, so its function is not replaced by the
    // shown output.
    if (on && !exercise_) practise_shown_output();
    // Leaving practice ends the exercise, so the next entry starts from the shown output.
    if (!on) exercise_ = false;
    // The output list is enabled when the circuit was solved.
    const bool solved = outputs_->isEnabled();
    practice_->setVisible(on);
    content_->setVisible(!on && solved);
    message_->setVisible(!on && !solved);
}

// Gives the panel the chosen output's function, its name and, when the circuit solves, the
// expression found for it. Without a chosen output the panel gets an empty function.
void SimplificationWindow::practise_shown_output() {
    const Minimisation* m = shown();
    if (m == nullptr) {
        practice_->set_function({}, QString());
        return;
    }
    // The circuit's own expression for the output, to start a derivation from.
    QString expression;
    // Solved on a copy, since solve_circuit fills in its record and record_ should stay as follow
    // received it. The messages collected in sink are not shown.
    CIRCUIT_DATA solved = record_;
    MessageLog sink;
    const int element = functions_[static_cast<std::size_t>(chosen_)].element;
    // The element number is checked against the slots before it indexes expr. If any condition
    // fails the expression stays empty and the function is still set.
    if (solve_circuit(solved, sink) == SolveStatus::solved && element >= 0 && element < SLOT_COUNT) {
        expression = qtext(solved.expr[static_cast<std::size_t>(element)]);
    }
    practice_->set_function(m->function, text(OUTPUT_SOURCE) + outputs_->currentText(), expression);
}

void SimplificationWindow::new_exercise() {
    if (practice_ == nullptr) return;
    ExerciseOptions options;
    options.variables = 4;
    // Each press uses the next seed, so repeated presses do not ask for the same exercise.
    options.seed = exercise_seed_++;
    const std::vector<Exercise> exercises = generate_exercises(options);
    // If nothing was generated, the panel and the mode stay as they were.
    if (exercises.empty()) return;
    // Must come before set_practising, which would otherwise load the shown output over the
    // exercise.
    exercise_ = true;
    practice_->set_function(exercises.front().function, text(EXERCISE_SOURCE));
    set_practising(true);
}

// The counterpart of shown() for hazards_, with the same index and the same limit on how long the
// pointer is valid. Returns nullptr in exam mode, where no hazards are worked out.
const HazardAnalysis* SimplificationWindow::shown_hazards() const {
    if (exam_ || chosen_ < 0 || chosen_ >= static_cast<int>(hazards_.size())) return nullptr;
    return &hazards_[static_cast<std::size_t>(chosen_)];
}

bool SimplificationWindow::showing_hazards() const {
    return hazards_button_ != nullptr && hazards_button_->isChecked();
}

void SimplificationWindow::set_showing_hazards(bool on) {
    if (hazards_button_ == nullptr) return;
    if (hazards_button_->isChecked() != on) {
        hazards_button_->setChecked(on);  // comes back here through toggled
        return;
    }
    hazards_box_->setVisible(on);
    // Both methods ask showing_hazards(), so switching off empties the lists and takes the bars
    // off the map, and switching on fills them.
    update_hazards();
    update_map();
}

// The pairs of the covers shown, and the hazard-free forms with what they
// cost beyond the minimal ones.
void SimplificationWindow::update_hazards() {
    if (hazards_box_ == nullptr) return;
    const Minimisation* m = shown();
    const HazardAnalysis* h = shown_hazards();
    // The labels are emptied as well as hidden, so no text from an earlier output stays in them.
    if (m == nullptr || h == nullptr || !showing_hazards()) {
        hazard_list_->clear();
        hazard_free_->clear();
        return;
    }
    const uint8_t vars = m->function.vars;
    QStringList lines;
    for (bool pos : {false, true}) {
        const MinimalForm& form = pos ? m->pos : m->sop;
        const int k = shown_cover(pos);
        // There is one list of pairs for each cover, so paging to another cover changes the list;
        // show_cover calls this method for that reason.
        const std::vector<HazardPair>& pairs = (pos ? h->pos : h->sop)[static_cast<std::size_t>(k)];
        QStringList items;
        for (const HazardPair& pair : pairs) items << qtext(hazard_pair_text(pair, vars));
        lines << text(pos ? STATIC_ZERO : STATIC_ONE) + qtext(form.texts[static_cast<std::size_t>(k)]) +
                     QStringLiteral(": ") + (items.isEmpty() ? text(NO_HAZARDS) : items.join(QStringLiteral("; ")));
    }
    hazard_list_->setText(breakable(lines.join(QLatin1Char('\n')).toStdString()));
    QStringList free_lines;
    for (bool pos : {false, true}) {
        const MinimalForm& minimal = pos ? m->pos : m->sop;
        const MinimalForm& free_form = pos ? h->hazard_free_pos : h->hazard_free_sop;
        // The cost beyond the minimum is a plain difference: 3 terms and 6 literals against 2 and
        // 4 give 1 and 2.
        const int extra_terms = free_form.terms - minimal.terms;
        const int extra_literals = free_form.literals - minimal.literals;
        QStringList texts;
        for (const std::string& t : free_form.texts) texts << qtext(t);
        // Puts a plus before both numbers. The first is added by hand and the second by replacing
        // the separator, so a difference of 1 and 2 reads "επιπλέον +1 όρος / +2 γράμματα".
        QString extra = extra_terms == 0 && extra_literals == 0
                            ? text(NO_EXTRA_COST)
                            : text(EXTRA_COST) + QStringLiteral("+") +
                                  qtext(cost_text(extra_terms, extra_literals))
                                      .replace(QStringLiteral(" / "), QStringLiteral(" / +"));
        free_lines << text(pos ? HAZARD_FREE_POS : HAZARD_FREE_SOP) + texts.join(QStringLiteral(", ")) +
                          QStringLiteral("  (") + qtext(cost_text(free_form.terms, free_form.literals)) +
                          QStringLiteral(", ") + extra + QLatin1Char(')');
    }
    hazard_free_->setText(breakable(free_lines.join(QLatin1Char('\n')).toStdString()));
}

// Picks an example that does not give the answer away. For a function equal to X'Z+YZ' the first
// example is passed over and "π.χ. XY+Z'" is returned. A null function accepts the first one.
std::string placeholder_example(const BooleanFunction* shown) {
    for (const char* example : CHECK_EXAMPLES) {
        const ParsedExpression parsed = parse_expression(example);
        if (shown == nullptr || !compare_functions(parsed.function, *shown).equivalent) {
            return std::string(tr_text(CHECK_PLACEHOLDER_HEAD)) + example;
        }
    }
    return {};
}

// Writes everything that depends on the chosen output. The two forms are filled only outside exam
// mode, where their labels and browsers exist.
void SimplificationWindow::fill() {
    const Minimisation* m = shown();
    // Done before the test for null, so that the box has an example even when no output is chosen.
    answer_->setPlaceholderText(qtext(placeholder_example(m == nullptr ? nullptr : &m->function)));
    for (QLabel* label : {minterms_, maxterms_, canonical_sop_, canonical_pos_}) label->clear();
    if (m == nullptr) {
        map_->set_model({});
        current_values_->clear();
        if (!exam_) {
            for (bool pos : {false, true}) {
                cover_label(pos)->clear();
                (pos ? pos_cost_ : sop_cost_)->clear();
                cover_count_label(pos)->clear();
                steps(pos)->clear();
            }
        }
        return;
    }
    const BooleanFunction& f = m->function;
    minterms_->setText(breakable(minterm_list(f)));
    maxterms_->setText(breakable(maxterm_list(f)));
    canonical_sop_->setText(breakable(canonical_sop(f)));
    canonical_pos_->setText(breakable(canonical_pos(f)));
    if (!exam_) {
        for (bool pos : {false, true}) {
            const MinimalForm& form = pos ? m->pos : m->sop;
            // The steps depend on the output and not on the cover shown, so they are written here
            // and not in update_cover.
            steps(pos)->setHtml(steps_html(form, f.vars, pos));
            update_cover(pos);
        }
    }
    update_hazards();
    update_map();
}

void SimplificationWindow::update_cover(bool pos) {
    const Minimisation* m = shown();
    if (exam_ || m == nullptr) return;
    const MinimalForm& form = pos ? m->pos : m->sop;
    const int k = shown_cover(pos);
    const int total = static_cast<int>(form.covers.size());
    const std::vector<int>& cover = form.covers[static_cast<std::size_t>(k)];
    // Only the form whose loops are on the map takes their colours; the other is written in black,
    // so that a colour does not point to a loop that is not there.
    const bool on_map = map_pos_ == pos;
    QString html;
    // With no primes or no terms there is nothing to link to, so the ready text is shown. The loop
    // below repeats the test on terms, so the two never both write.
    if (cover.empty() || form.terms == 0) {
        html = qtext(form.texts[static_cast<std::size_t>(k)]).toHtmlEscaped();
    }
    for (std::size_t i = 0; i < cover.size() && form.terms > 0; ++i) {
        // Products are joined by +, while the factors of a product of sums stand side by side.
        if (i > 0 && !pos) html += QLatin1Char('+');
        const QString style = on_map && map_->model().highlighted_loop == static_cast<int>(i)
                                  ? QStringLiteral("text-decoration: underline; background: #ffe9a8;")
                                  : QStringLiteral("text-decoration: none;");
        // "term:i" is the position in this cover, not the prime's index. The same i numbers the
        // loop and picks its colour on the map, and product_hovered reads it back.
        html += QStringLiteral("<a href=\"term:%1\" style=\"color: %2; %3\">%4</a>")
                    .arg(i)
                    .arg(on_map ? colour_name(static_cast<int>(i)) : QStringLiteral("#000000"), style,
                         qtext(form.primes[static_cast<std::size_t>(cover[i])].text).toHtmlEscaped());
        // The label may wrap between two terms, which have no spaces around them.
        html += BREAK_HERE;
    }
    cover_label(pos)->setText(html);
    (pos ? pos_cost_ : sop_cost_)->setText(qtext(cost_text(form.terms, form.literals)));
    // Covers are counted from 1 for the reader: k = 0 of 3 shows "1 από 3".
    cover_count_label(pos)->setText(QString::number(k + 1) + text(COVER_OF) + QString::number(total));
    (pos ? pos_previous_ : sop_previous_)->setEnabled(k > 0);
    next_cover_button(pos)->setEnabled(k + 1 < total);
}

// Builds a fresh model from the chosen function and the shared state, and replaces the one in the
// map. Anything that is to appear on the map must be put into the model here, or it is lost at the
// next update.
void SimplificationWindow::update_map() {
    const Minimisation* m = shown();
    if (m == nullptr) return;
    KarnaughMapModel model = karnaugh_map_model(m->function);
    // In exam mode the loops stay out of the model, as they would show the minimal form.
    if (!exam_) {
        model.loops = cover_loops(model.layout, map_pos_ ? m->pos : m->sop, shown_cover(map_pos_));
    }
    model.marked_row = marked_row_;
    model.current_row = current_row_;
    if (const HazardAnalysis* h = shown_hazards(); h != nullptr && showing_hazards()) {
        // The map takes the pairs of the form it is showing, while the hazard list covers both
        // forms.
        const int k = shown_cover(map_pos_);
        for (const HazardPair& pair : (map_pos_ ? h->pos : h->sop)[static_cast<std::size_t>(k)]) {
            model.hazard_pairs.emplace_back(pair.low, pair.high);
        }
    }
    map_->set_model(std::move(model));
    // A row of -1 means that there are no present values to show.
    if (current_row_ >= 0) {
        current_values_->setText(text(LABEL_CURRENT) + qtext(assignment_text(m->function.vars, current_row_)) +
                                 text(LABEL_CURRENT_ROW) + QString::number(current_row_) + QLatin1Char(')'));
    } else {
        current_values_->clear();
    }
}

// Changes the cover of one form and redraws what depends on it.
void SimplificationWindow::show_cover(bool pos, int k) {
    const Minimisation* m = shown();
    if (exam_ || m == nullptr) return;
    const MinimalForm& form = pos ? m->pos : m->sop;
    // The arrow buttons pass the present number plus or minus one, so a step past either end is
    // dropped here.
    if (k < 0 || k >= static_cast<int>(form.covers.size())) return;
    (pos ? pos_cover_ : sop_cover_) = k;
    // The map comes before the label, because update_cover reads the highlighted loop from the
    // map's model. If the map shows the other form it has nothing to redraw.
    if (map_pos_ == pos) update_map();
    update_cover(pos);
    update_hazards();
}

void SimplificationWindow::set_map_shows_pos(bool pos) {
    if (exam_ || map_pos_ == pos) return;
    map_pos_ = pos;
    {
        // toggled is connected back to this method; with the signals blocked the buttons simply
        // follow the new state.
        const QSignalBlocker block_sop(map_sop_);
        const QSignalBlocker block_pos(map_pos_button_);
        (pos ? map_pos_button_ : map_sop_)->setChecked(true);
    }
    update_map();
    // Both labels change: one form gains the colours of the loops and the other loses them.
    update_cover(false);
    update_cover(true);
}

// The pointer is over a product (or a sum) of the form's label: its loop is
// highlighted. The label itself is left as it is: setting its text again
// would end the hover it reports.
void SimplificationWindow::product_hovered(bool pos, const QString& link) {
    // Qt reports an empty link when the pointer leaves one, and -1 stands for no loop.
    if (link.isEmpty()) {
        map_->set_highlighted_loop(-1);
        return;
    }
    // The form is switched first, since the loop number refers to the cover whose loops are on the
    // map.
    set_map_shows_pos(pos);
    // Skips the five characters of "term:", so "term:2" gives loop 2.
    map_->set_highlighted_loop(link.mid(5).toInt());
}

void SimplificationWindow::loop_hovered(int) {
    // The loop number passed in is not needed: update_cover takes the highlighted loop from the
    // map's model and underlines the matching term.
    update_cover(map_pos_);
}

// Draws the loop of a prime from the steps as an extra one, beside those of the cover, so even a
// prime that the cover does not use can be seen.
void SimplificationWindow::prime_hovered(bool pos, const QUrl& link) {
    const Minimisation* m = shown();
    const int prime = prime_of_link(link.toString());
    const MinimalForm* form = m == nullptr ? nullptr : (pos ? &m->pos : &m->sop);
    // An empty or foreign link gives -1 and so ends here too, which clears the loop when the
    // pointer leaves.
    if (form == nullptr || prime < 0 || prime >= static_cast<int>(form->primes.size())) {
        map_->set_extra_loop({});
        return;
    }
    const PrimeImplicant& p = form->primes[static_cast<std::size_t>(prime)];
    map_->set_extra_loop({prime, p.text, p.rows, loop_pieces(map_->model().layout, p.rows)});
}

// Judges the typed answer against the shown function, and sets the verdict and the marked row.
// Without a chosen output it does nothing.
void SimplificationWindow::check_answer() {
    const Minimisation* m = shown();
    if (m == nullptr) return;
    const std::string typed = answer_->text().toStdString();
    // The qualifier is needed because the member of the same name hides the function in the
    // namespace.
    const AnswerCheck check = logikon::check_answer(typed, *m, exam_);
    // The mark of an earlier check is dropped first; only an answer that is not equivalent sets a
    // new one.
    marked_row_ = -1;
    QString verdict;
    switch (check.verdict) {
        case AnswerVerdict::ParseError: {
            // Columns count from 1. Column 4 puts three spaces before the caret and the cursor at
            // position 3, just before the character in question; column 0 is treated like 1.
            const std::size_t column = check.parsed.column;
            verdict = (text(VERDICT_PARSE_ERROR) + qtext(parse_error_message(check.parsed, current_language())))
                          .toHtmlEscaped();
            // The text with a caret under the column.
            const QString typed_text = answer_->text();
            // <pre> keeps the spaces and a fixed width, without which the caret would not line up.
            // Both values go into one arg call, so a %2 typed by the user is not taken for a place
            // marker.
            verdict += QStringLiteral("<pre>%1\n%2^</pre>")
                           .arg(typed_text.toHtmlEscaped(),
                                QString(static_cast<int>(column > 0 ? column - 1 : 0), QLatin1Char(' ')));
            answer_->setCursorPosition(static_cast<int>(column > 0 ? column - 1 : 0));
            break;
        }
        case AnswerVerdict::NotEquivalent:
            // update_map, at the end, marks this row. The left value is shown as the circuit's and
            // the right one as the answer's.
            marked_row_ = check.difference.row;
            verdict = (text(VERDICT_NOT_EQUIVALENT) +
                       qtext(difference_text(check.difference.vars, check.difference.row, check.difference.left_value,
                                             check.difference.right_value)))
                          .toHtmlEscaped();
            break;
        case AnswerVerdict::Equivalent:
            // Says nothing about a minimum, unlike the two cases below.
            verdict = text(VERDICT_EQUIVALENT);
            break;
        case AnswerVerdict::Minimal:
            verdict = text(check.as_product_of_sums ? VERDICT_MINIMAL_POS : VERDICT_MINIMAL_SOP) +
                      qtext(cost_text(check.terms, check.literals));
            break;
        case AnswerVerdict::NotMinimal: {
            const QString minimum =
                QString::number(check.minimum_terms) + QStringLiteral(" / ") + QString::number(check.minimum_literals);
            // An answer that is neither a sum of products nor a product of sums is shown without a
            // cost of its own; only the minimum is given.
            if (check.two_level) {
                verdict = text(VERDICT_NOT_MINIMAL) + qtext(cost_text(check.terms, check.literals)) +
                          text(THE_MINIMUM) + minimum;
            } else {
                verdict = text(VERDICT_NOT_TWO_LEVEL) + text(NOT_TWO_LEVEL_MINIMUM) + minimum;
            }
            break;
        }
    }
    // Outside exam mode an equivalent answer is checked for static hazards
    // too, as it is written.
    if (check.verdict == AnswerVerdict::Minimal || check.verdict == AnswerVerdict::NotMinimal) {
        // Hazards belong to the way an expression is written, not to its function: XY+X'Z has one
        // where X changes with Y=Z=1, and adding the redundant term YZ removes it. That is why the
        // parsed answer is passed on.
        const ExpressionHazards hazards = expression_hazards(check.parsed, m->function);
        QStringList items;
        for (const auto* list : {&hazards.static_one, &hazards.static_zero}) {
            for (const HazardPair& pair : *list) items << qtext(hazard_pair_text(pair, m->function.vars));
        }
        verdict += items.isEmpty() ? text(ANSWER_HAZARD_FREE)
                                   : (text(ANSWER_HAZARDS) + items.join(QStringLiteral("; "))).toHtmlEscaped();
    }
    // Green is for Minimal and Equivalent. An answer that is equivalent but not minimal is shown
    // in red, although its function is right.
    const bool good = check.verdict == AnswerVerdict::Minimal || check.verdict == AnswerVerdict::Equivalent;
    verdict_->setStyleSheet(good ? QStringLiteral("color: #106010;") : QStringLiteral("color: #a00000;"));
    verdict_->setText(verdict);
    // Needed for every verdict, as it also takes an older mark off the map.
    update_map();
}

// Builds the window's contents as plain text. It reads the labels, map and browsers as they stand,
// so the copy follows the covers and hazards on show.
QString SimplificationWindow::copied_text() const {
    QStringList lines;
    lines << windowTitle();
    // While the circuit has an error to report, the copy is the title and that message.
    if (message_->isVisible()) {
        lines << message_->text();
        return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
    }
    const Minimisation* m = shown();
    if (m == nullptr) return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
    const BooleanFunction& f = m->function;
    QString vars;
    for (const std::string& v : variable_names(f.vars))
        vars += (vars.isEmpty() ? QString() : QStringLiteral(" ")) + qtext(v);
    lines << text(LABEL_OUTPUT) + QLatin1Char(' ') + outputs_->currentText() + QStringLiteral(" (") + vars +
                 QLatin1Char(')');
    lines << text(LABEL_MINTERMS) + QStringLiteral(": ") + qtext(minterm_list(f));
    lines << text(LABEL_MAXTERMS) + QStringLiteral(": ") + qtext(maxterm_list(f));
    lines << text(LABEL_CANONICAL_SOP) + QStringLiteral(": ") + qtext(canonical_sop(f));
    lines << text(LABEL_CANONICAL_POS) + QStringLiteral(": ") + qtext(canonical_pos(f));
    // Taken from the map widget, so that rows and columns are copied in the order in which they
    // are drawn.
    const KarnaughMapModel& map = map_->model();
    lines << text(LABEL_MAP) + QLatin1Char(':');
    // Row variables X and column variables YZ give the corner "X\YZ", four characters long, so row
    // labels are padded to five.
    const QString corner = qtext(map.layout.row_vars) + QLatin1Char('\\') + qtext(map.layout.col_vars);
    // Cells are as wide as a column label, which has one digit for each column variable. The lower
    // limit of 1 keeps a cell when there are no column variables.
    const int width = static_cast<int>(std::max<std::size_t>(map.layout.col_vars.size(), 1));
    QString header = corner.leftJustified(corner.size() + 1);
    for (const std::string& label : map.layout.col_labels)
        header += qtext(label).rightJustified(width) + QLatin1Char(' ');
    lines << header.trimmed();
    for (std::size_t l = 0; l < map.values.size(); ++l) {
        // row_labels and values run in parallel, one entry for each line of the map.
        QString line = qtext(map.layout.row_labels[l]).leftJustified(corner.size() + 1);
        for (const std::string& v : map.values[l]) line += qtext(v).rightJustified(width) + QLatin1Char(' ');
        lines << line.trimmed();
    }
    if (!exam_) {
        for (bool pos : {false, true}) {
            const MinimalForm& form = pos ? m->pos : m->sop;
            const int k = shown_cover(pos);
            lines << text(pos ? LABEL_POS : LABEL_SOP) + QStringLiteral(": ") +
                         qtext(form.texts[static_cast<std::size_t>(k)]) + QStringLiteral("  (") +
                         qtext(cost_text(form.terms, form.literals)) + QStringLiteral(", ") + QString::number(k + 1) +
                         text(COVER_OF) + QString::number(form.covers.size()) + QLatin1Char(')');
        }
        if (showing_hazards()) {
            // The labels hold invisible breaks from breakable; they are taken out of the whole
            // text at the end.
            lines << text(LABEL_HAZARDS) + QLatin1Char(':') << hazard_list_->text() << hazard_free_->text();
        }
        for (bool pos : {false, true}) {
            lines << QString()
                  << text(LABEL_STEPS) + QStringLiteral(", ") + text(pos ? STEPS_POS : STEPS_SOP) + QLatin1Char(':');
            // The document turns the HTML tables into text, so tags do not reach the clipboard.
            lines << steps(pos)->document()->toPlainText();
        }
    }
    if (!verdict_->text().isEmpty()) {
        // The verdict is HTML with escaped characters. A temporary document turns it back into the
        // text that is seen.
        QTextDocument verdict;
        verdict.setHtml(verdict_->text());
        lines << text(LABEL_CHECK) + QStringLiteral(": ") + answer_->text();
        lines << verdict.toPlainText().trimmed();
    }
    // Done once over the joined text, so that no label read above needs its own clean-up.
    return unbroken(lines.join(QLatin1Char('\n'))) + QLatin1Char('\n');
}

void SimplificationWindow::copy_to_clipboard() const {
    QApplication::clipboard()->setText(copied_text());
}

// Receives the keys that the focused child has left unhandled. Copying takes the whole window's
// text, zooming goes to the map, Escape closes the window, and anything else goes to the base
// class.
void SimplificationWindow::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Copy)) {
        copy_to_clipboard();
        return;
    }
    if (event->matches(QKeySequence::ZoomIn)) {
        map_->zoom_in();
        return;
    }
    if (event->matches(QKeySequence::ZoomOut)) {
        map_->zoom_out();
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace logikon
