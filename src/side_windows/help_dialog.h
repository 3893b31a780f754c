// The help window and the About box.
#pragma once

#include <QByteArray>
#include <QDialog>
#include <QString>
#include <string>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace logikon {

class MessageSink;
class ModalRunner;

// HELP.TXT in the folder of the running executable; in another language
// its HELP.<code>.TXT (HELP.en.TXT) when there is one.
QString help_file_path();
// The same in folder.
QString help_file_path(const QString& folder);
// The section of the help text the truth table's help opens it at.
inline constexpr int HELP_SECTION_TRUTH_TABLE = 12;

// The help command: reads help_path afresh into the help window of parent's
// window (made the first time, kept afterwards) and shows it beside the work,
// not modally, at the start of section (0: the top). A missing file gives an
// empty box; any other failure to read it is reported (critical icon) and the
// window still opens. Returns the window, owned by parent's window.
class HelpDialog;
HelpDialog* show_help_window(QWidget* parent, const QString& help_path, MessageSink& sink, int section = 0);

// Where the heading of section n ("12. Ο ΠΙΝΑΚΑΣ ΑΛΗΘΕΙΑΣ", at the start of
// a line) begins in text; -1 when there is none. The contents list, indented,
// is passed over.
int help_section_position(const QString& text, int section);

// The help file's bytes as text: UTF-8 when they are valid UTF-8 (a leading
// byte order mark dropped), Windows-1253 otherwise.
QString decode_help_text(const QByteArray& bytes);
// Windows-1253 from our own table, for a Qt without that codec; bytes the
// code page leaves undefined become U+FFFD.
QString decode_windows_1253_table(const QByteArray& bytes);

struct HelpFile {
    QString text;
    // A failure other than a missing file, naming the file
    // ("ΒΟΗΘΕΙΑ PATH: REASON"); empty when the file was read or is not there.
    std::string error;
};
// Reads the whole file at path; only a regular file is read, nothing waits
// on a FIFO or a device.
HelpFile read_help_file(const QString& path);

// The window: a text box, read-only with both scroll bars and no wrapping, a
// find box (Ctrl+F; Enter and F3 find the next match, from the top again
// after the last) and an OK button; 712 x 523 at first, resizable, the text
// box growing with it.
class HelpDialog : public QDialog {
    // Its own meta-object, so that finding the help window among the main
    // window's children finds no other dialog.
    Q_OBJECT
public:
    explicit HelpDialog(QWidget* parent = nullptr);
    QPlainTextEdit* text_box() const { return text_box_; }
    QLineEdit* find_box() const { return find_box_; }
    // Selects the next match of the find box's text after the cursor,
    // case-insensitively, wrapping to the top; false when there is none.
    bool find_next();
    // Puts the heading of section at the top of the text box (the top of the
    // text when it has none).
    void go_to_section(int section);

    // The file the window shows (show_help_window sets it).
    void set_help_path(const QString& path) { help_path_ = path; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    // A change of language re-labels the window and shows the help of that
    // language from the same folder.
    void changeEvent(QEvent* event) override;
    // Enter in the find box has found: it does not press OK too.
    void keyPressEvent(QKeyEvent* event) override;

private:
    QString help_path_;
    QPlainTextEdit* text_box_ = nullptr;
    QLineEdit* find_box_ = nullptr;
    QPushButton* ok_button_ = nullptr;
};

// The About message's eight lines joined by carriage returns.
std::string about_text();
// The About command: the About message with its own caption.
void show_about_box(MessageSink& sink);

}  // namespace logikon
