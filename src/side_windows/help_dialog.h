// The help window and the About box.
#pragma once

#include <QByteArray>
#include <QDialog>
#include <QString>
#include <string>

class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace logikon {

class MessageSink;
class ModalRunner;

// HELP.TXT in the folder of the running executable.
QString help_file_path();
// The help command: reads help_path afresh and shows it modally through runner,
// centred on parent's window. A missing file gives an empty box; any other
// failure to read it is reported (critical icon) and the window still opens.
void show_help_window(QWidget* parent, const QString& help_path, MessageSink& sink, ModalRunner& runner);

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

// The window: a text box, read-only with both scroll bars and no wrapping, and
// an OK button, on a fixed 712 x 523 client area.
class HelpDialog : public QDialog {
public:
    explicit HelpDialog(QWidget* parent = nullptr);
    QPlainTextEdit* text_box() const { return text_box_; }

private:
    QPlainTextEdit* text_box_ = nullptr;
    QPushButton* ok_button_ = nullptr;
};

// The About message's eight lines joined by carriage returns.
std::string about_text();
// The About command: the About message with its own caption.
void show_about_box(MessageSink& sink);

}  // namespace logikon
