// The export commands of the main window: the canvas as a PNG, SVG or PDF
// file, the worksheet report as a PDF, the report printed through Qt's print
// dialog with a preview, and the canvas on the clipboard.
#pragma once

#include <QByteArray>
#include <functional>
#include <string>

#include "circuit/app_state.h"
#include "drawing/canvas.h"

class QWidget;

namespace logikon {

class FileDialogs;
class MessageSink;
class ModalRunner;

class ExportCommands {
public:
    // scene draws the canvas as the window shows it (grid and circuit, no
    // ghost); file_path is the circuit's file, empty when it has none.
    ExportCommands(AppState& state, MessageSink& sink, ModalRunner& runner, FileDialogs& dialogs, QWidget* parent,
                   std::function<void(Canvas&)> scene, std::function<std::string()> file_path,
                   std::function<int()> canvas_width, std::function<int()> canvas_height);

    // The export dialog, named after the circuit's file; the picture at the
    // canvas's size in the chosen file's format. Failures are reported.
    void export_picture();
    // The report of the circuit as a PDF; nothing when there is no table
    // (the reason is shown).
    void export_report();
    // Qt's print dialog with a preview of the report.
    void print_report();
    // The canvas on the clipboard, as an image and as SVG.
    void copy_picture();
    // In exam mode the report, exported or printed, is the one without
    // answers: no minimal form, no loops, no steps.
    void set_exam_mode(bool exam) { exam_ = exam; }

private:
    std::string suggested_name(const char* extension) const;
    bool write(const std::string& path, const QByteArray& bytes);

    AppState& state_;
    MessageSink& sink_;
    ModalRunner& runner_;
    FileDialogs& dialogs_;
    QWidget* parent_;
    std::function<void(Canvas&)> scene_;
    std::function<std::string()> file_path_;
    std::function<int()> width_;
    std::function<int()> height_;
    bool exam_ = false;
};

}  // namespace logikon
