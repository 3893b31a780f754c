/*
 * Runs a timing simulation of the circuit for one change of its inputs and shows the result as
 * waveforms, messages and a line about glitches. The window keeps its own copy of the circuit, and
 * a new circuit, row choice or gate delay leads to rerun(), which simulates again and hands the
 * run to the waveform widget. That widget lays the signals out in rows, variables first and
 * elements after them, and reports the element under the pointer through a signal that the window
 * passes on. The text and image copies are built from the last run, so they match what is on
 * display.
 */
#include "side_windows/timing_diagram_window.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

#include "circuit/message_sink.h"
#include "circuit/truth_table.h"
#include "texts/texts.h"
#include "toolkit/qt_texts.h"

namespace logikon {

namespace {

const char* const WINDOW_TITLE = N_("ΧΡΟΝΙΚΟ ΔΙΑΓΡΑΜΜΑ");
const char* const LABEL_FROM = N_("ΑΠΟ:");
const char* const LABEL_TO = N_("ΣΕ:");
const char* const LABEL_DELAYS = N_("ΚΑΘΥΣΤΕΡΗΣΕΙΣ (ΒΗΜΑΤΑ):");
const char* const COPY_TEXT_BUTTON = N_("ΑΝΤΙΓΡΑΦΗ ΚΕΙΜΕΝΟΥ");
const char* const COPY_IMAGE_BUTTON = N_("ΑΝΤΙΓΡΑΦΗ ΕΙΚΟΝΑΣ");
const char* const LABEL_STEP = N_("ΒΗΜΑ");
// This text and the one below begin with a space because copied_text() appends them straight after
// the number of steps.
const char* const LABEL_STEPS = N_(" ΒΗΜΑΤΑ");
const char* const LABEL_ONE_STEP = N_(" ΒΗΜΑ");
const char* const NO_GLITCHES = N_("ΚΑΝΕΝΑΣ ΚΙΝΔΥΝΟΣ: ΟΙ ΕΞΟΔΟΙ ΔΕΝ ΑΛΛΑΖΟΥΝ ΠΕΡΙΣΣΟΤΕΡΟ ΑΠΟ ΟΣΟ ΠΡΕΠΕΙ");
const char* const GLITCHES = N_("ΣΤΙΓΜΙΑΙΑ ΣΦΑΛΜΑΤΑ: ");
const char* const STATIC_GLITCH = N_(" (στατικό)");
const char* const DYNAMIC_GLITCH = N_(" (δυναμικό)");
const char* const NO_VARIABLES = N_("ΤΟ ΚΥΚΛΩΜΑ ΔΕΝ ΕΧΕΙ ΜΕΤΑΒΛΗΤΕΣ");

// The geometry of the diagram, in device-independent pixels.
constexpr int NAME_WIDTH = 80;
constexpr int STEP_WIDTH = 40;
constexpr int ROW_HEIGHT = 30;
constexpr int WAVE_HEIGHT = 18;
constexpr int AXIS_HEIGHT = 28;
constexpr int MARGIN = 8;
const QColor WAVE_COLOUR(0x1F, 0x4E, 0xA0);
const QColor OUTPUT_COLOUR(0x10, 0x60, 0x10);
const QColor GLITCH_COLOUR(0xFF, 0x9F, 0x9F);
const QColor HOVER_COLOUR(0xFF, 0xF2, 0xB8);
const QColor GRID_COLOUR(0xD8, 0xD8, 0xD8);

// Translates at the moment of use, so a text built again after a change of language comes out in
// the new one.
QString text(const char* t) {
    return QString::fromUtf8(tr_text(t));
}

// Writes row as n binary digits with the first variable in the highest bit: bits(3, 3) gives
// "011". With n = 0 the result is empty.
QString bits(int row, int n) {
    QString s;
    for (int k = 0; k < n; ++k) s += ((row >> (n - 1 - k)) & 1) ? QLatin1Char('1') : QLatin1Char('0');
    return s;
}

// The steps at which a glitching output is off the value it settles to,
// from its first change on.
std::vector<bool> glitch_steps(const TimingSignal& s) {
    // The values 1 1 0 1 1 first change at step 2 and settle to 1, so only step 2 is shaded. A
    // clean 0 0 1 1 also changes at step 2 but is already at its final value there, so nothing is
    // shaded.
    std::vector<bool> shaded(s.values.size(), false);
    // Zero stands for "no change found", which is unambiguous because the search begins at step 1.
    // It also ends the loop at the first change.
    std::size_t first = 0;
    for (std::size_t t = 1; t < s.values.size() && first == 0; ++t) {
        if (s.values[t] != s.values[t - 1]) first = t;
    }
    // A constant or empty signal leaves here, so back() below is never called on an empty vector.
    if (first == 0) return shaded;
    for (std::size_t t = first; t < s.values.size(); ++t) shaded[t] = s.values[t] != s.values.back();
    return shaded;
}

}  // namespace

// ---------------------------------------------------------------- the waveforms

WaveformWidget::WaveformWidget(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("WAVEFORMS"));
    // Without tracking, Qt sends move events only while a button is held down, and hovering would
    // go unnoticed.
    setMouseTracking(true);
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
}

void WaveformWidget::set_run(const TimingRun& run) {
    run_ = run;
    // The hovered index belongs to the rows of the previous run and could point at another signal,
    // or past the end, in the new one.
    hovered_ = -1;
    // The size hint depends on the number of steps and rows, so the scroll area has to be told to
    // ask for it again.
    updateGeometry();
    update();
}

int WaveformWidget::row_count() const {
    return static_cast<int>(run_.variables.size() + run_.elements.size());
}

// Maps the single row numbering onto the two lists of the run. With 2 variables, row 1 is
// variables[1] and row 2 is elements[0]. The pointer leads into run_ and must not be kept across
// set_run().
const TimingSignal* WaveformWidget::signal_of_row(int row) const {
    if (row < 0 || row >= row_count()) return nullptr;
    const auto r = static_cast<std::size_t>(row);
    return r < run_.variables.size() ? &run_.variables[r] : &run_.elements[r - run_.variables.size()];
}

int WaveformWidget::row_at(double y) const {
    // Rows start below the top margin: y = 8 to just under 38 is row 0, and y = 38 begins row 1.
    // The check on y below rejects the margin itself, and the one on row rejects the axis and the
    // space under it.
    const int row = static_cast<int>(std::floor((y - MARGIN) / ROW_HEIGHT));
    return y >= MARGIN && row < row_count() ? row : -1;
}

int WaveformWidget::element_of_row(int row) const {
    const TimingSignal* s = signal_of_row(row);
    return s == nullptr ? -1 : s->element;
}

QSize WaveformWidget::sizeHint() const {
    // A run of N steps has N + 1 columns, since step 0 is drawn too. With 4 steps and 3 rows the
    // size is 16 + 80 + 5 * 40 = 296 by 16 + 90 + 28 = 134.
    const int steps = run_.steps + 1;
    return {MARGIN * 2 + NAME_WIDTH + steps * STEP_WIDTH, MARGIN * 2 + row_count() * ROW_HEIGHT + AXIS_HEIGHT};
}

// The minimum equals the full size, so the resizable scroll area shows scroll bars instead of
// squeezing the diagram.
QSize WaveformWidget::minimumSizeHint() const {
    return sizeHint();
}

// Paints from back to front: the hover band, the glitch shading, the name and the wave of each
// row, then the grid and the axis over all rows. The loops index values by step without a check,
// so each signal must hold at least steps + 1 values.
void WaveformWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.setRenderHint(QPainter::Antialiasing, false);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(13);
    p.setFont(font);
    const int steps = run_.steps + 1;
    const int left = MARGIN + NAME_WIDTH;
    const int bottom = MARGIN + row_count() * ROW_HEIGHT;
    // The elements with a glitch, collected once so that each row can be looked up below.
    std::vector<int> glitching;
    for (const TimingGlitch& g : run_.glitches) glitching.push_back(g.element);
    for (int row = 0; row < row_count(); ++row) {
        const TimingSignal& s = *signal_of_row(row);
        const int top = MARGIN + row * ROW_HEIGHT;
        if (row == hovered_) p.fillRect(QRect(MARGIN, top, NAME_WIDTH + steps * STEP_WIDTH, ROW_HEIGHT), HOVER_COLOUR);
        // True only for an element row listed among the glitches. Variable rows are ruled out
        // first, whatever their element number is.
        const bool output = static_cast<std::size_t>(row) >= run_.variables.size() &&
                            std::find(glitching.begin(), glitching.end(), s.element) != glitching.end();
        if (output) {
            const std::vector<bool> shaded = glitch_steps(s);
            for (int t = 0; t < steps; ++t) {
                if (shaded[static_cast<std::size_t>(t)]) {
                    // The shading stays 2 pixels inside the row at top and bottom, so the bands of
                    // neighbouring rows do not touch.
                    p.fillRect(QRect(left + t * STEP_WIDTH, top + 2, STEP_WIDTH, ROW_HEIGHT - 4), GLITCH_COLOUR);
                }
            }
        }
        p.setPen(Qt::black);
        p.drawText(QRect(MARGIN, top, NAME_WIDTH - 6, ROW_HEIGHT), Qt::AlignVCenter | Qt::AlignLeft,
                   QString::fromStdString(s.name));
        // Centres the wave in its row: (30 - 18) / 2 = 6, so the high level lies 6 pixels below
        // the top of the row and the low level 24.
        const int high = top + (ROW_HEIGHT - WAVE_HEIGHT) / 2;
        const int low = high + WAVE_HEIGHT;
        QPen pen(static_cast<std::size_t>(row) < run_.variables.size() ? WAVE_COLOUR : OUTPUT_COLOUR, 2);
        p.setPen(pen);
        for (int t = 0; t < steps; ++t) {
            const int v = s.values[static_cast<std::size_t>(t)];
            const int y = v ? high : low;
            p.drawLine(left + t * STEP_WIDTH, y, left + (t + 1) * STEP_WIDTH, y);
            // The value of step t holds from the left edge of its column, so a change is drawn as
            // an upright line on that edge. Step 0 has no step before it to compare with.
            if (t > 0 && v != s.values[static_cast<std::size_t>(t) - 1]) {
                p.drawLine(left + t * STEP_WIDTH, high, left + t * STEP_WIDTH, low);
            }
        }
    }
    // The steps along the bottom, with a faint line at each.
    p.setPen(QPen(GRID_COLOUR, 1, Qt::DotLine));
    // Runs to steps inclusive, one line more than there are columns, to close the last column on
    // its right.
    for (int t = 0; t <= steps; ++t) p.drawLine(left + t * STEP_WIDTH, MARGIN, left + t * STEP_WIDTH, bottom);
    p.setPen(Qt::black);
    p.drawText(QRect(MARGIN, bottom, NAME_WIDTH, AXIS_HEIGHT), Qt::AlignVCenter | Qt::AlignLeft, text(LABEL_STEP));
    for (int t = 0; t < steps; ++t) {
        p.drawText(QRect(left + t * STEP_WIDTH, bottom, STEP_WIDTH, AXIS_HEIGHT), Qt::AlignCenter, QString::number(t));
    }
}

void WaveformWidget::mouseMoveEvent(QMouseEvent* event) {
    hover(row_at(event->position().y()));
}

void WaveformWidget::leaveEvent(QEvent*) {
    hover(-1);
}

// Acts only when the row changes, so moving the pointer within one row neither repaints nor emits
// again. Row -1 is reported as element -1.
void WaveformWidget::hover(int row) {
    if (row == hovered_) return;
    hovered_ = row;
    update();
    emit element_hovered(element_of_row(row));
}

// ---------------------------------------------------------------- the window

TimingDiagramWindow::TimingDiagramWindow(QWidget* parent) : QWidget(parent) {
    setWindowFlag(Qt::Window);
    setObjectName(QStringLiteral("TIMING_DIAGRAM"));
    set_window_title(this, WINDOW_TITLE);
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(labelled<QLabel>(LABEL_FROM, this));
    from_ = new QComboBox(this);
    from_->setObjectName(QStringLiteral("TIMING_FROM"));
    top->addWidget(from_);
    top->addWidget(labelled<QLabel>(LABEL_TO, this));
    to_ = new QComboBox(this);
    to_->setObjectName(QStringLiteral("TIMING_TO"));
    top->addWidget(to_);
    top->addStretch(1);
    auto* copy_text = labelled<QPushButton>(COPY_TEXT_BUTTON, this);
    copy_text->setObjectName(QStringLiteral("COPY_TEXT"));
    auto* copy_image = labelled<QPushButton>(COPY_IMAGE_BUTTON, this);
    copy_image->setObjectName(QStringLiteral("COPY_IMAGE"));
    top->addWidget(copy_text);
    top->addWidget(copy_image);
    layout->addLayout(top);

    auto* delays = new QHBoxLayout;
    delays->addWidget(labelled<QLabel>(LABEL_DELAYS, this));
    // Makes one delay box for each kind code from KIND_NOT to KIND_NOR. The code is also the index
    // into delays_ and by_kind, so slots of delays_ outside this range stay null.
    for (int code = kind_code(KIND_NOT); code <= kind_code(KIND_NOR); ++code) {
        const ElementKind kind = kind_from_code(code);
        delays->addWidget(new QLabel(QString::fromStdString(kind_name(kind)), this));
        auto* box = new QSpinBox(this);
        box->setObjectName(QStringLiteral("DELAY_") + QString::fromStdString(kind_name(kind)));
        box->setRange(0, MAX_GATE_DELAY);
        // The value is set before the signal is connected, so it does not start rerun() while
        // waveforms_ and glitches_ are still null.
        box->setValue(DEFAULT_GATE_DELAY);
        delays->addWidget(box);
        delays_[static_cast<std::size_t>(code)] = box;
        connect(box, &QSpinBox::valueChanged, this, [this, code](int value) {
            delay_values_.by_kind[static_cast<std::size_t>(code)] = value;
            rerun();
        });
    }
    delays->addStretch(1);
    layout->addLayout(delays);

    message_ = new QLabel(this);
    message_->setObjectName(QStringLiteral("MESSAGE"));
    message_->setStyleSheet(QStringLiteral("color: #b00000;"));
    message_->setWordWrap(true);
    message_->hide();
    layout->addWidget(message_);

    waveforms_ = new WaveformWidget(this);
    auto* scroll = new QScrollArea(this);
    scroll->setWidget(waveforms_);
    // Lets the waveform widget grow to fill the view when the diagram is smaller than it.
    scroll->setWidgetResizable(true);
    layout->addWidget(scroll, 1);
    glitches_ = new QLabel(this);
    glitches_->setObjectName(QStringLiteral("GLITCHES"));
    glitches_->setWordWrap(true);
    layout->addWidget(glitches_);

    // Connected after the widgets that rerun() writes to have been made.
    connect(from_, &QComboBox::currentIndexChanged, this, &TimingDiagramWindow::rerun);
    connect(to_, &QComboBox::currentIndexChanged, this, &TimingDiagramWindow::rerun);
    connect(copy_text, &QPushButton::clicked, this, &TimingDiagramWindow::copy_text_to_clipboard);
    connect(copy_image, &QPushButton::clicked, this, &TimingDiagramWindow::copy_image_to_clipboard);
    connect(waveforms_, &WaveformWidget::element_hovered, this, &TimingDiagramWindow::element_hovered);
    resize(900, 560);
}

// The order matters: fill_rows() reads the variables from record_, and rerun() reads the rows
// chosen in the lists that fill_rows() leaves behind.
void TimingDiagramWindow::follow(const CIRCUIT_DATA& record) {
    record_ = record;
    fill_rows();
    rerun();
}

// The rows of the variables in both lists, "011" over X Y Z; the rows chosen
// stay when the variables stay.
void TimingDiagramWindow::fill_rows() {
    const std::vector<std::string> names = collect_columns(record_).var_names;
    // The count is checked as well because var_names_ starts out empty: a first circuit without
    // variables would otherwise match it and leave the lists unfilled.
    if (names == var_names_ && from_->count() > 0) return;
    var_names_ = names;
    const int n = static_cast<int>(names.size());
    QString heading;
    for (const std::string& v : names) heading += QString::fromStdString(v);
    // Clearing and filling move the current index, and each move would start rerun() on
    // half-filled lists. The caller runs it once afterwards.
    const QSignalBlocker block_from(from_);
    const QSignalBlocker block_to(to_);
    from_->clear();
    to_->clear();
    // One item for each combination, so the item index equals the row number. Without variables
    // there is still one item, as 1 << 0 is 1.
    for (int row = 0; row < (1 << n); ++row) {
        const QString item = heading + QStringLiteral(" = ") + bits(row, n);
        from_->addItem(item, row);
        to_->addItem(item, row);
    }
    from_->setCurrentIndex(0);
    // The first choice is a change of the last variable alone, such as 000 -> 001. Without
    // variables only row 0 exists.
    to_->setCurrentIndex(n > 0 ? 1 : 0);
}

void TimingDiagramWindow::show_change(int from_row, int to_row) {
    // Both rows are checked before either list is touched, so a bad pair leaves the present choice
    // whole.
    if (from_row < 0 || to_row < 0 || from_row >= from_->count() || to_row >= to_->count()) return;
    {
        // Blocked so that setting the two lists does not run the simulation on the new FROM row
        // with the old TO row. The block ends with the scope, and a single rerun() follows.
        const QSignalBlocker block_from(from_);
        const QSignalBlocker block_to(to_);
        from_->setCurrentIndex(from_row);
        to_->setCurrentIndex(to_row);
    }
    rerun();
}

void TimingDiagramWindow::set_delay(ElementKind kind, int delay) {
    const int code = kind_code(kind);
    // Kinds outside this range have no box, and their slot would be null or beyond the array.
    if (code < kind_code(KIND_NOT) || code > kind_code(KIND_NOR)) return;
    // Goes through the box, which clamps the delay to its range. Its signal then stores the value
    // and reruns, but only when the value differs from the one shown.
    delays_[static_cast<std::size_t>(code)]->setValue(delay);
}

void TimingDiagramWindow::retranslate() {
    // The messages and the glitch line are built inside rerun(), and the repaint it asks for draws
    // the axis label again through text().
    rerun();
}

void TimingDiagramWindow::rerun() {
    MessageLog sink;
    // An empty list has the index -1, which is taken as row 0.
    const int from = std::max(0, from_->currentIndex());
    const int to = std::max(0, to_->currentIndex());
    solved_ = simulate_timing(record_, from, to, delay_values_, sink, run_);
    QStringList texts;
    for (const std::string& t : sink.texts) texts << QString::fromStdString(t);
    // The run can succeed without variables, so this notice is added here and appears together
    // with the diagram.
    if (solved_ && var_names_.empty()) texts << text(NO_VARIABLES);
    message_->setText(texts.join(QLatin1Char('\n')));
    message_->setVisible(!texts.isEmpty());
    // After a failure the widget gets an empty run, so no waveforms of an earlier circuit stay on
    // display.
    waveforms_->set_run(solved_ ? run_ : TimingRun{});
    if (!solved_) {
        glitches_->clear();
        return;
    }
    // Joins the glitches as "A (στατικό), B (δυναμικό)". An empty line means there were none and
    // also selects the text and the colour below.
    QString line;
    for (const TimingGlitch& g : run_.glitches) {
        if (!line.isEmpty()) line += QStringLiteral(", ");
        line +=
            QString::fromStdString(g.name) + text(g.kind == GlitchKind::static_glitch ? STATIC_GLITCH : DYNAMIC_GLITCH);
    }
    glitches_->setText(line.isEmpty() ? text(NO_GLITCHES) : text(GLITCHES) + line);
    glitches_->setStyleSheet(line.isEmpty() ? QStringLiteral("color: #106010;") : QStringLiteral("color: #a00000;"));
}

QString TimingDiagramWindow::copied_text() const {
    QStringList lines;
    lines << windowTitle();
    // After a failure the copy holds the title and the messages only, since run_ does not describe
    // a finished run.
    if (!solved_) {
        lines << message_->text();
        return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
    }
    const int n = static_cast<int>(var_names_.size());
    QString names;
    for (const std::string& v : var_names_) names += QString::fromStdString(v);
    // Gives a line such as "XYZ: 011 -> 100, 5 ΒΗΜΑΤΑ".
    lines << names + QStringLiteral(": ") + bits(run_.from_row, n) + QStringLiteral(" -> ") + bits(run_.to_row, n) +
                 QStringLiteral(", ") + QString::number(run_.steps) +
                 text(run_.steps == 1 ? LABEL_ONE_STEP : LABEL_STEPS);
    // The first column is as wide as the longest name or the axis label, whichever is longer, plus
    // a gap of two.
    int width = static_cast<int>(text(LABEL_STEP).size());
    for (const auto* list : {&run_.variables, &run_.elements}) {
        for (const TimingSignal& s : *list) width = std::max(width, static_cast<int>(s.name.size()));
    }
    width += 2;
    QString axis = text(LABEL_STEP).leftJustified(width);
    for (int t = 0; t <= run_.steps; ++t) axis += QString::number(t) + QLatin1Char(' ');
    lines << axis.trimmed();
    for (const auto* list : {&run_.variables, &run_.elements}) {
        for (const TimingSignal& s : *list) {
            QString line = QString::fromStdString(s.name).leftJustified(width);
            for (std::size_t t = 0; t < s.values.size(); ++t) {
                // Pads each value to the width of its step number plus one space, which keeps it
                // under that number on the axis: the value at step 10 takes three characters.
                line += QString::number(s.values[t]).leftJustified(static_cast<int>(QString::number(t).size()) + 1);
            }
            lines << line.trimmed();
        }
    }
    lines << glitches_->text();
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

QImage TimingDiagramWindow::copied_image() const {
    // Sized by the hint and not by the widget, which the scroll area may have stretched. The
    // picture therefore holds the whole diagram, including parts scrolled out of view, without the
    // extra space.
    QImage image(waveforms_->sizeHint(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    waveforms_->render(&painter, QPoint(), QRegion(QRect(QPoint(), waveforms_->sizeHint())));
    return image;
}

void TimingDiagramWindow::copy_text_to_clipboard() const {
    QApplication::clipboard()->setText(copied_text());
}

void TimingDiagramWindow::copy_image_to_clipboard() const {
    QApplication::clipboard()->setImage(copied_image());
}

void TimingDiagramWindow::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Copy)) {
        copy_text_to_clipboard();
        return;
    }
    // A plain QWidget window does not close on Escape by itself, as a QDialog does.
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace logikon
