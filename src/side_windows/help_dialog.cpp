/*
 * Finds, reads and decodes a plain text help file, shows it in a window that stays open beside the
 * work, and builds the About message. show_help_window drives the help: it finds or creates the
 * HelpDialog of the caller's top-level window, fills it through read_help_file, shows it and only
 * then scrolls to the wanted section. The dialog remembers the path it was given, so that a change
 * of language can look in the same folder for the matching file. Failures other than a missing
 * file go to the MessageSink when the window is opened.
 */
#include "side_windows/help_dialog.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QShortcut>
#include <QStringDecoder>
#include <QTextCursor>
#include <QTextDocument>
#include <cerrno>
#include <vector>

#include "circuit/message_sink.h"
#include "files/file_access.h"
#include "texts/texts.h"
#include "toolkit/modal_runner.h"
#include "toolkit/qt_texts.h"

#ifndef LOGIKON_VERSION
#define LOGIKON_VERSION "1.0.0"
#endif

namespace logikon {

namespace {

// Texts wrapped in N_ are only marked for translation here; the translation is looked up when they
// are used, so a change of language can take effect while the program runs.
constexpr const char* WINDOW_CAPTION = N_("ΒΟΗΘΕΙΑ ΓΙΑ ΤΟΝ ΧΡΗΣΤΗ");
constexpr const char* OK_CAPTION = "OK";
constexpr const char* ABOUT_CAPTION = "ABOUT ...";
// What a failure of the platform names before the help file (the menu text).
constexpr const char* HELP_FAILURE_LABEL = N_("ΒΟΗΘΕΙΑ");

// The About message. Line 5 is spelt out at run time from the letters below.
constexpr const char* ABOUT_RIGHTS =
    N_("LOGIKON © οι συντελεστές του έργου LOGIKON. Ελεύθερο λογισμικό: GNU GPL v3 ή νεότερη.");
constexpr const char* ABOUT_DESIGN =
    N_("Σχεδίαση: η ομάδα ανάπτυξης του LOGIKON, για το μάθημα της Ψηφιακής Λογικής "
       "(εύρεση των λογικών συναρτήσεων συνδυαστικών κυκλωμάτων).");
constexpr const char* ABOUT_NAME_LETTERS[] = {"L", "O", "G", "I", "K", "O", "N"};
constexpr const char* ABOUT_LETTER_GAP = " ";
constexpr const char* ABOUT_VERSION_GAP = "   -   ";
constexpr const char* ABOUT_INSTITUTION = N_("Τμήμα - Ίδρυμα: —");
constexpr const char* ABOUT_TELEPHONES = N_("Τηλέφωνα: —");
constexpr const char* ABOUT_EMAIL = N_("Ηλεκτρονικό ταχυδρομείο: —");
constexpr char ABOUT_LINE_BREAK = '\r';

// The help is laid out in columns of characters.
constexpr const char* HELP_FONT_FACE = "DejaVu Sans Mono";
constexpr double HELP_FONT_POINT_SIZE = 9;

constexpr const char* FIND_LABEL = N_("ΕΥΡΕΣΗ (Ctrl+F):");

// The first size, and the margins that the controls keep from the edges
// when the window is resized.
constexpr int CLIENT_WIDTH = 712;
constexpr int CLIENT_HEIGHT = 523;
// QRect::right() and bottom() name the last pixel inside, so this one ends at 690 and 455, not 691
// and 456. The + 1 terms in resizeEvent make up for that.
constexpr QRect TEXT1_RECT{20, 25, 671, 431};
constexpr QRect OK_BUTTON_RECT{610, 480, 81, 25};
constexpr int FIND_LABEL_WIDTH = 120;
constexpr int FIND_BOX_WIDTH = 260;
// At the minimum size the text box still measures 439 x 148: 480 - 20 - 22 + 1 across and 240 - 25
// - 68 + 1 down.
constexpr int MIN_WIDTH = 480;
constexpr int MIN_HEIGHT = 240;

// Windows-1253 from 0x80 to 0xFF; 0xFFFD where the code page defines nothing.
constexpr char16_t WINDOWS_1253_HIGH[128] = {
    0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0xFFFD, 0x2030, 0xFFFD, 0x2039, 0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD,  // 88
    0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0xFFFD, 0x2122, 0xFFFD, 0x203A, 0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD,  // 98
    0x00A0, 0x0385, 0x0386, 0x00A3, 0x00A4, 0x00A5, 0x00A6, 0x00A7,  // A0
    0x00A8, 0x00A9, 0xFFFD, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x2015,  // A8
    0x00B0, 0x00B1, 0x00B2, 0x00B3, 0x0384, 0x00B5, 0x00B6, 0x00B7,  // B0
    0x0388, 0x0389, 0x038A, 0x00BB, 0x038C, 0x00BD, 0x038E, 0x038F,  // B8
    0x0390, 0x0391, 0x0392, 0x0393, 0x0394, 0x0395, 0x0396, 0x0397,  // C0
    0x0398, 0x0399, 0x039A, 0x039B, 0x039C, 0x039D, 0x039E, 0x039F,  // C8
    0x03A0, 0x03A1, 0xFFFD, 0x03A3, 0x03A4, 0x03A5, 0x03A6, 0x03A7,  // D0
    0x03A8, 0x03A9, 0x03AA, 0x03AB, 0x03AC, 0x03AD, 0x03AE, 0x03AF,  // D8
    0x03B0, 0x03B1, 0x03B2, 0x03B3, 0x03B4, 0x03B5, 0x03B6, 0x03B7,  // E0
    0x03B8, 0x03B9, 0x03BA, 0x03BB, 0x03BC, 0x03BD, 0x03BE, 0x03BF,  // E8
    0x03C0, 0x03C1, 0x03C2, 0x03C3, 0x03C4, 0x03C5, 0x03C6, 0x03C7,  // F0
    0x03C8, 0x03C9, 0x03CA, 0x03CB, 0x03CC, 0x03CD, 0x03CE, 0xFFFD,  // F8
};

}  // namespace

QString help_file_path() {
    return help_file_path(QCoreApplication::applicationDirPath());
}

QString help_file_path(const QString& folder) {
    // HELP.TXT is the Greek help; another language's is HELP.<code>.TXT,
    // the Greek one standing in while it is missing.
    if (current_language() != Language::greek) {
        const QString translated =
            folder + QStringLiteral("/HELP.%1.TXT").arg(QString::fromLatin1(language_code(current_language())));
        // Asked afresh on each call, so a translation put in the folder while the program runs is
        // found the next time. The Greek path below is returned without a check; read_help_file
        // copes with its absence.
        if (QFile::exists(translated)) return translated;
    }
    return folder + QStringLiteral("/HELP.TXT");
}

QString decode_windows_1253_table(const QByteArray& bytes) {
    QString text;
    text.reserve(bytes.size());
    for (const char c : bytes) {
        // char may be signed, and a byte from 0x80 up would then be negative and index before the
        // table. As unsigned, 0xC1 gives index 0x41, the entry 0x0391, a capital alpha.
        const auto b = static_cast<unsigned char>(c);
        text += b < 0x80 ? QChar(b) : QChar(WINDOWS_1253_HIGH[b - 0x80]);
    }
    return text;
}

// UTF-8 is tried first because it can be told apart: Greek in Windows-1253 rarely forms valid
// UTF-8. The word ΒΟΗΘΕΙΑ starts there with the bytes C2 CF, and C2 must be followed by a byte
// from 80 to BF, so the decoder reports an error. Pure ASCII reads the same either way.
QString decode_help_text(const QByteArray& bytes) {
    QStringDecoder utf8(QStringConverter::Utf8);
    const QString as_utf8 = utf8.decode(bytes);
    if (!utf8.hasError()) return as_utf8;
    // A help file carried over from the older Windows program.
    QStringDecoder greek("windows-1253");
    // Whether Qt knows this code page by name depends on how Qt was built, hence the table as a
    // last resort.
    if (greek.isValid()) return greek.decode(bytes);
    return decode_windows_1253_table(bytes);
}

HelpFile read_help_file(const QString& path) {
    HelpFile result;
    const QByteArray name = QFile::encodeName(path);
    std::vector<uint8_t> bytes;
    if (!read_regular_file(name.toStdString(), bytes)) {
        // A missing file leaves both text and error empty, which callers take as an empty help and
        // not as a failure to report.
        if (errno != ENOENT) result.error = file_failure_text(tr_text(HELP_FAILURE_LABEL), path.toStdString(), errno);
        return result;
    }
    result.text =
        decode_help_text(QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())));
    return result;
}

int help_section_position(const QString& text, int section) {
    // Section 0 stands for the top of the text, so it never matches a heading.
    if (section <= 0) return -1;
    // With MultilineOption ^ matches at the start of each line. Section 2 therefore does not match
    // "12. Ο", and an indented "   12. Ο" in the contents list does not match section 12. The
    // first match in the text wins.
    const QRegularExpression heading(QStringLiteral("^%1\\. \\S").arg(section), QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = heading.match(text);
    return match.hasMatch() ? static_cast<int>(match.capturedStart()) : -1;
}

HelpDialog::HelpDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("HelpDialog"));
    set_window_title(this, WINDOW_CAPTION);
    // Beside the work: the student goes on with the circuit while it is open.
    setModal(false);
    // setWindowFlags replaces the whole set of flags, so each title bar button that is wanted has
    // to be listed.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMaximizeButtonHint);
    setMinimumSize(MIN_WIDTH, MIN_HEIGHT);
    resize(CLIENT_WIDTH, CLIENT_HEIGHT);

    text_box_ = new QPlainTextEdit(this);
    text_box_->setObjectName(QStringLiteral("Text1"));
    text_box_->setGeometry(TEXT1_RECT);
    text_box_->setReadOnly(true);
    text_box_->setLineWrapMode(QPlainTextEdit::NoWrap);
    text_box_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    text_box_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont font(QString::fromUtf8(HELP_FONT_FACE));
    // Where the named face is not installed, the hint makes Qt look for another fixed-width one; a
    // proportional font would break the columns.
    font.setStyleHint(QFont::Monospace);
    font.setPointSizeF(HELP_FONT_POINT_SIZE);
    text_box_->setFont(font);

    ok_button_ = new QPushButton(QString::fromUtf8(OK_CAPTION), this);
    ok_button_->setObjectName(QStringLiteral("OKButton"));
    ok_button_->setGeometry(OK_BUTTON_RECT);
    ok_button_->setDefault(true);
    connect(ok_button_, &QPushButton::clicked, this, &QDialog::accept);
    // Enter in the find box finds; it must not press OK.
    ok_button_->setAutoDefault(false);

    auto* find_label = labelled<QLabel>(FIND_LABEL, this);
    find_label->setObjectName(QStringLiteral("find_label"));
    find_box_ = new QLineEdit(this);
    find_box_->setObjectName(QStringLiteral("find_box"));
    connect(find_box_, &QLineEdit::returnPressed, this, &HelpDialog::find_next);
    auto* find = new QShortcut(QKeySequence::Find, this);
    // Selecting the old search text lets the next typing replace it.
    connect(find, &QShortcut::activated, this, [this] {
        find_box_->setFocus(Qt::ShortcutFocusReason);
        find_box_->selectAll();
    });
    auto* again = new QShortcut(QKeySequence::FindNext, this);
    connect(again, &QShortcut::activated, this, &HelpDialog::find_next);
    // A resize of a hidden widget sends its event only at the first show, so the controls are
    // placed here directly. This must come after they are all created, since resizeEvent uses the
    // text box, the button and the find box without a null check.
    resizeEvent(nullptr);
}

// Keeps the distances of the first layout to the right and bottom edges. There right is 712 - 690
// = 22 and bottom_band is 523 - 455 = 68, so a 712 x 523 window gives back the text box's 671 x
// 431, and a window 100 wider gives a box 100 wider. The constructor passes null, as it has no
// event to hand on.
void HelpDialog::resizeEvent(QResizeEvent* event) {
    if (event != nullptr) QDialog::resizeEvent(event);
    const int w = width();
    const int h = height();
    const int right = CLIENT_WIDTH - TEXT1_RECT.right();
    const int bottom_band = CLIENT_HEIGHT - TEXT1_RECT.bottom();
    text_box_->setGeometry(TEXT1_RECT.left(), TEXT1_RECT.top(), w - TEXT1_RECT.left() - right + 1,
                           h - TEXT1_RECT.top() - bottom_band + 1);
    const int button_top = h - (CLIENT_HEIGHT - OK_BUTTON_RECT.top());
    ok_button_->setGeometry(w - (CLIENT_WIDTH - OK_BUTTON_RECT.left()), button_top, OK_BUTTON_RECT.width(),
                            OK_BUTTON_RECT.height());
    // The label has no member of its own and is found by the object name given in the constructor;
    // the two strings must stay the same.
    if (QWidget* label = findChild<QLabel*>(QStringLiteral("find_label"))) {
        label->setGeometry(TEXT1_RECT.left(), button_top, FIND_LABEL_WIDTH, OK_BUTTON_RECT.height());
    }
    find_box_->setGeometry(TEXT1_RECT.left() + FIND_LABEL_WIDTH, button_top, FIND_BOX_WIDTH, OK_BUTTON_RECT.height());
}

void HelpDialog::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // QLineEdit emits returnPressed and lets the key travel on to the dialog, where QDialog would
    // click the default button and close the window. Accepting it here ends its journey after
    // find_next has run.
    if (enter && focusWidget() == find_box_) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// QPlainTextEdit::find starts at the cursor and selects what it finds, so calling again moves on
// to the next match. An empty search text leaves the cursor alone.
bool HelpDialog::find_next() {
    const QString wanted = find_box_->text();
    if (wanted.isEmpty()) return false;
    if (text_box_->find(wanted)) return true;
    // From the top again.
    QTextCursor start = text_box_->textCursor();
    // When the second search fails too, the cursor stays here at the start, with nothing selected.
    start.movePosition(QTextCursor::Start);
    text_box_->setTextCursor(start);
    return text_box_->find(wanted);
}

void HelpDialog::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() != QEvent::LanguageChange) return;
    relabel(this);
    // Empty until show_help_window has set a path: there is no help to exchange yet.
    if (help_path_.isEmpty()) return;
    const QString path = help_file_path(QFileInfo(help_path_).absolutePath());
    if (path == help_path_) return;
    const HelpFile file = read_help_file(path);
    // On a failure the old text and the old path both stay, so the window goes on showing what it
    // had. A missing file is no error here and empties the box.
    if (!file.error.empty()) return;
    help_path_ = path;
    text_box_->setPlainText(file.text);
}

void HelpDialog::go_to_section(int section) {
    const int position = help_section_position(text_box_->toPlainText(), section);
    QTextCursor cursor = text_box_->textCursor();
    // The position from the plain text serves as a cursor position because both count UTF-16
    // units, with one for each line end.
    cursor.setPosition(position < 0 ? 0 : position);
    text_box_->setTextCursor(cursor);
    // Without wrapping the scroll bar counts lines: the heading's line goes
    // to the top.
    text_box_->verticalScrollBar()->setValue(cursor.blockNumber());
}

HelpDialog* show_help_window(QWidget* parent, const QString& help_path, MessageSink& sink, int section) {
    // Going up to the top-level window lets widgets of the same main window share one help window.
    // Without a parent there is no owner to search, and a new window is made on each call.
    QWidget* owner = parent ? parent->window() : nullptr;
    HelpDialog* window = owner ? owner->findChild<HelpDialog*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    // Qt centres a dialog on its parent window when it first shows it.
    if (window == nullptr) window = new HelpDialog(owner);
    const HelpFile file = read_help_file(help_path);
    if (!file.error.empty()) sink.show_message(file.error, Icon::Critical, Buttons::Ok);
    window->text_box()->setPlainText(file.text);
    // Set even when reading failed, so that a later change of language can still try the folder.
    window->set_help_path(help_path);
    window->show();
    // Comes after show(), because the scroll bar limits a value to its range and that range
    // depends on the laid-out size of the text box.
    window->go_to_section(section);
    window->raise();
    window->activateWindow();
    return window;
}

std::string about_text() {
    std::string name_line;
    for (const char* letter : ABOUT_NAME_LETTERS) {
        if (!name_line.empty()) name_line += ABOUT_LETTER_GAP;
        name_line += letter;
    }
    name_line += ABOUT_VERSION_GAP;
    for (const char* c = LOGIKON_VERSION; *c != '\0'; ++c) name_line += *c;

    const std::string br(1, ABOUT_LINE_BREAK);
    return std::string(tr_text(ABOUT_RIGHTS)) + br + br + tr_text(ABOUT_DESIGN) + br + br + name_line + br +
           tr_text(ABOUT_INSTITUTION) + br + tr_text(ABOUT_TELEPHONES) + br + tr_text(ABOUT_EMAIL);
}

void show_about_box(MessageSink& sink) {
    sink.show_message(about_text(), Icon::Information, Buttons::Ok, ABOUT_CAPTION);
}

}  // namespace logikon
