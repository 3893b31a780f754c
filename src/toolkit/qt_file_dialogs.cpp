#include <QDir>
#include <QFileDialog>
#include <QStringList>

#include "toolkit/qt_file_dialogs.h"

namespace logikon {

namespace {

constexpr const char* KYK_FILTER = "DATA GATE (*.KYK)";
constexpr const char* OPEN_TITLE = "ΑΝΟΙΓΜΑ";
constexpr const char* SAVE_TITLE = "ΑΠΟΘΗΚΕΥΣΗ";

std::optional<std::string> run_dialog(QWidget* parent, const char* title, QFileDialog::AcceptMode mode) {
    QFileDialog dialog(parent, QString::fromUtf8(title));
    dialog.setAcceptMode(mode);
    // Any name may be chosen, in either mode: the command adds the extension
    // and reports a file that is not there, and it asks itself before
    // replacing one, on the name it will really write.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    // The platform dialogs on Linux (GTK, the desktop portal) match patterns
    // case-sensitively and would hide a.kyk behind *.KYK; Qt's own dialog
    // matches them without regard to case.
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setFilter(dialog.filter() & ~QDir::CaseSensitive);
    dialog.setNameFilters(QStringList{QString::fromUtf8(KYK_FILTER)});
    // Qt's dialog has no read-only check box to hide.
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    const QStringList files = dialog.selectedFiles();
    if (files.isEmpty()) return std::nullopt;
    return files.first().toStdString();
}

}  // namespace

std::optional<std::string> QtFileDialogs::choose_open_path() {
    return run_dialog(parent_, OPEN_TITLE, QFileDialog::AcceptOpen);
}

std::optional<std::string> QtFileDialogs::choose_save_path() {
    return run_dialog(parent_, SAVE_TITLE, QFileDialog::AcceptSave);
}

}  // namespace logikon
