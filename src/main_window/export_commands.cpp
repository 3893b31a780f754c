/*
 * Produces the circuit's picture and report as files, on paper and on the clipboard. The scene,
 * file path and canvas size come from callbacks asked anew in each command, so the output follows
 * the window's present state. Both file exports choose a path, encode to bytes in memory and end
 * in write(), which reports a failure through the sink. The report commands first gather a
 * CircuitReport and stop if that fails.
 */
#include "main_window/export_commands.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QMimeData>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <algorithm>
#include <filesystem>
#include <optional>

#include "circuit/message_sink.h"
#include "files/file_dialogs.h"
#include "raster/image_canvas.h"
#include "raster/picture_export.h"
#include "report/output_file.h"
#include "report/report.h"
#include "texts/texts.h"
#include "toolkit/modal_runner.h"
#include "toolkit/qt_texts.h"

namespace logikon {

namespace {

// The name offered for a circuit that has no file yet, and the report's
// title then.
constexpr const char* UNTITLED = N_("ΧΩΡΙΣ ΟΝΟΜΑ");
// A failed export: the head, the path, ": ", the reason.
constexpr const char* MSG_EXPORT_FAILED_HEAD = N_("ΕΞΑΓΩΓΗ ");
// The reason write() gives unless a closer one is found.
constexpr const char* MSG_CANNOT_MAKE = N_("ΑΔΥΝΑΤΗ Η ΔΗΜΙΟΥΡΓΙΑ ΤΟΥ ΑΡΧΕΙΟΥ");
constexpr const char* MSG_NOT_A_PICTURE = N_("ΤΟ ΟΝΟΜΑ ΠΡΕΠΕΙ ΝΑ ΤΕΛΕΙΩΝΕΙ ΣΕ .png, .svg Ή .pdf");
constexpr const char* MSG_SAME_AS_CIRCUIT = N_("ΕΙΝΑΙ ΤΟ ΑΡΧΕΙΟ ΤΟΥ ΚΥΚΛΩΜΑΤΟΣ");
// A format name that other programs look up, so it is not marked for translation.
constexpr const char* SVG_MIME = "image/svg+xml";
constexpr const char* PRINT_TITLE = N_("ΕΚΤΥΠΩΣΗ");
constexpr const char* MSG_NO_MEMORY = N_("ΔΕΝ ΥΠΑΡΧΕΙ ΑΡΚΕΤΗ ΜΝΗΜΗ ΓΙΑ ΤΗΝ ΕΙΚΟΝΑ");

// Whether the picture can be drawn: the canvas keeps two layers of its size.
bool picture_fits_in_memory(int width, int height) {
    // Both images are alive together, so the test is for their sum: 1000 by 600 at 4 bytes a pixel
    // takes 2.4 million bytes twice. QImage is null when its memory can't be had, and also at size
    // 0, hence the minimum of 1. Both are freed on return.
    QImage kept(std::max(1, width), std::max(1, height), QImage::Format_RGB32);
    QImage layer(std::max(1, width), std::max(1, height), QImage::Format_ARGB32_Premultiplied);
    return !kept.isNull() && !layer.isNull();
}

}  // namespace

// The four callbacks are called without a test, so none may be empty.
ExportCommands::ExportCommands(AppState& state, MessageSink& sink, ModalRunner& runner, FileDialogs& dialogs,
                               QWidget* parent, std::function<void(Canvas&)> scene,
                               std::function<std::string()> file_path, std::function<int()> canvas_width,
                               std::function<int()> canvas_height)
    : state_(state),
      sink_(sink),
      runner_(runner),
      dialogs_(dialogs),
      parent_(parent),
      scene_(std::move(scene)),
      file_path_(std::move(file_path)),
      width_(std::move(canvas_width)),
      height_(std::move(canvas_height)) {}

std::string ExportCommands::suggested_name(const char* extension) const {
    const std::string path = file_path_();
    if (path.empty()) return std::string(tr_text(UNTITLED)) + extension;
    // Keeps the circuit's folder and replaces only the last extension: "/work/lab.v2.KYK" with
    // ".png" gives "/work/lab.v2.png".
    return std::filesystem::path(path).replace_extension(extension).string();
}

bool ExportCommands::write(const std::string& path, const QByteArray& bytes) {
    std::string reason = tr_text(MSG_CANNOT_MAKE);
    const std::string circuit = file_path_();
    // Compared before anything is written, so that an export can't replace the circuit's own file.
    // Empty bytes count as a failed encoding and are not written either; the reason is then the
    // one set at the top.
    if (!circuit.empty() && same_file(circuit, path)) {
        reason = tr_text(MSG_SAME_AS_CIRCUIT);
    } else if (!bytes.isEmpty() && write_whole_file(path, bytes, reason)) {
        return true;
    }
    sink_.show_message(tr_text(MSG_EXPORT_FAILED_HEAD) + path + ": " + reason, Icon::Critical);
    return false;
}

void ExportCommands::export_picture() {
    const std::optional<std::string> path = dialogs_.choose_export_path(ExportKind::Picture, suggested_name(".png"));
    if (!path) return;
    // The format follows from the name chosen in the dialog, so a name without a known ending
    // stops here.
    const std::optional<PictureFormat> format = picture_format_for(*path);
    if (!format) {
        sink_.show_message(tr_text(MSG_EXPORT_FAILED_HEAD) + *path + ": " + tr_text(MSG_NOT_A_PICTURE), Icon::Critical);
        return;
    }
    const std::string title = std::filesystem::path(file_path_().empty() ? tr_text(UNTITLED) : file_path_()).filename();
    // Tried before encoding, so that the user reads about memory and not write()'s general reason.
    // Only PNG is tried.
    if (*format == PictureFormat::Png && !picture_fits_in_memory(width_(), height_())) {
        sink_.show_message(tr_text(MSG_EXPORT_FAILED_HEAD) + *path + ": " + tr_text(MSG_NO_MEMORY), Icon::Critical);
        return;
    }
    write(*path, encode_picture(*format, width_(), height_(), scene_, title));
}

void ExportCommands::export_report() {
    const std::string circuit = file_path_();
    CircuitReport report;
    // Gathered before the dialog opens, so nobody is asked for a file name when there is no report
    // to save.
    if (!gather_report(
            state_.circuit,
            circuit.empty() ? std::string(tr_text(UNTITLED)) : std::filesystem::path(circuit).filename().string(),
            sink_, report)) {
        return;
    }
    const std::optional<std::string> path = dialogs_.choose_export_path(ExportKind::Report, suggested_name(".pdf"));
    if (!path) return;
    // The flag is inverted: exam mode on passes false, which leaves the answers out.
    write(*path, report_pdf(report, !exam_));
}

void ExportCommands::print_report() {
    const std::string circuit = file_path_();
    CircuitReport report;
    if (!gather_report(
            state_.circuit,
            circuit.empty() ? std::string(tr_text(UNTITLED)) : std::filesystem::path(circuit).filename().string(),
            sink_, report)) {
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QString::fromStdString(report.title));
    QPrintPreviewDialog dialog(&printer, parent_);
    dialog.setWindowTitle(qtext(PRINT_TITLE));
    // The preview emits this whenever it needs the pages, so the report may be painted more than
    // once, each time from the same gathered data. The painter ends with the lambda, which
    // finishes the target's document.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [this, &report](QPrinter* target) {
        QPainter painter(target);
        paint_report(painter, *target, report, !exam_);
    });
    // The printer, report and dialog are locals and the lambda refers to the report, so this has
    // to block until the dialog is closed.
    runner_.run_modal(dialog);
}

void ExportCommands::copy_picture() {
    const int w = width_();
    const int h = height_();
    // The scene is drawn on a canvas of its own, so the window's ghost, marks and focus frame stay
    // out of the copy.
    ImageCanvas canvas(w, h);
    scene_(canvas);
    auto* data = new QMimeData;
    data->setImageData(canvas.persistent_image());
    // The scene is drawn a second time as SVG, so the receiving program can pick the pixels or the
    // drawing.
    data->setData(QString::fromUtf8(SVG_MIME), encode_picture(PictureFormat::Svg, w, h, scene_, tr_text(UNTITLED)));
    // The clipboard takes ownership of data, which must not be deleted here.
    QApplication::clipboard()->setMimeData(data);
}

}  // namespace logikon
