#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStringList>

#include "texts/texts.h"
#include "toolkit/qt_file_dialogs.h"

namespace logikon {

namespace {

constexpr const char* KYK_FILTER = "DATA GATE (*.KYK)";
// Open lists the teacher's assignments beside the circuits.
constexpr const char* OPEN_FILTER = "DATA GATE (*.KYK *.KYKA)";
constexpr const char* OPEN_TITLE = N_("ΑΝΟΙΓΜΑ");
constexpr const char* SAVE_TITLE = N_("ΑΠΟΘΗΚΕΥΣΗ");
constexpr const char* EXPORT_PICTURE_TITLE = N_("ΕΞΑΓΩΓΗ ΕΙΚΟΝΑΣ");
constexpr const char* EXPORT_REPORT_TITLE = N_("ΕΞΑΓΩΓΗ ΑΝΑΦΟΡΑΣ");
// Each filter with the extension it adds to a name that has none of them.
constexpr const char* PICTURE_FILTERS[][2] = {
    {"PNG (*.png)", "png"},
    {"SVG (*.svg)", "svg"},
    {"PDF (*.pdf)", "pdf"},
};
constexpr const char* REPORT_FILTERS[][2] = {{"PDF (*.pdf)", "pdf"}};

std::optional<std::string> run_dialog(QWidget* parent, const char* title, QFileDialog::AcceptMode mode,
                                      const std::string& folder, const std::string& file) {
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
    dialog.setNameFilters(QStringList{QString::fromUtf8(mode == QFileDialog::AcceptOpen ? OPEN_FILTER : KYK_FILTER)});
    if (!folder.empty()) dialog.setDirectory(QString::fromStdString(folder));
    if (!file.empty()) dialog.selectFile(QString::fromStdString(file));
    // Qt's dialog has no read-only check box to hide.
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    const QStringList files = dialog.selectedFiles();
    if (files.isEmpty()) return std::nullopt;
    return files.first().toStdString();
}

}  // namespace

std::optional<std::string> QtFileDialogs::choose_open_path(const std::string& start_folder) {
    return run_dialog(parent_, tr_text(OPEN_TITLE), QFileDialog::AcceptOpen, start_folder, {});
}

std::optional<std::string> QtFileDialogs::choose_save_path(const std::string& suggested) {
    const QFileInfo file(QString::fromStdString(suggested));
    if (suggested.empty()) return run_dialog(parent_, tr_text(SAVE_TITLE), QFileDialog::AcceptSave, {}, {});
    return run_dialog(parent_, tr_text(SAVE_TITLE), QFileDialog::AcceptSave, file.absolutePath().toStdString(),
                      file.fileName().toStdString());
}

std::optional<std::string> QtFileDialogs::choose_export_path(ExportKind kind, const std::string& suggested) {
    const bool picture = kind == ExportKind::Picture;
    QFileDialog dialog(parent_, QString::fromUtf8(tr_text(picture ? EXPORT_PICTURE_TITLE : EXPORT_REPORT_TITLE)));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    QStringList filters;
    QStringList extensions;
    if (picture) {
        for (const auto& f : PICTURE_FILTERS) {
            filters << QString::fromUtf8(f[0]);
            extensions << QString::fromUtf8(f[1]);
        }
    } else {
        for (const auto& f : REPORT_FILTERS) {
            filters << QString::fromUtf8(f[0]);
            extensions << QString::fromUtf8(f[1]);
        }
    }
    dialog.setNameFilters(filters);
    dialog.selectFile(QString::fromStdString(suggested));
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    const QStringList files = dialog.selectedFiles();
    if (files.isEmpty()) return std::nullopt;
    QString path = files.first();
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (!extensions.contains(suffix)) {
        const qsizetype chosen = filters.indexOf(dialog.selectedNameFilter());
        path += QStringLiteral(".") + extensions.value(chosen < 0 ? 0 : chosen);
    }
    return path.toStdString();
}

}  // namespace logikon
