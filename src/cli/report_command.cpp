#include <QByteArray>
#include <filesystem>
#include <string>

#include "circuit/circuit.h"
#include "cli/command_output.h"
#include "cli/commands.h"
#include "cli/stderr_sink.h"
#include "files/kyk_file.h"
#include "raster/picture_export.h"
#include "report/output_file.h"
#include "report/report.h"

namespace logikon {

namespace {

constexpr const char* REPORT_USAGE = "usage: logikon-cli report FILE.KYK OUT.pdf [--no-answers]\n";
constexpr const char* OPTION_NO_ANSWERS = "--no-answers";
constexpr const char* END_OF_OPTIONS = "--";
constexpr const char* REPORT_COMMAND = "report";
constexpr const char* MSG_UNKNOWN_OPTION = "logikon-cli report: unknown option '";
constexpr const char* MSG_NOT_PDF = "logikon-cli report: the report's name must end in .pdf: ";
constexpr const char* MSG_SAME_AS_INPUT = "logikon-cli report: the report would replace the circuit file: ";
constexpr const char* MSG_CANNOT_WRITE = "logikon-cli report: cannot write ";
constexpr const char* MSG_CANNOT_MAKE = "could not make the report";

}  // namespace

// Writes the worksheet report of the circuit as a PDF of A4 pages: with
// --no-answers the minimal forms are left out and the maps left empty.
int report_command(const std::vector<std::string>& args, std::ostream&, std::ostream& err) {
    bool answers = true;
    bool options_ended = false;
    std::vector<std::string> files;
    for (const std::string& arg : args) {
        if (!options_ended && arg == END_OF_OPTIONS) {
            options_ended = true;
        } else if (!options_ended && arg == OPTION_NO_ANSWERS) {
            answers = false;
        } else if (!options_ended && !arg.empty() && arg[0] == '-') {
            err << MSG_UNKNOWN_OPTION << arg << "'\n" << REPORT_USAGE;
            return 2;
        } else {
            files.push_back(arg);
        }
    }
    if (files.size() != 2) {
        err << REPORT_USAGE;
        return 2;
    }
    if (picture_format_for(files[1]) != PictureFormat::Pdf) {
        err << MSG_NOT_PDF << files[1] << "\n" << REPORT_USAGE;
        return 2;
    }
    if (same_file(files[0], files[1])) {
        err << MSG_SAME_AS_INPUT << files[1] << "\n";
        return 1;
    }

    StderrSink sink(err);
    CIRCUIT_DATA record;
    reset_circuit(record);
    if (!load_circuit(files[0], record, sink, command_label(REPORT_COMMAND))) return 2;

    CircuitReport report;
    if (!gather_report(record, std::filesystem::path(files[0]).filename().string(), sink, report)) return 1;
    const QByteArray bytes = report_pdf(report, answers);
    std::string reason = MSG_CANNOT_MAKE;
    if (bytes.isEmpty() || !write_whole_file(files[1], bytes, reason)) {
        err << MSG_CANNOT_WRITE << files[1] << ": " << reason << "\n";
        return 1;
    }
    return 0;
}

}  // namespace logikon
